#pragma once
// Clicks as the user makes them on the items of a tree.
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTest>
#include <QTreeView>

namespace furloom::app::testing {

// A click on the check mark (or radio button) of a tree's item.
inline void clickCheck(QTreeView* tree, const QModelIndex& index) {
    tree->scrollTo(index);
    QStyleOptionViewItem opt;
    opt.initFrom(tree->viewport());
    opt.rect = tree->visualRect(index);
    opt.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
    opt.text = index.data().toString();
    const QRect check = tree->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opt, tree);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, check.center());
}

}  // namespace furloom::app::testing
