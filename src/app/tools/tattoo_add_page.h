#pragma once
#include <functional>

#include <QString>
#include <QWidget>

#include "editing/tattoos/tattoo.h"
#include "editing/tattoos/tattoo_placement.h"
#include "tools/tattoo_actions.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;

namespace furloom::app {

class PaletteColourButton;
class UserPrompts;

// The "Add tattoo to ball" page: a click on the label picks a tattoo, the
// panel of settings is enabled once one was picked, and every change of a
// setting asks for a new preview.
class TattooAddPage : public QWidget {
    Q_OBJECT
public:
    // Runs the picker and returns the chosen file, empty when it was
    // cancelled; the default shows TattooPickDialog over tattooFolders().
    using PickerRunner = std::function<QString(QWidget* parent)>;

    TattooAddPage(QWidget* parent, UserPrompts& prompts, LogLine log);

    void setPickerRunner(PickerRunner runner) { runPicker_ = std::move(runner); }

    // The tattoo picked last.
    const TTattoo& tattoo() const { return tattoo_; }
    // The page's settings as the placement functions take them.
    TattooPlacement placement() const;
    // A tattoo was picked successfully since the page was made.
    bool hasTattoo() const { return picked_; }
    // The picked file's name as the log names it.
    QString tattooName() const { return name_; }

public slots:
    // A click on the label: runs the picker and reads the chosen tattoo.
    void pickTattoo();
    // A setting changed (the colour picker's change too).
    void settingChanged();

signals:
    // The preview must be built again.
    void trialChanged();
    // "Place": the tool places the trial tattoo as one undoable command.
    void placeRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    UserPrompts& prompts_;
    LogLine log_;
    PickerRunner runPicker_;
    TTattoo tattoo_;
    QLabel* nameLabel_ = nullptr;
    QWidget* panel_ = nullptr;
    QSpinBox* lr_ = nullptr;
    QSpinBox* ud_ = nullptr;
    QSpinBox* spread_ = nullptr;
    QSpinBox* fatness_ = nullptr;
    QCheckBox* change_ = nullptr;
    PaletteColourButton* colour_ = nullptr;
    QComboBox* location_ = nullptr;
    QPushButton* place_ = nullptr;
    bool picked_ = false;
    QString name_;
};

}  // namespace furloom::app
