#pragma once
#include <QDialog>

class QSpinBox;

namespace furloom::app {

// "Animation Picker": one number, limited by the caller before showing.
class AnimationNumberDialog : public QDialog {
    Q_OBJECT
public:
    explicit AnimationNumberDialog(QWidget* parent = nullptr);
    QSpinBox* numberField() const { return number_; }

private:
    QSpinBox* number_ = nullptr;
};

}  // namespace furloom::app
