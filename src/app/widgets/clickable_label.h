#pragma once
#include <QLabel>

namespace furloom::app {

// A label that acts as a link: blue, underlined, a hand cursor, and a click
// signal (only while enabled).
class ClickableLabel : public QLabel {
    Q_OBJECT
public:
    explicit ClickableLabel(const QString& text = {}, QWidget* parent = nullptr);

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

}  // namespace furloom::app
