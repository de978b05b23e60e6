#pragma once
#include <QList>
#include <QWidget>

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
    // "Apply tool to balls" is not offered while the "Move Ball" tool is active.
    void setMoveToolActive(bool active);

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
    bool moveToolActive_ = false;
    bool selecting_ = false;
};

}  // namespace furloom::app
