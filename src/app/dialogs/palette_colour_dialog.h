#pragma once
#include <QDialog>

class QComboBox;
class QPushButton;
class QRadioButton;
class QTimer;

namespace furloom::app {

class PaletteColourGrid;

// "Colour Picker": the palette grid, the no-colour choice and, when asked
// for, the choice of game palette. Enter is Ok and Esc Cancel.
class PaletteColourDialog : public QDialog {
    Q_OBJECT
public:
    PaletteColourDialog(bool showPalettes, bool allowNone, int value, QWidget* parent = nullptr);

    // After Ok: the chosen index, -1 for no colour.
    int value() const { return value_; }

    PaletteColourGrid* grid() const { return grid_; }
    QRadioButton* noneButton() const { return rdoNone_; }
    QRadioButton* pickButton() const { return rdoPick_; }
    QComboBox* paletteList() const { return cmbPalette_; }
    QPushButton* okButton() const { return btnOk_; }

private:
    void choiceChanged();
    void okClicked();

    QRadioButton* rdoNone_ = nullptr;
    QRadioButton* rdoPick_ = nullptr;
    QComboBox* cmbPalette_ = nullptr;
    PaletteColourGrid* grid_ = nullptr;
    QPushButton* btnOk_ = nullptr;
    QPushButton* btnCancel_ = nullptr;
    QTimer* timer_ = nullptr;
    int value_ = -1;
};

}  // namespace furloom::app
