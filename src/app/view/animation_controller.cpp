/*
 * Steps the open breed through its animation frames and keeps the menu in line with what is shown.
 * Menu actions, the timeline and the timer all end in the same few steps: change the breed's
 * animation or frame, refresh the model's frame, repaint the viewer and emit shown() so that
 * listeners reread the state. Whether it plays is held in the check mark of the Animate action,
 * not in the timer, so addActions() must run before the methods that touch the actions. The breed
 * is fetched from the document manager at each use, because none may be open.
 */
#include "view/animation_controller.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QSpinBox>
#include <algorithm>
#include <array>

#include "dialogs/animation_number_dialog.h"
#include "document/document_manager.h"
#include "document/editor_breed.h"
#include "editing/document/refresh.h"
#include "view/viewer_controller.h"
#include "window/user_prompts.h"

namespace furloom::app {

AnimationController::AnimationController(DocumentManager& documents, ViewerController& viewer, UserPrompts& prompts,
                                         QWidget* window)
    : QObject(window),
      documents_(documents),
      viewer_(viewer),
      prompts_(prompts),
      picker_(new AnimationNumberDialog(window)) {
    setObjectName(QStringLiteral("animationController"));
    timer_.setObjectName(QStringLiteral("tmrAnimation"));
    // The timer is a member, so it is destroyed before the QObject base deletes children and is
    // never deleted twice.
    timer_.setParent(this);
    timer_.setInterval(kPeriodMs);
    connect(&timer_, &QTimer::timeout, this, &AnimationController::tick);
}

void AnimationController::addActions(QMenu& menu, QWidget& window) {
    animate_ = menu.addAction(QStringLiteral("Animate"));
    animate_->setObjectName(QStringLiteral("Animate1"));
    animate_->setCheckable(true);
    // QAction::triggered comes from the user's choice, not from setChecked(), so the methods below
    // can set check marks without calling themselves again.
    connect(animate_, &QAction::triggered, this, &AnimationController::setAnimate);

    QMenu* animation = menu.addMenu(QStringLiteral("Animation"));
    animation->setObjectName(QStringLiteral("Animation1"));
    auto* choice = new QActionGroup(animation);
    choice->setExclusive(true);
    auto radio = [&](const QString& caption, const char* name) {
        QAction* a = animation->addAction(caption);
        a->setObjectName(QString::fromLatin1(name));
        a->setCheckable(true);
        choice->addAction(a);
        return a;
    };
    standing_ = radio(QStringLiteral("Standing"), "Standing1");
    prancing_ = radio(QStringLiteral("Prancing"), "Prancing1");
    custom_ = radio(QStringLiteral("Custom"), "Custom1");
    standing_->setChecked(true);
    animation->addSeparator();
    previous_ = animation->addAction(QStringLiteral("Previous Animation"));
    previous_->setObjectName(QStringLiteral("PreviousAnimation1"));
    previous_->setShortcut(QKeySequence(Qt::Key_F3));
    next_ = animation->addAction(QStringLiteral("Next Animation"));
    next_->setObjectName(QStringLiteral("NextAnimation1"));
    next_->setShortcut(QKeySequence(Qt::Key_F4));
    pickNumber_ = animation->addAction(QStringLiteral("Pick Number..."));
    pickNumber_->setObjectName(QStringLiteral("PickNumber1"));
    // Standing is the first choice, so the three custom actions start disabled. Adding them to the
    // window is what lets F3 and F4 work once Custom enables them.
    for (QAction* a : {previous_, next_, pickNumber_}) {
        a->setEnabled(false);
        window.addAction(a);
    }
    connect(standing_, &QAction::triggered, this, &AnimationController::chooseStanding);
    connect(prancing_, &QAction::triggered, this, &AnimationController::choosePrancing);
    connect(custom_, &QAction::triggered, this, &AnimationController::chooseCustom);
    connect(previous_, &QAction::triggered, this, &AnimationController::previousAnimation);
    connect(next_, &QAction::triggered, this, &AnimationController::nextAnimation);
    connect(pickNumber_, &QAction::triggered, this, &AnimationController::pickAnimationNumber);
}

// False until addActions() has created the action.
bool AnimationController::animating() const { return animate_ && animate_->isChecked(); }

// Changes the check mark alone and leaves the timer as it is; a running timer reads the new state
// at its next tick.
void AnimationController::setAnimating(bool on) {
    animate_->setChecked(on);
    emit shown();
}

void AnimationController::start() {
    timer_.start(interval());
    emit shown();
}

void AnimationController::stop() {
    timer_.stop();
    emit shown();
}

// Without a breed this returns before the caption is updated and before shown() is emitted, which
// is why chooseStanding() and choosePrancing() update the caption themselves.
void AnimationController::loadAnimation(int animation) {
    EditorBreed* breed = documents_.breed();
    if (!breed) return;
    // A missing animation is told to the user by the model and changes nothing.
    if (breed->loadAnimation(animation)) breed->refresh(kRefreshFrame);
    updatePickNumberCaption();
    viewer_.repaint();
    emit shown();
}

void AnimationController::updatePickNumberCaption() {
    // The number appears only while Custom has the action enabled. If animation 211 is loaded and
    // Custom is then chosen, the caption becomes "Pick Number (211)...".
    if (pickNumber_->isEnabled() && documents_.breed()) {
        pickNumber_->setText(QStringLiteral("Pick Number (%1)...").arg(documents_.breed()->currentAnimation()));
    } else {
        pickNumber_->setText(QStringLiteral("Pick Number..."));
    }
}

void AnimationController::enableCustomActions(bool on) {
    for (QAction* a : {previous_, next_, pickNumber_}) a->setEnabled(on);
}

// Sets the check mark itself, so that calls from code leave the menu in the same state as a click.
// The custom actions are disabled before loading so that the caption drops its number.
void AnimationController::chooseStanding() {
    standing_->setChecked(true);
    enableCustomActions(false);
    loadAnimation(kStandingAnimation);
    updatePickNumberCaption();
}

void AnimationController::choosePrancing() {
    prancing_->setChecked(true);
    enableCustomActions(false);
    loadAnimation(kPrancingAnimation);
    updatePickNumberCaption();
}

// Loads nothing: the current animation stays and becomes the starting point for previous, next and
// the number picker.
void AnimationController::chooseCustom() {
    custom_->setChecked(true);
    enableCustomActions(true);
    updatePickNumberCaption();
}

// At animation 0 nothing happens; unlike the frame steps, the animation number doesn't wrap.
void AnimationController::previousAnimation() {
    EditorBreed* breed = documents_.breed();
    if (breed && breed->currentAnimation() > 0) loadAnimation(breed->currentAnimation() - 1);
}

// With 212 animations the last number is 211, and there the comparison 211 < 211 stops the step.
void AnimationController::nextAnimation() {
    EditorBreed* breed = documents_.breed();
    if (breed && breed->currentAnimation() < breed->animationCount() - 1) loadAnimation(breed->currentAnimation() + 1);
}

void AnimationController::pickAnimationNumber() {
    EditorBreed* breed = documents_.breed();
    if (!breed) return;
    // The range goes in before the value, because a spin box clamps a value to its current range.
    // The max keeps the range at 0 to 0 when the breed reports no animations.
    picker_->numberField()->setRange(0, std::max(0, breed->animationCount() - 1));
    picker_->numberField()->setValue(breed->currentAnimation());
    if (prompts_.exec(*picker_) == QDialog::Accepted) loadAnimation(picker_->numberField()->value());
}

// The action has already changed its check mark when this runs, so only the timer and the frame
// are left to handle.
void AnimationController::setAnimate(bool on) {
    if (on) {
        timer_.start(interval());
        emit shown();
        return;
    }
    timer_.stop();
    if (EditorBreed* breed = documents_.breed()) {
        breed->setFrame(0);
        showCurrentFrame();
    }
    emit shown();
}

void AnimationController::tick() {
    // The timer is stopped during the work and started again afterwards, so a slow refresh
    // lengthens the step instead of leaving ticks to pile up. It is started again even if nothing
    // moved, so a later setAnimating(true) takes effect without another call to start().
    timer_.stop();
    EditorBreed* breed = documents_.breed();
    if (animating() && breed) {
        breed->nextFrame();
        showCurrentFrame();
        emit shown();
    }
    timer_.start(interval());
}

void AnimationController::showCurrentFrame() {
    if (EditorBreed* breed = documents_.breed()) {
        breed->refresh(kRefreshFrame);
        viewer_.repaint();
    }
}

// Checking Animate without a breed leaves the timer stopped; start() or a later call with a breed
// open sets it going.
void AnimationController::setPlaying(bool on) {
    animate_->setChecked(on);
    if (on && documents_.breed()) {
        timer_.start(interval());
    } else {
        timer_.stop();
    }
    emit shown();
}

void AnimationController::togglePlaying() { setPlaying(!animating()); }

void AnimationController::showFrame(int frame) {
    EditorBreed* breed = documents_.breed();
    if (!breed) return;
    // Pausing emits shown() while the old frame is still current, so the timeline's slider briefly
    // goes back. The requested frame is held by value, and the second shown() below moves the
    // slider to it.
    if (animating()) setPlaying(false);
    // The number isn't checked here; the steps keep it in range with a remainder and the
    // timeline's slider with its limits.
    breed->setFrame(frame);
    showCurrentFrame();
    emit shown();
}

void AnimationController::stepForward() {
    const int count = frameCount();
    // With 10 frames, frame 9 gives (9 + 1) % 10 = 0. The test on count also avoids a division by
    // zero when no breed is open.
    if (count > 0) showFrame((currentFrame() + 1) % count);
}

void AnimationController::stepBack() {
    const int count = frameCount();
    // Adding count first keeps the remainder from going negative: with 10 frames, frame 0 gives (0
    // + 10 - 1) % 10 = 9.
    if (count > 0) showFrame((currentFrame() + count - 1) % count);
}

// Custom comes first because it enables the number action, and the caption shows the new number
// only while that action is enabled.
void AnimationController::customPrevious() {
    chooseCustom();
    previousAnimation();
}

void AnimationController::customNext() {
    chooseCustom();
    nextAnimation();
}

// Custom stays chosen even if the dialog is cancelled.
void AnimationController::customPick() {
    chooseCustom();
    pickAnimationNumber();
}

void AnimationController::setSpeed(int index) {
    // Out-of-range indexes go to the nearest end, so -1, which a combo box reports for no
    // selection, becomes 0. interval() relies on this, as it indexes its table unchecked.
    speed_ = std::clamp(index, 0, kSpeedCount - 1);
    // Restarting applies the new period at once; a stopped timer is left alone so that a change of
    // speed doesn't start playback.
    if (timer_.isActive()) timer_.start(interval());
    emit shown();
}

// From slowest to fastest the periods are 360, 180, 90, 45 and 23 ms.
int AnimationController::interval() const {
    // A quarter of the speed is four times the period; 22.5 ms rounds to 23.
    static constexpr std::array<int, kSpeedCount> kPeriods{kPeriodMs * 4, kPeriodMs * 2, kPeriodMs, kPeriodMs / 2,
                                                           (kPeriodMs + 2) / 4};
    return kPeriods[static_cast<std::size_t>(speed_)];
}

QString AnimationController::speedCaption(int index) {
    static const std::array<QString, kSpeedCount> kCaptions{QStringLiteral("\u00bc\u00d7"), QStringLiteral("\u00bd\u00d7"),
                                                            QStringLiteral("1\u00d7"), QStringLiteral("2\u00d7"),
                                                            QStringLiteral("4\u00d7")};
    return kCaptions.at(static_cast<std::size_t>(std::clamp(index, 0, kSpeedCount - 1)));
}

// This and the two getters below give 0 when no breed is open, so the timeline needs no check of
// its own.
int AnimationController::currentFrame() const {
    return documents_.breed() ? documents_.breed()->currentFrame() : 0;
}

int AnimationController::frameCount() const { return documents_.breed() ? documents_.breed()->frameCount() : 0; }

int AnimationController::currentAnimation() const {
    return documents_.breed() ? documents_.breed()->currentAnimation() : 0;
}

}  // namespace furloom::app
