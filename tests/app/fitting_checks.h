#pragma once
// Whether what a window shows has the room it needs: each caption the width
// of its text, each wrapped text the height of its lines, each number field
// the width of its largest value, and each line of a list its text, or, for
// a name cut at the list's edge, the whole text in its tooltip.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QListView>
#include <QRadioButton>
#include <QStyle>
#include <QTableView>
#include <QToolButton>
#include <algorithm>

#include "widgets/eliding_label.h"

namespace furloom::app::testing {

inline QString plainCaption(QString text) {
    // A lone '&' marks the mnemonic and takes no room.
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return text;
}

inline QString widgetName(const QWidget& w) {
    return w.objectName().isEmpty() ? QString::fromLatin1(w.metaObject()->className()) : w.objectName();
}

// What does not fit below root, one line each; empty when all does.
inline QStringList cramped(const QWidget& root, const QString& where) {
    QStringList out;
    auto say = [&](const QWidget& w, const QString& what, int has, int needs) {
        out << QStringLiteral("%1: %2 \"%3\" has %4 px, needs %5").arg(where, widgetName(w), what).arg(has).arg(needs);
    };
    // Nothing reaches beyond the area that shows it.
    for (const QWidget* w : root.findChildren<QWidget*>()) {
        if (!w->isVisibleTo(root.window()) || w->isWindow()) continue;
        const auto* label = qobject_cast<const QLabel*>(w);
        const auto* button = qobject_cast<const QAbstractButton*>(w);
        if ((!label || label->text().isEmpty()) && (!button || button->text().isEmpty()) &&
            !qobject_cast<const QAbstractSpinBox*>(w)) {
            continue;
        }
        // What a scrolled list or table holds is reached by scrolling.
        bool scrolled = false;
        for (const QWidget* p = w->parentWidget(); p && p != &root; p = p->parentWidget()) {
            scrolled = scrolled || qobject_cast<const QAbstractScrollArea*>(p);
        }
        if (scrolled) continue;
        const QRect at(w->mapTo(&root, QPoint(0, 0)), w->size());
        if (!root.rect().contains(at)) say(*w, QStringLiteral("(cut off by the edge)"), at.right(), root.width());
    }
    for (const QLabel* label : root.findChildren<QLabel*>()) {
        if (!label->isVisibleTo(root.window()) || label->text().isEmpty()) continue;
        if (label->textFormat() == Qt::RichText ||
            (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()))) {
            continue;
        }
        const QFontMetrics fm(label->font());
        const QString text = plainCaption(label->text());
        if (const auto* name = qobject_cast<const ElidingLabel*>(label)) {
            // A shortened name is whole in its tooltip.
            if (name->isElided() && name->toolTip() != name->text()) {
                say(*label, text + QStringLiteral(" (shortened, tooltip \"%1\")").arg(name->toolTip()),
                    label->contentsRect().width(), fm.horizontalAdvance(text));
            }
            continue;
        }
        if (label->wordWrap()) {
            const int needs = label->heightForWidth(label->width());
            if (label->height() < needs) say(*label, text, label->height(), needs);
            continue;
        }
        const QRect r = label->contentsRect();
        int widest = 0;
        for (const QString& line : text.split(QLatin1Char('\n'))) widest = std::max(widest, fm.horizontalAdvance(line));
        if (r.width() < widest) say(*label, text, r.width(), widest);
        if (r.height() < fm.height()) say(*label, text + QStringLiteral(" (height)"), r.height(), fm.height());
    }
    for (const QAbstractButton* button : root.findChildren<QAbstractButton*>()) {
        if (!button->isVisibleTo(root.window()) || button->text().isEmpty()) continue;
        if (const auto* tool = qobject_cast<const QToolButton*>(button); tool && tool->toolButtonStyle() == Qt::ToolButtonIconOnly) {
            continue;
        }
        const QFontMetrics fm(button->font());
        int needs = fm.horizontalAdvance(plainCaption(button->text()));
        if (qobject_cast<const QRadioButton*>(button)) {
            needs += button->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, button);
        } else if (qobject_cast<const QCheckBox*>(button)) {
            needs += button->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, button);
        }
        if (button->width() < needs) say(*button, plainCaption(button->text()), button->width(), needs);
    }
    for (const QAbstractSpinBox* field : root.findChildren<QAbstractSpinBox*>()) {
        if (!field->isVisibleTo(root.window())) continue;
        // Its minimum size holds the widest of its values and its buttons.
        const int needs = field->minimumSizeHint().width();
        if (field->width() < needs) say(*field, QStringLiteral("number field"), field->width(), needs);
    }
    return out;
}

// The lines of a list or table whose text is cut: a wrapping list needs the
// height of the text wrapped to its row; any other row needs the width of its
// longest line, unless it reaches the view's right edge and its tooltip holds
// the whole text (a file name in a narrow table).
inline QStringList crampedRows(const QAbstractItemView& view, const QString& where) {
    QStringList out;
    const QAbstractItemModel* model = view.model();
    if (!model || !view.isVisibleTo(view.window())) return out;
    const QFontMetrics fm(view.font());
    const int margin = view.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &view) + 1;
    const QRect shown = view.viewport()->rect();
    const auto* list = qobject_cast<const QListView*>(&view);
    const auto* table = qobject_cast<const QTableView*>(&view);
    const bool wraps = (list && list->wordWrap()) || (table && table->wordWrap());
    for (int row = 0; row < model->rowCount(); ++row) {
        for (int column = 0; column < model->columnCount(); ++column) {
            const QModelIndex index = model->index(row, column);
            QString text = index.data(Qt::DisplayRole).toString();
            if (text.isEmpty()) continue;
            text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
            const QRect cell = view.visualRect(index);
            if (!cell.isValid() || !cell.intersects(shown)) continue;
            // A row wider than the view is cut where the view ends.
            const int room = std::min(cell.right(), shown.right()) - std::max(cell.left(), shown.left()) + 1 - 2 * margin;
            const QRect needs = fm.boundingRect(QRect(0, 0, room, 1 << 20),
                                                wraps ? Qt::TextWordWrap : Qt::TextSingleLine, text);
            const bool fits = needs.width() <= room && needs.height() <= cell.height();
            const bool shortenedAtEdge = cell.right() >= shown.right() - 1 &&
                                         index.data(Qt::ToolTipRole).toString() == index.data().toString();
            if (fits || shortenedAtEdge) continue;
            out << QStringLiteral("%1: %2 row %3 \"%4\" has %5 x %6 px, needs %7 x %8")
                       .arg(where, widgetName(view))
                       .arg(row)
                       .arg(text.left(60))
                       .arg(room)
                       .arg(cell.height())
                       .arg(needs.width())
                       .arg(needs.height());
        }
    }
    return out;
}

}  // namespace furloom::app::testing
