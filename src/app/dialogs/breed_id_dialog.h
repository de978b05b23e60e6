#pragma once
#include <functional>

#include <QDialog>

class QLabel;
class QSpinBox;

namespace furloom::app {

// "Enter ID Number": the new breed's ID for Save As. It warns, without
// refusing, when another breed file already uses the number.
class BreedIdDialog : public QDialog {
    Q_OBJECT
public:
    // The warning for an ID, empty when nobody else uses it.
    using InUseCheck = std::function<QString(int id)>;

    explicit BreedIdDialog(QWidget* parent = nullptr);

    QSpinBox* numberField() const { return number_; }
    QLabel* inUseLabel() const { return inUse_; }
    void setInUseCheck(InUseCheck check);
    int number() const;
    void setNumber(int id);

private:
    void updateWarning();

    QSpinBox* number_ = nullptr;
    QLabel* inUse_ = nullptr;
    InUseCheck check_;
};

}  // namespace furloom::app
