#include "view/animation_controller.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QSpinBox>
#include <algorithm>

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
    timer_.setParent(this);
    timer_.setInterval(kPeriodMs);
    connect(&timer_, &QTimer::timeout, this, &AnimationController::tick);
}

void AnimationController::addActions(QMenu& menu, QWidget& window) {
    animate_ = menu.addAction(QStringLiteral("Animate"));
    animate_->setObjectName(QStringLiteral("Animate1"));
    animate_->setCheckable(true);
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

bool AnimationController::animating() const { return animate_->isChecked(); }

void AnimationController::setAnimating(bool on) { animate_->setChecked(on); }

void AnimationController::start() { timer_.start(kPeriodMs); }

void AnimationController::stop() { timer_.stop(); }

void AnimationController::loadAnimation(int animation) {
    EditorBreed* breed = documents_.breed();
    if (!breed) return;
    // A missing animation is told to the user by the model and changes nothing.
    if (breed->loadAnimation(animation)) breed->refresh(kRefreshFrame);
    updatePickNumberCaption();
    viewer_.repaint();
}

void AnimationController::updatePickNumberCaption() {
    if (pickNumber_->isEnabled() && documents_.breed()) {
        pickNumber_->setText(QStringLiteral("Pick Number (%1)...").arg(documents_.breed()->currentAnimation()));
    } else {
        pickNumber_->setText(QStringLiteral("Pick Number..."));
    }
}

void AnimationController::enableCustomActions(bool on) {
    for (QAction* a : {previous_, next_, pickNumber_}) a->setEnabled(on);
}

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

void AnimationController::chooseCustom() {
    custom_->setChecked(true);
    enableCustomActions(true);
    updatePickNumberCaption();
}

void AnimationController::previousAnimation() {
    EditorBreed* breed = documents_.breed();
    if (breed && breed->currentAnimation() > 0) loadAnimation(breed->currentAnimation() - 1);
}

void AnimationController::nextAnimation() {
    EditorBreed* breed = documents_.breed();
    if (breed && breed->currentAnimation() < breed->animationCount() - 1) loadAnimation(breed->currentAnimation() + 1);
}

void AnimationController::pickAnimationNumber() {
    EditorBreed* breed = documents_.breed();
    if (!breed) return;
    picker_->numberField()->setRange(0, std::max(0, breed->animationCount() - 1));
    picker_->numberField()->setValue(breed->currentAnimation());
    if (prompts_.exec(*picker_) == QDialog::Accepted) loadAnimation(picker_->numberField()->value());
}

void AnimationController::setAnimate(bool on) {
    if (on) {
        timer_.start(kPeriodMs);
        return;
    }
    timer_.stop();
    if (EditorBreed* breed = documents_.breed()) {
        breed->setFrame(0);
        breed->refresh(kRefreshFrame);
        viewer_.repaint();
    }
}

void AnimationController::tick() {
    timer_.stop();
    EditorBreed* breed = documents_.breed();
    if (animating() && breed) {
        breed->nextFrame();
        breed->refresh(kRefreshFrame);
        viewer_.repaint();
    }
    timer_.start(kPeriodMs);
}

}  // namespace furloom::app
