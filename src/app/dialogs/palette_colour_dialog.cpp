/*
 * Lets the user pick a palette index from a grid or, where allowed, no colour, which is held as
 * -1. The two radio buttons decide which counts: choiceChanged enables the grid to match them, and
 * okClicked turns their state into value_ before accepting. Cancel leaves value_ as the caller
 * passed it.
 */
#include "dialogs/palette_colour_dialog.h"

#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include "widgets/palette_colour.h"
#include "render/palettes.h"

namespace furloom::app {

PaletteColourDialog::PaletteColourDialog(bool showPalettes, bool allowNone, int value, QWidget* parent)
    : QDialog(parent), value_(value) {
    setWindowTitle(QStringLiteral("Colour Picker"));
    setFixedSize(477, 451);

    rdoNone_ = new QRadioButton(QStringLiteral("No colour/default colour"), this);
    rdoNone_->setGeometry(14, 6, 300, 20);
    rdoPick_ = new QRadioButton(QStringLiteral("Pick a colour:"), this);
    rdoPick_->setGeometry(14, 28, 150, 20);

    cmbPalette_ = new QComboBox(this);
    cmbPalette_->setGeometry(170, 26, 150, 22);
    for (TPFPalType p : {TPFPalType::pfpPetz, TPFPalType::pfpBabyz, TPFPalType::pfpOddballz, TPFPalType::pfpCatz1,
                         TPFPalType::pfpDogz1}) {
        // The palette travels as item data, so the order of the list is free to differ from the
        // numbering of TPFPalType.
        cmbPalette_->addItem(QString::fromStdString(PaletteName(p)), static_cast<int>(p));
    }
    // Entry 0 is pfpPetz, the palette given to the grid below. The list's signal is not connected
    // yet, so the two have to be kept in step by hand.
    cmbPalette_->setCurrentIndex(0);
    cmbPalette_->setVisible(showPalettes);

    grid_ = new PaletteColourGrid(this);
    grid_->setColumns(16);
    grid_->setCellGeometry(25, 20, 3);
    grid_->setPalette(TPFPalType::pfpPetz);
    grid_->setGeometry(14, 52, 448, 368);

    btnOk_ = new QPushButton(QStringLiteral("Ok"), this);
    btnOk_->setGeometry(306, 424, 75, 24);
    btnOk_->setDefault(true);
    btnCancel_ = new QPushButton(QStringLiteral("Cancel"), this);
    btnCancel_->setGeometry(388, 424, 75, 24);
    btnCancel_->setAutoDefault(false);

    // What the dialog opens with: the colour held, or "No colour" for a
    // holder of none that may hold none.
    rdoNone_->setEnabled(allowNone);
    // A value of -1 opens on "No colour" if allowNone is true and on "Pick a colour" if it is
    // false; 40 opens on "Pick a colour" with index 40 selected in both cases.
    const bool none = value < 0 && allowNone;
    (none ? rdoNone_ : rdoPick_)->setChecked(true);
    if (value >= 0) grid_->setSelectedIndex(value);
    // The radio buttons are connected only further down, so checking one above has not yet set the
    // grid's enabled state.
    choiceChanged();
    grid_->setFocus(Qt::OtherFocusReason);

    connect(rdoNone_, &QRadioButton::toggled, this, [this] { choiceChanged(); });
    connect(rdoPick_, &QRadioButton::toggled, this, [this] { choiceChanged(); });
    connect(cmbPalette_, &QComboBox::currentIndexChanged, this, [this](int i) {
        grid_->setPalette(static_cast<TPFPalType>(cmbPalette_->itemData(i).toInt()));
    });
    connect(btnOk_, &QPushButton::clicked, this, [this] { okClicked(); });
    connect(btnCancel_, &QPushButton::clicked, this, &QDialog::reject);

    timer_ = new QTimer(this);
    timer_->setInterval(200);
    connect(timer_, &QTimer::timeout, grid_, &PaletteColourGrid::tick);
    timer_->start();
}

void PaletteColourDialog::choiceChanged() { grid_->setEnabled(rdoPick_->isChecked()); }

void PaletteColourDialog::okClicked() {
    value_ = rdoPick_->isChecked() ? grid_->selectedIndex() : -1;
    accept();
}

}  // namespace furloom::app
