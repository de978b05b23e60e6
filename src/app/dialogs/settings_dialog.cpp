/*
 * Shows the game folders, the Wine prefix and the live text options in plain fields and copies
 * them from and to an EditorSettings. The caller runs showSettings, shows the dialog and then
 * storeSettings; nothing writes to the settings in between, so Cancel has nothing to undo. The
 * Browse buttons all go through browser_, which makes one replacement enough for the whole dialog.
 */
#include "dialogs/settings_dialog.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "settings/editor_settings.h"
#include "dialogs/folder_browser.h"

namespace furloom::app {

// browser_ starts as the system picker, so it can be called from the first click. The click
// handlers look it up when they run, so setFolderBrowser also works on a finished dialog.
SettingsDialog::SettingsDialog(QWidget* parent) : QDialog(parent), browser_(browseForFolder) {
    setObjectName(QStringLiteral("frmSettings"));
    setWindowTitle(QStringLiteral("Settings"));
    setModal(true);

    auto* frame = new QGroupBox(QStringLiteral("Petz Paths (eg. c:\\program files\\ubi soft\\petz5)"), this);
    auto* grid = new QGridLayout(frame);
    int row = 0;
    // The rows run down from Petz 5 while fields_ runs up from Petz 2: generation 5 goes to row 0
    // and slot 3, generation 2 to row 3 and slot 0.
    for (int generation = 5; generation >= 2; --generation, ++row) {
        auto* label = new QLabel(QStringLiteral("Petz %1:").arg(generation), frame);
        QFont bold = label->font();
        bold.setBold(true);
        label->setFont(bold);
        auto* field = new QLineEdit(frame);
        field->setObjectName(QStringLiteral("edtPetz%1").arg(generation));
        field->setMinimumWidth(320);
        label->setBuddy(field);
        auto* button = new QPushButton(QStringLiteral("Browse..."), frame);
        button->setObjectName(QStringLiteral("btnBrowse%1").arg(generation));
        // generation is captured by value, since the loop variable is gone by the time a button is
        // clicked.
        connect(button, &QPushButton::clicked, this, [this, generation] { browse(generation); });
        grid->addWidget(label, row, 0);
        grid->addWidget(field, row, 1);
        grid->addWidget(button, row, 2);
        // folderField() subtracts the same 2, so the two places must change together. at() throws
        // for a generation outside 2 to 5.
        fields_.at(static_cast<std::size_t>(generation - 2)) = field;
    }

    // Most players on Linux run the game under Wine; detection looks inside this prefix.
    auto* wineRow = new QGridLayout;
    auto* wineLabel = new QLabel(QStringLiteral("Wine prefix:"), this);
    winePrefix_ = new QLineEdit(this);
    winePrefix_->setObjectName(QStringLiteral("edtWinePrefix"));
    // A placeholder is display only: text() of the untouched field is still empty, and that is
    // what storeSettings keeps.
    winePrefix_->setPlaceholderText(QStringLiteral("~/.wine"));
    wineLabel->setBuddy(winePrefix_);
    auto* wineBrowse = new QPushButton(QStringLiteral("Browse..."), this);
    wineBrowse->setObjectName(QStringLiteral("btnBrowseWine"));
    connect(wineBrowse, &QPushButton::clicked, this, [this] {
        if (auto chosen = browser_(this, QStringLiteral("Select Wine prefix..."), winePrefix_->text())) {
            winePrefix_->setText(*chosen);
        }
    });
    wineRow->addWidget(wineLabel, 0, 0);
    wineRow->addWidget(winePrefix_, 0, 1);
    wineRow->addWidget(wineBrowse, 0, 2);

    auto* liveRow = new QHBoxLayout;
    liveText_ = new QCheckBox(QStringLiteral("Apply the description text as it is typed, after"), this);
    liveText_->setObjectName(QStringLiteral("chkLiveText"));
    liveDelay_ = new QSpinBox(this);
    liveDelay_->setObjectName(QStringLiteral("spnLiveTextDelay"));
    liveDelay_->setRange(kMinLiveTextDelay, kMaxLiveTextDelay);
    liveDelay_->setSingleStep(50);
    liveDelay_->setSuffix(QStringLiteral(" ms without typing"));
    connect(liveText_, &QCheckBox::toggled, liveDelay_, &QSpinBox::setEnabled);
    liveRow->addWidget(liveText_);
    liveRow->addWidget(liveDelay_);
    liveRow->addStretch(1);

    auto* buttons = new QDialogButtonBox(this);
    auto* ok = buttons->addButton(QStringLiteral("Ok"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("btnOk"));
    ok->setDefault(true);
    auto* cancel = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addLayout(wineRow);
    layout->addLayout(liveRow);
    layout->addWidget(buttons);
    // Taken last, when the layout holds all its parts; a row added after this line would not be
    // counted in the fixed size.
    setFixedSize(sizeHint());
}

void SettingsDialog::showSettings(const EditorSettings& settings) {
    for (int generation = 2; generation <= 5; ++generation) folderField(generation)->setText(settings.petzPath(generation));
    winePrefix_->setText(settings.winePrefix);
    liveText_->setChecked(settings.liveText);
    // The spin box pulls a delay outside kMinLiveTextDelay to kMaxLiveTextDelay to the nearer
    // limit, and storeSettings then hands back the pulled value.
    liveDelay_->setValue(settings.liveTextDelay);
    // toggled fires only on a change. At a first showing with liveText false the box is already
    // unchecked and stays silent, so the delay field, enabled by default, has to be disabled here.
    liveDelay_->setEnabled(settings.liveText);
}

void SettingsDialog::storeSettings(EditorSettings& settings) const {
    // Paths are stored as typed, without a check that the folder exists; an emptied field stores
    // an empty path.
    for (int generation = 2; generation <= 5; ++generation) settings.petzPath(generation) = folderField(generation)->text();
    settings.winePrefix = winePrefix_->text();
    settings.liveText = liveText_->isChecked();
    settings.liveTextDelay = liveDelay_->value();
}

void SettingsDialog::browse(int generation) {
    QLineEdit* field = folderField(generation);
    // A cancelled picker returns nothing, and the typed text then stays as it is.
    if (auto chosen = browser_(this, QStringLiteral("Select Petz folder..."), field->text())) field->setText(*chosen);
}

}  // namespace furloom::app
