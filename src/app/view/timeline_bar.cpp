/*
 * Lays out the playback bar and ties its controls to the animation controller in both directions.
 * Clicks, slider moves, speed choices and keys call the controller; the controller answers with
 * shown(), and sync() then rereads its whole state into the controls. The bar keeps no playback
 * state of its own. Since the slider and the speed box also signal when code changes them, sync()
 * blocks their signals so that a display update isn't taken for a user's request.
 */
#include "view/timeline_bar.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QSignalBlocker>
#include <QSlider>
#include <QStyle>
#include <QToolButton>

#include "view/animation_controller.h"

namespace furloom::app {

namespace {

// The parent owns the button, so the returned pointer needs no delete.
QToolButton* toolButton(QWidget* parent, const char* name, QStyle::StandardPixmap icon, const QString& tip) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setIcon(parent->style()->standardIcon(icon));
    b->setToolTip(tip);
    b->setAutoRaise(true);
    // The keys of the bar belong to the window: a button must not keep Space.
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

}  // namespace

TimelineBar::TimelineBar(AnimationController& animation, QWidget* parent)
    : QWidget(parent), animation_(animation) {
    setObjectName(QStringLiteral("pnlTimeline"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(4, 2, 4, 2);
    row->setSpacing(2);

    previous_ = toolButton(this, "btnPreviousAnimation", QStyle::SP_MediaSkipBackward, QStringLiteral("Previous animation"));
    number_ = new QPushButton(this);
    number_->setObjectName(QStringLiteral("btnAnimationNumber"));
    number_->setToolTip(QStringLiteral("Pick the animation by number"));
    number_->setFocusPolicy(Qt::NoFocus);
    next_ = toolButton(this, "btnNextAnimation", QStyle::SP_MediaSkipForward, QStringLiteral("Next animation"));
    back_ = toolButton(this, "btnStepBack", QStyle::SP_MediaSeekBackward, QStringLiteral("One frame back (,)"));
    play_ = toolButton(this, "btnPlay", QStyle::SP_MediaPlay, QStringLiteral("Play or pause (Space)"));
    play_->setCheckable(true);
    forward_ = toolButton(this, "btnStepForward", QStyle::SP_MediaSeekForward, QStringLiteral("One frame on (.)"));
    slider_ = new QSlider(Qt::Horizontal, this);
    slider_->setObjectName(QStringLiteral("sldFrame"));
    slider_->setFocusPolicy(Qt::NoFocus);
    // One page is one frame, in place of the slider's default page of ten.
    slider_->setPageStep(1);
    frame_ = new QLabel(this);
    frame_->setObjectName(QStringLiteral("lblFrame"));
    speed_ = new QComboBox(this);
    speed_->setObjectName(QStringLiteral("cmbSpeed"));
    speed_->setToolTip(QStringLiteral("Speed"));
    speed_->setFocusPolicy(Qt::NoFocus);
    // Item positions must match the controller's speed indexes, because the index alone is passed
    // to setSpeed(). The box is filled before its signal is connected: the first item added to an
    // empty box becomes current, and a connected signal would set the slowest speed.
    for (int i = 0; i < AnimationController::kSpeedCount; ++i) speed_->addItem(AnimationController::speedCaption(i));

    row->addWidget(previous_);
    row->addWidget(number_);
    row->addWidget(next_);
    row->addSpacing(8);
    row->addWidget(back_);
    row->addWidget(play_);
    row->addWidget(forward_);
    // The slider alone has a stretch factor, so it takes up the spare width.
    row->addWidget(slider_, 1);
    row->addWidget(frame_);
    row->addWidget(speed_);

    connect(previous_, &QToolButton::clicked, &animation_, &AnimationController::customPrevious);
    connect(next_, &QToolButton::clicked, &animation_, &AnimationController::customNext);
    connect(number_, &QPushButton::clicked, &animation_, &AnimationController::customPick);
    // For a checkable button, clicked carries the new checked state, which becomes the argument of
    // setPlaying().
    connect(play_, &QToolButton::clicked, &animation_, &AnimationController::setPlaying);
    connect(back_, &QToolButton::clicked, &animation_, &AnimationController::stepBack);
    connect(forward_, &QToolButton::clicked, &animation_, &AnimationController::stepForward);
    // valueChanged reports dragging as well as clicks in the groove, so the viewer follows the
    // handle while it moves.
    connect(slider_, &QSlider::valueChanged, &animation_, &AnimationController::showFrame);
    connect(speed_, &QComboBox::currentIndexChanged, &animation_, &AnimationController::setSpeed);
    connect(&animation_, &AnimationController::shown, this, &TimelineBar::sync);

    // Window-wide keys, live while the bar is enabled. A focused text field
    // claims these keys before any shortcut sees them, so that typing a space
    // or a full stop stays typing.
    auto key = [this](Qt::Key k, const char* name) {
        auto* s = new QShortcut(QKeySequence(k), this);
        s->setObjectName(QString::fromLatin1(name));
        s->setContext(Qt::WindowShortcut);
        return s;
    };
    connect(key(Qt::Key_Space, "keyPlay"), &QShortcut::activated, &animation_, &AnimationController::togglePlaying);
    connect(key(Qt::Key_Comma, "keyStepBack"), &QShortcut::activated, &animation_, &AnimationController::stepBack);
    connect(key(Qt::Key_Period, "keyStepForward"), &QShortcut::activated, &animation_,
            &AnimationController::stepForward);
    // Fills the controls at once, because shown() may not come until something changes. This also
    // moves the speed box from its first item to the controller's speed.
    sync();
}

// Runs on every shown(), which includes each frame while playing.
void TimelineBar::sync() {
    const int count = animation_.frameCount();
    const int frame = animation_.currentFrame();
    const bool playing = animation_.animating();
    {
        // Without the blocker a new range or value would reach showFrame(), and that pauses
        // playback, so the animation would stop at its first step.
        const QSignalBlocker blocker(slider_);
        // Frames count from 0: 12 frames give a range of 0 to 11, and the last label reads "Frame
        // 11 (12 frames)". No frames give 0 to 0, with the slider disabled below.
        slider_->setRange(0, std::max(0, count - 1));
        slider_->setValue(frame);
    }
    slider_->setEnabled(count > 0);
    frame_->setText(count > 0 ? QStringLiteral("Frame %1 (%2 frames)").arg(frame).arg(count)
                              : QStringLiteral("No frames"));
    number_->setText(QStringLiteral("Animation %1").arg(animation_.currentAnimation()));
    // setChecked() doesn't emit clicked, so the play button needs no blocker.
    play_->setChecked(playing);
    play_->setIcon(style()->standardIcon(playing ? QStyle::SP_MediaPause : QStyle::SP_MediaPlay));
    // Holds until the function returns, so selecting the controller's speed here doesn't call
    // setSpeed() again.
    const QSignalBlocker blocker(speed_);
    speed_->setCurrentIndex(animation_.speed());
}

}  // namespace furloom::app
