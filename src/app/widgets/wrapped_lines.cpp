#include "widgets/wrapped_lines.h"

#include <QListView>
#include <QStyledItemDelegate>
#include <algorithm>

namespace furloom::app {

namespace {

// The list view asks for a row's size without saying how wide the row is;
// this gives the width of the list, so that the style wraps the text to it.
class WrappingDelegate : public QStyledItemDelegate {
public:
    explicit WrappingDelegate(QListView& list) : QStyledItemDelegate(&list), list_(list) {}

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyleOptionViewItem wrapped(option);
        wrapped.rect = QRect(0, 0, std::max(1, list_.viewport()->width()), std::max(1, option.rect.height()));
        wrapped.features |= QStyleOptionViewItem::WrapText;
        return QStyledItemDelegate::sizeHint(wrapped, index);
    }

private:
    QListView& list_;
};

}  // namespace

void wrapLines(QListView& list) {
    list.setItemDelegate(new WrappingDelegate(list));
    list.setWordWrap(true);
    list.setUniformItemSizes(false);
    list.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Rows are measured again when the list changes width.
    list.setResizeMode(QListView::Adjust);
}

}  // namespace furloom::app
