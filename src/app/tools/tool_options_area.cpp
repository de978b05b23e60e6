/*
 * Keeps the option pages in one row, followed by a stretch and the apply group, and switches
 * between them by hiding and showing. Pages are found by their Page value, and a slot may stay
 * empty.
 */
#include "tools/tool_options_area.h"

#include <QHBoxLayout>
#include <algorithm>

namespace furloom::app {

ToolOptionsArea::ToolOptionsArea(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("pnlToolOptions"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->addStretch();
}

void ToolOptionsArea::addPage(Page p, QWidget* page) {
    pages_.at(static_cast<std::size_t>(p)) = page;
    // The pages go before the stretch that keeps "Apply changes to" at the right.
    auto* box = static_cast<QHBoxLayout*>(layout());
    // With three pages and the stretch the count is 4 and the new page goes to index 3; with the
    // apply group added it is 5, and the index is still 3.
    box->insertWidget(box->count() - (applyTo_ ? 2 : 1), page);
    page->hide();
}

void ToolOptionsArea::setApplyChangesPage(QWidget* page) {
    applyTo_ = page;
    layout()->addWidget(page);
}

void ToolOptionsArea::showPage(Page p, bool withApplyTo) {
    for (QWidget* page : pages_) {
        if (page) page->hide();
    }
    // NoPage must be ruled out first: as an index, -1 would make at() throw.
    if (p != NoPage && page(p)) page(p)->show();
    if (applyTo_) applyTo_->setVisible(withApplyTo);
}

void ToolOptionsArea::fitHeightToPages() {
    int tallest = 0;
    // Size hints count for hidden pages too, but pages added later need another call.
    for (QWidget* page : allPages()) tallest = std::max(tallest, page->sizeHint().height());
    const QMargins m = layout()->contentsMargins();
    setFixedHeight(tallest + m.top() + m.bottom());
}

QList<QWidget*> ToolOptionsArea::allPages() const {
    QList<QWidget*> all;
    for (QWidget* page : pages_) {
        if (page) all.append(page);
    }
    if (applyTo_) all.append(applyTo_);
    return all;
}

ToolOptionsArea::Page ToolOptionsArea::visiblePage() const {
    for (int i = 0; i < PageCount; ++i) {
        const QWidget* page = pages_.at(static_cast<std::size_t>(i));
        // isHidden() tells whether the page itself was hidden; isVisible() would also be false
        // while the window is not shown.
        if (page && !page->isHidden()) return static_cast<Page>(i);
    }
    return NoPage;
}

}  // namespace furloom::app
