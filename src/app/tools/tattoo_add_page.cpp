/*
 * Builds the page on which a tattoo is picked and adjusted, and tells its listeners when the
 * preview must be rebuilt. A left click on the name label goes through eventFilter to pickTattoo,
 * which runs the picker and has the file read into tattoo_. From then on a changed setting goes
 * through settingChanged to trialChanged, whose receiver can read tattoo() and placement().
 * Nothing is placed here: the Place button's click is just passed on as placeRequested. Until the
 * first successful pick, picked_ keeps the settings silent.
 */
#include "tools/tattoo_add_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "dialogs/tattoo_pick_dialog.h"
#include "settings/tattoo_locations.h"
#include "widgets/named_controls.h"
#include "widgets/palette_colour.h"
#include "window/user_prompts.h"

namespace furloom::app {

TattooAddPage::TattooAddPage(QWidget* parent, UserPrompts& prompts, LogLine log)
    : QWidget(parent), prompts_(prompts), log_(std::move(log)) {
    setObjectName(QStringLiteral("tabTattooAdd"));
    // The dialog is made anew for each pick, so tattooFolders() is asked again every time. A
    // cancelled dialog gives an empty string, which pickTattoo takes as no choice.
    runPicker_ = [this](QWidget* owner) {
        TattooPickDialog picker(tattooFolders(), prompts_, owner);
        return picker.exec() == QDialog::Accepted ? picker.fileName() : QString();
    };
    // The tattoo's name above its settings, the settings in two columns of
    // label and field, so that the page fits beside the side pages.
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(2);
    nameLabel_ = new QLabel(QStringLiteral("<Click here to pick a tattoo>"), this);
    nameLabel_->setObjectName(QStringLiteral("lblTattooName"));
    // Plain text, because Qt's automatic detection could take the angle brackets of the
    // placeholder for a markup tag and hide the words.
    nameLabel_->setTextFormat(Qt::PlainText);
    nameLabel_->setCursor(Qt::PointingHandCursor);
    nameLabel_->setStyleSheet(QStringLiteral("color: blue; text-decoration: underline"));
    panel_ = new QWidget(this);
    panel_->setObjectName(QStringLiteral("pnlTattooAdd"));
    auto* g = new QGridLayout(panel_);
    g->setContentsMargins(0, 0, 0, 0);
    g->setVerticalSpacing(2);
    lr_ = namedSpinBox(panel_, "spnLRRot", -100, 100, 0);
    ud_ = namedSpinBox(panel_, "spnUDRot", -100, 100, 0);
    spread_ = namedSpinBox(panel_, "spnTattooSpread", 10, 300, 100);
    fatness_ = namedSpinBox(panel_, "spnTattooFatness", 10, 300, 100);
    change_ = new QCheckBox(QStringLiteral("Change colour:"), panel_);
    change_->setObjectName(QStringLiteral("chkChangeColour"));
    colour_ = makePaletteColourButton(panel_, "pickTattooColour", true, -1);
    colour_->setFixedSize(48, 24);
    // placement() reads this list by index, so "Underneath" must stay the second entry.
    location_ = namedComboBox(panel_, "cmbTattooLocation", {QStringLiteral("On top"), QStringLiteral("Underneath")}, 0);
    place_ = namedPushButton(panel_, "btnTattooPlace", QStringLiteral("Place"));
    auto row = [&](int r, int column, const QString& text, QWidget* field) {
        auto* caption = new QLabel(text, panel_);
        caption->setBuddy(field);
        g->addWidget(caption, r, column);
        g->addWidget(field, r, column + 1, Qt::AlignLeft);
    };
    row(0, 0, QStringLiteral("Rotate L/R:"), lr_);
    row(1, 0, QStringLiteral("Rotate U/D:"), ud_);
    row(2, 0, QStringLiteral("Add:"), location_);
    row(0, 2, QStringLiteral("Scale (spread):"), spread_);
    row(1, 2, QStringLiteral("Scale (fatness):"), fatness_);
    g->addWidget(change_, 2, 2);
    g->addWidget(colour_, 2, 3, Qt::AlignLeft);
    g->addWidget(place_, 2, 4, Qt::AlignLeft);
    g->setColumnStretch(5, 1);
    // Nothing to set until a tattoo was picked.
    for (QWidget* w : panel_->findChildren<QWidget*>()) w->setEnabled(false);
    l->addWidget(nameLabel_);
    l->addWidget(panel_);

    nameLabel_->installEventFilter(this);
    for (QSpinBox* s : {lr_, ud_, spread_, fatness_}) {
        connect(s, &QSpinBox::valueChanged, this, &TattooAddPage::settingChanged);
    }
    connect(change_, &QCheckBox::toggled, this, &TattooAddPage::settingChanged);
    connect(colour_, &PaletteColourButton::changed, this, &TattooAddPage::settingChanged);
    connect(location_, &QComboBox::currentIndexChanged, this, &TattooAddPage::settingChanged);
    connect(place_, &QPushButton::clicked, this, &TattooAddPage::placeRequested);
}

TattooPlacement TattooAddPage::placement() const {
    TattooPlacement s;
    s.RotateLR = lr_->value();
    s.RotateUD = ud_->value();
    s.Spread = spread_->value();
    s.Fatness = fatness_->value();
    s.ChangeColour = change_->isChecked();
    s.Colour = colour_->value();
    // Index 1 means Underneath; any other index, also -1 for no entry, counts as OnTop.
    s.Location = location_->currentIndex() == 1 ? TattooLocation::Underneath : TattooLocation::OnTop;
    return s;
}

void TattooAddPage::pickTattoo() {
    const QString path = runPicker_(this);
    if (path.isEmpty()) return;
    // After a failure the previous tattoo, its name and its label all stay, so the page still
    // describes what tattoo_ holds.
    const std::optional<QString> label = loadPickedTattoo(this, path, tattoo_, prompts_, log_);
    if (!label) return;
    // Set before trialChanged, so that a directly connected receiver already finds hasTattoo()
    // true and the new name.
    picked_ = true;
    // Cuts just the last suffix: "rose.small.txt" becomes "rose.small".
    name_ = QFileInfo(path).completeBaseName();
    nameLabel_->setText(*label);
    emit trialChanged();
    panel_->setEnabled(true);
    // The constructor disabled each child explicitly, and Qt keeps such a child disabled when its
    // parent is enabled, so each one is enabled here by itself.
    for (QWidget* w : panel_->findChildren<QWidget*>()) w->setEnabled(true);
}

void TattooAddPage::settingChanged() {
    if (picked_) emit trialChanged();
}

bool TattooAddPage::eventFilter(QObject* watched, QEvent* event) {
    // QLabel has no click signal, so the release of the left button stands for one. Returning true
    // keeps that release from the label; other events go on as usual.
    if (watched == nameLabel_ && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        pickTattoo();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace furloom::app
