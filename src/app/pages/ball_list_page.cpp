/*
 * Shows the balls in a list and keeps its selection in step with the viewer and with edits. Rows
 * picked by the user go out as ballsSelected; selections made by code run under selecting_, which
 * holds that signal back. When an edit renumbers the balls, followNumbering has to come before
 * refresh(), which then selects the translated numbers instead of the old rows.
 */
#include "pages/ball_list_page.h"

#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace furloom::app {

BallListPage::BallListPage(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    model_ = new BallListModel(this);
    list_ = new QListView(this);
    list_->setObjectName(QStringLiteral("lstBalls"));
    list_->setModel(model_);
    // A view does not take ownership of its delegate, so the list is also made its parent.
    list_->setItemDelegate(new BallListDelegate(list_));
    list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setUniformItemSizes(true);
    list_->setContextMenuPolicy(Qt::CustomContextMenu);
    layout->addWidget(list_);
    applyTool_ = new QPushButton(QStringLiteral("Apply tool to balls"), this);
    applyTool_->setObjectName(QStringLiteral("btnApplyTool"));
    applyTool_->setEnabled(false);
    layout->addWidget(applyTool_);

    // Connected after setModel, which gives the list a new selection model.
    connect(list_->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        updateApplyTool();
        if (!selecting_) emit ballsSelected(selectedBalls());
    });
    connect(applyTool_, &QPushButton::clicked, this, [this] { emit applyToolRequested(selectedBalls()); });
    connect(list_, &QListView::customContextMenuRequested, this, [this](const QPoint& pos) {
        const QModelIndex index = list_->indexAt(pos);
        if (!index.isValid()) return;
        auto* menu = new QMenu(this);
        // popup() returns at once, so the menu deletes itself when it closes.
        menu->setAttribute(Qt::WA_DeleteOnClose);
        const int ball = index.row();
        connect(menu->addAction(QStringLiteral("Show in text")), &QAction::triggered, this,
                [this, ball] { emit showInText(ball); });
        menu->popup(list_->viewport()->mapToGlobal(pos));
    });
}

void BallListPage::setDocument(BreedDocument* document) { model_->setDocument(document); }

QList<int> BallListPage::selectedBalls() const {
    QList<int> balls;
    for (const QModelIndex& index : list_->selectionModel()->selectedRows()) balls << index.row();
    // selectedRows() promises no order; after sorting, the first entry is the lowest ball.
    std::sort(balls.begin(), balls.end());
    return balls;
}

void BallListPage::refresh() {
    // The selection is kept by ball across the reset, as far as the balls remain.
    const QList<int> selected = renumbered_ ? *renumbered_ : selectedBalls();
    renumbered_.reset();
    selecting_ = true;
    model_->refresh();
    for (int ball : selected) {
        if (ball >= 0 && ball < model_->rowCount())
            list_->selectionModel()->select(model_->index(ball), QItemSelectionModel::Select);
    }
    selecting_ = false;
    // A model reset clears the selection without emitting selectionChanged, so the button is
    // updated here even when no row was selected again.
    updateApplyTool();
}

void BallListPage::selectBall(int ball) {
    selecting_ = true;
    if (ball < 0 || ball >= model_->rowCount()) {
        list_->clearSelection();
    } else {
        const QModelIndex index = model_->index(ball);
        list_->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
        list_->scrollTo(index);
    }
    selecting_ = false;
    updateApplyTool();
}

// Several changes may come before one refresh: each starts from the numbers already translated,
// because the rows still show the old numbering. A negative result means the ball has no number
// after the change, and it leaves the selection.
void BallListPage::followNumbering(const NumberingChange& change, bool undo) {
    QList<int> balls;
    for (int ball : renumbered_ ? *renumbered_ : selectedBalls()) {
        const int now = undo ? change.ballBefore(ball) : change.ball(ball);
        if (now >= 0) balls << now;
    }
    renumbered_ = balls;
}

void BallListPage::setApplyRefusal(const QString& why) {
    applyRefusal_ = why;
    applyTool_->setToolTip(why);
    updateApplyTool();
}

void BallListPage::updateApplyTool() {
    applyTool_->setEnabled(applyRefusal_.isEmpty() && list_->selectionModel()->hasSelection());
}

}  // namespace furloom::app
