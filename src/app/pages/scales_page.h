#pragma once
#include <QWidget>

class QPushButton;
class QSpinBox;

namespace furloom::app {

class DocumentManager;

// The "Scales and sizes" page: the breed's height and fatness, shown when the
// page is and after every change while it is shown; "Apply" changes both as
// one edit.
class ScalesPage : public QWidget {
    Q_OBJECT
public:
    ScalesPage(DocumentManager& documents, QWidget* parent);

    // The fields from the open breed.
    void showScales();
    void apply();

private:
    DocumentManager& documents_;
    QSpinBox* height_;
    QSpinBox* fatness_;
    QPushButton* apply_;
};

}  // namespace furloom::app
