#pragma once
#include <functional>

#include <QObject>
#include <QString>

#include "editing/tattoos/tattoo_placement.h"
#include "tattoo_actions.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;

namespace furloom {
class TTattoo;
}

namespace furloom::app {

class UserPrompts;

// The behaviour of the "Add tattoo to ball" page, attached to the page's
// controls by their names (lblTattooName, pnlTattooAdd, spnLRRot, spnUDRot,
// spnTattooSpread, spnTattooFatness, chkChangeColour, cmbTattooLocation,
// btnTattooPlace): a click on the label picks a tattoo into the window's
// tattoo, the panel is enabled once one was picked, and every change of a
// setting asks for a new preview.
class TattooAddPage : public QObject {
    Q_OBJECT
public:
    // Runs the picker and returns the chosen file, empty when it was
    // cancelled; the default shows TfrmTattooPick over tattooFolders().
    using PickerRunner = std::function<QString(QWidget* parent)>;
    // The colour picker's value; -1 for no colour.
    using ColourValue = std::function<int()>;

    TattooAddPage(QWidget* page, TTattoo& tattoo, UserPrompts& prompts, LogLine log, QObject* parent = nullptr);

    void setPickerRunner(PickerRunner runner) { runPicker_ = std::move(runner); }
    void setColourValue(ColourValue colour) { colour_ = std::move(colour); }

    // The page's settings as the placement functions take them.
    TattooPlacement placement() const;
    // A tattoo was picked successfully since the page was made.
    bool hasTattoo() const { return picked_; }
    // The picked file's name as the log names it.
    QString tattooName() const { return name_; }

public slots:
    // Click on lblTattooName.
    void lblTattooNameClick();
    // A setting changed (the colour picker's change goes here too).
    void settingChanged();

signals:
    // buildtrialtattoo: the preview must be built again.
    void trialChanged();
    // "Place": the window places the trial tattoo as one undoable command.
    void placeRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* page_;
    TTattoo& tattoo_;
    UserPrompts& prompts_;
    LogLine log_;
    PickerRunner runPicker_;
    ColourValue colour_;
    QLabel* nameLabel_ = nullptr;
    QWidget* panel_ = nullptr;
    QSpinBox* lr_ = nullptr;
    QSpinBox* ud_ = nullptr;
    QSpinBox* spread_ = nullptr;
    QSpinBox* fatness_ = nullptr;
    QCheckBox* change_ = nullptr;
    QComboBox* location_ = nullptr;
    QPushButton* place_ = nullptr;
    bool picked_ = false;
    QString name_;
};

}  // namespace furloom::app
