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

// The pet's animation: the 90 ms timer that steps the frames while "Animate"
// is checked, and the choice of animation ("Standing", "Prancing", "Custom",
// previous, next, a number picked).
class AnimationController : public QObject {
    Q_OBJECT
public:
    static constexpr int kPeriodMs = 90;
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

private:
    void loadAnimation(int animation);
    void updatePickNumberCaption();
    void enableCustomActions(bool on);

    DocumentManager& documents_;
    ViewerController& viewer_;
    UserPrompts& prompts_;
    AnimationNumberDialog* picker_;
    QTimer timer_;
    QAction* animate_ = nullptr;
    QAction* standing_ = nullptr;
    QAction* prancing_ = nullptr;
    QAction* custom_ = nullptr;
    QAction* previous_ = nullptr;
    QAction* next_ = nullptr;
    QAction* pickNumber_ = nullptr;
};

}  // namespace furloom::app
