#pragma once
#include <QObject>
#include <QTimer>

class QAction;
class QMenu;
class QWidget;

namespace furloom::app {

class AnimationNumberDialog;
class DocumentManager;
class UserPrompts;
class ViewerController;

// The pet's animation: the timer that steps the frames while "Animate" is
// checked (90 ms at normal speed), the choice of animation ("Standing",
// "Prancing", "Custom", previous, next, a number picked), and the frame shown
// while paused, which the timeline sets directly.
class AnimationController : public QObject {
    Q_OBJECT
public:
    static constexpr int kPeriodMs = 90;
    // The speeds offered, as fractions of the normal step: a quarter, a
    // half, normal, twice and four times.
    static constexpr int kSpeedCount = 5;
    static constexpr int kNormalSpeed = 2;
    static constexpr int kStandingAnimation = 0;
    static constexpr int kPrancingAnimation = 211;

    AnimationController(DocumentManager& documents, ViewerController& viewer, UserPrompts& prompts, QWidget* window);

    // "Animate" and the "Animation" submenu; the keys of previous and next
    // work through window too, with the menu closed.
    void addActions(QMenu& menu, QWidget& window);
    bool animating() const;
    void setAnimating(bool on);

    // The timer runs while a breed is open.
    void start();
    void stop();

    void chooseStanding();
    void choosePrancing();
    void chooseCustom();
    void previousAnimation();
    void nextAnimation();
    void pickAnimationNumber();
    // "Animate" switched: the timer runs or stops; off returns to frame 0.
    void setAnimate(bool on);
    // One frame on, while "Animate" is checked.
    void tick();

    // Playing and pausing from the timeline: the frame shown stays (switching
    // "Animate" off from the menu returns to frame 0 instead).
    void setPlaying(bool on);
    void togglePlaying();
    // Shows one frame, any of the animation's (the last included); pauses.
    void showFrame(int frame);
    // One frame on or back, wrapping round at the ends; pauses.
    void stepForward();
    void stepBack();
    // Previous and next from the timeline: they choose "Custom" first.
    void customPrevious();
    void customNext();
    void customPick();
    // One of the kSpeedCount speeds; the timer's period follows.
    void setSpeed(int index);
    int speed() const { return speed_; }
    int interval() const;
    // The speed's caption: "¼×" … "4×".
    static QString speedCaption(int index);

    // What the timeline shows.
    int currentFrame() const;
    int frameCount() const;
    int currentAnimation() const;

signals:
    // The animation, the frame, playing or the speed changed.
    void shown();

private:
    void showCurrentFrame();
    void loadAnimation(int animation);
    void updatePickNumberCaption();
    void enableCustomActions(bool on);

    DocumentManager& documents_;
    ViewerController& viewer_;
    UserPrompts& prompts_;
    AnimationNumberDialog* picker_;
    QTimer timer_;
    int speed_ = kNormalSpeed;
    QAction* animate_ = nullptr;
    QAction* standing_ = nullptr;
    QAction* prancing_ = nullptr;
    QAction* custom_ = nullptr;
    QAction* previous_ = nullptr;
    QAction* next_ = nullptr;
    QAction* pickNumber_ = nullptr;
};

}  // namespace furloom::app
