/*
 * Keeps the full text in QLabel and works out the shortened form from the current width whenever
 * it is needed, so no second string can go stale. The tooltip is stored, though, and is refreshed
 * after each change of text or size made through this class.
 */
#include "widgets/eliding_label.h"

#include <QPainter>
#include <QStyle>
#include <algorithm>

namespace furloom::app {

ElidingLabel::ElidingLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
    // Markup in a name is shown as typed, which also matches the plain string that is elided.
    setTextFormat(Qt::PlainText);
    // It takes the room there is and gives it up before its neighbours do.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    updateToolTip();
}

void ElidingLabel::setText(const QString& text) {
    // The base must hold the new text first, since updateToolTip reads it back.
    QLabel::setText(text);
    updateToolTip();
}

QString ElidingLabel::shownText() const {
    return fontMetrics().elidedText(text(), Qt::ElideMiddle, contentsRect().width());
}

bool ElidingLabel::isElided() const { return shownText() != text(); }

QSize ElidingLabel::minimumSizeHint() const {
    // Room for a few letters either side of the ellipsis.
    const QSize full = QLabel::minimumSizeHint();
    const int few = fontMetrics().horizontalAdvance(QStringLiteral("MMM\u2026MMM"));
    // A short text asks for no more than its own width.
    return {std::min(full.width(), few), full.height()};
}

void ElidingLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // QLabel's own painting would draw the full text, so the frame and text are drawn here
    // instead.
    drawFrame(&painter);
    const int flags = QStyle::visualAlignment(layoutDirection(), alignment()).toInt();
    style()->drawItemText(&painter, contentsRect(), flags, palette(), isEnabled(), shownText(), foregroundRole());
}

void ElidingLabel::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    updateToolTip();
}

void ElidingLabel::updateToolTip() { setToolTip(isElided() ? text() : QString()); }

}  // namespace furloom::app
