/*
 * Drives a tattoo page whose widgets were made elsewhere: the constructor finds them by object
 * name and connects them to this object. Clicking the name label runs the picker and loads the
 * file into the shared TTattoo, after which changes of the settings emit trialChanged. A listener
 * can then read the current values with placement(). The Place button is passed on as
 * placeRequested, with no placing done here.
 */
#include "tattoo_add_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSpinBox>

#include "editing/tattoos/tattoo.h"
#include "tattoo_locations.h"
#include "tattoo_pick_dialog.h"
#include "user_prompts.h"

namespace furloom::app {

namespace {

// Gives null when the page has no widget of that name and type, which is why the members are
// tested before use.
template <class T>
T* child(QWidget* page, const char* name) {
    return page->findChild<T*>(QString::fromLatin1(name));
}

}  // namespace

TattooAddPage::TattooAddPage(QWidget* page, TTattoo& tattoo, UserPrompts& prompts, LogLine log, QObject* parent)
    : QObject(parent), page_(page), tattoo_(tattoo), prompts_(prompts), log_(std::move(log)) {
    runPicker_ = [this](QWidget* owner) {
        TfrmTattooPick picker(tattooFolders(), prompts_, owner);
        return picker.exec() == QDialog::Accepted ? picker.fileName() : QString();
    };
    nameLabel_ = child<QLabel>(page, "lblTattooName");
    panel_ = child<QWidget>(page, "pnlTattooAdd");
    lr_ = child<QSpinBox>(page, "spnLRRot");
    ud_ = child<QSpinBox>(page, "spnUDRot");
    spread_ = child<QSpinBox>(page, "spnTattooSpread");
    fatness_ = child<QSpinBox>(page, "spnTattooFatness");
    change_ = child<QCheckBox>(page, "chkChangeColour");
    location_ = child<QComboBox>(page, "cmbTattooLocation");
    place_ = child<QPushButton>(page, "btnTattooPlace");

    if (nameLabel_ != nullptr) nameLabel_->installEventFilter(this);
    for (QSpinBox* s : {lr_, ud_, spread_, fatness_}) {
        if (s != nullptr) connect(s, &QSpinBox::valueChanged, this, &TattooAddPage::settingChanged);
    }
    if (change_ != nullptr) connect(change_, &QCheckBox::toggled, this, &TattooAddPage::settingChanged);
    if (location_ != nullptr) {
        connect(location_, &QComboBox::currentIndexChanged, this, &TattooAddPage::settingChanged);
    }
    if (place_ != nullptr) connect(place_, &QPushButton::clicked, this, &TattooAddPage::placeRequested);
}

TattooPlacement TattooAddPage::placement() const {
    TattooPlacement s;
    if (lr_ != nullptr) s.RotateLR = lr_->value();
    if (ud_ != nullptr) s.RotateUD = ud_->value();
    if (spread_ != nullptr) s.Spread = spread_->value();
    if (fatness_ != nullptr) s.Fatness = fatness_->value();
    s.ChangeColour = change_ != nullptr && change_->isChecked();
    // Without a colour callback the colour is -1, which means no colour.
    s.Colour = colour_ ? colour_() : -1;
    // Index 1 is "Underneath" in the list; any other index, including -1 for no selection, counts
    // as on top.
    s.Location = location_ != nullptr && location_->currentIndex() == 1 ? TattooLocation::Underneath
                                                                         : TattooLocation::OnTop;
    return s;
}

void TattooAddPage::lblTattooNameClick() {
    const QString path = runPicker_(page_);
    if (path.isEmpty()) return;
    const std::optional<QString> label = loadPickedTattoo(page_, path, tattoo_, prompts_, log_);
    if (!label) return;
    // Set before trialChanged, so that a listener asking hasTattoo() already gets true. A
    // cancelled picker or a failed load returns earlier and leaves picked_, name_ and the label as
    // they were.
    picked_ = true;
    name_ = QFileInfo(path).completeBaseName();
    if (nameLabel_ != nullptr) nameLabel_->setText(*label);
    emit trialChanged();
    if (panel_ != nullptr) {
        panel_->setEnabled(true);
        // Children disabled one by one stay disabled when their parent is enabled, so each is
        // switched on itself.
        for (QWidget* w : panel_->findChildren<QWidget*>()) w->setEnabled(true);
    }
}

void TattooAddPage::settingChanged() {
    if (picked_) emit trialChanged();
}

bool TattooAddPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == nameLabel_ && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        lblTattooNameClick();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace furloom::app
