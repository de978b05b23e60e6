#pragma once
#include <QWidget>

class QComboBox;
class QLabel;
class QPushButton;
class QSlider;
class QToolButton;

namespace furloom::app {

class AnimationController;

// The bar under the viewer: which animation (previous, next, a number
// picked), play and pause, one frame back and on, a slider over every frame
// of the animation and the speed. Space, ',' and '.' work anywhere in the
// window except where a text field takes the key for itself.
class TimelineBar : public QWidget {
    Q_OBJECT
public:
    explicit TimelineBar(AnimationController& animation, QWidget* parent = nullptr);

    QSlider* frameSlider() const { return slider_; }
    QLabel* frameLabel() const { return frame_; }
    QComboBox* speedChoice() const { return speed_; }

    // Follows the controller: animation, frame, playing, speed.
    void sync();

private:
    AnimationController& animation_;
    QToolButton* previous_ = nullptr;
    QPushButton* number_ = nullptr;
    QToolButton* next_ = nullptr;
    QToolButton* play_ = nullptr;
    QToolButton* back_ = nullptr;
    QToolButton* forward_ = nullptr;
    QSlider* slider_ = nullptr;
    QLabel* frame_ = nullptr;
    QComboBox* speed_ = nullptr;
};

}  // namespace furloom::app
