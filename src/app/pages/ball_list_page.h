#pragma once
#include <QList>
#include <QString>
#include <optional>
#include <QWidget>

#include "editing/tools/tool_result.h"
#include "pages/ball_list_model.h"

class QListView;
class QPushButton;

namespace furloom::app {

// The "Balls" page: every resolved ball with its colour and name, several
// selectable, and "Apply tool to balls".
class BallListPage : public QWidget {
    Q_OBJECT
public:
    explicit BallListPage(QWidget* parent = nullptr);

    void setDocument(BreedDocument* document);
    BallListModel* model() const { return model_; }
    QListView* list() const { return list_; }
    QPushButton* applyToolButton() const { return applyTool_; }
    QList<int> selectedBalls() const;

public slots:
    void refresh();
    // The viewer selected ball n: its row is selected and scrolled to (-1 clears).
    void selectBall(int ball);
    // "Apply tool to balls" is not offered while the current tool cannot be
    // applied to balls; why is its tooltip then (empty: it can).
    void setApplyRefusal(const QString& why);
    // An edit renumbered the balls: the rows selected stay with their balls
    // when the list is next refreshed.
    void followNumbering(const NumberingChange& change, bool undo);

signals:
    // The rows selected changed (the viewer highlights the first).
    void ballsSelected(const QList<int>& balls);
    // "Show in text" from the row's menu.
    void showInText(int ball);
    void applyToolRequested(const QList<int>& balls);

private:
    void updateApplyTool();

    BallListModel* model_ = nullptr;
    QListView* list_ = nullptr;
    QPushButton* applyTool_ = nullptr;
    QString applyRefusal_;
    // The selection by ball number after a renumbering, for the next refresh.
    std::optional<QList<int>> renumbered_;
    bool selecting_ = false;
};

}  // namespace furloom::app
