/*
 * Styles a QLabel as a link and turns a left-button release on it into the clicked signal.
 */
#include "widgets/clickable_label.h"

#include <QMouseEvent>

namespace furloom::app {

ClickableLabel::ClickableLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
    setCursor(Qt::PointingHandCursor);
    QFont f = font();
    f.setUnderline(true);
    setFont(f);
    // Blue while it can be clicked; the palette's disabled text otherwise.
    QPalette p = palette();
    p.setColor(QPalette::Active, QPalette::WindowText, Qt::blue);
    p.setColor(QPalette::Inactive, QPalette::WindowText, Qt::blue);
    setPalette(p);
}

void ClickableLabel::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
    // Letting go outside the label cancels the click, so the position is tested at release, not at
    // press.
    if (isEnabled() && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        emit clicked();
    }
}

}  // namespace furloom::app
