#pragma once
#include <array>

#include <QWidget>

class QAction;
class QActionGroup;
class QComboBox;
class QToolBar;

namespace furloom::app {

class Tool;

// The row above the viewer: "Tools:", the tool category list and the ball,
// line and paint ball tool bars, one shown at a time.
class ToolBarRow : public QWidget {
    Q_OBJECT
public:
    static constexpr int kToolCount = 19;

    explicit ToolBarRow(QWidget* parent = nullptr);

    QComboBox* categoryList() const { return category_; }
    QToolBar* ballBar() const { return balls_; }
    QToolBar* lineBar() const { return lines_; }
    QToolBar* paintBallBar() const { return paintBalls_; }
    // The button of a tool code, 0 .. 18.
    QAction* toolAction(int code) const { return actions_.at(static_cast<std::size_t>(code)); }
    // The pressed button of a bar, as a tool code.
    int pressedTool(QToolBar* bar) const;
    // Presses a button without running its click.
    void pressTool(int code);
    // Enables the five paint ball buttons that need a selected ball.
    void setBallSelected(bool selected);

signals:
    // A button was clicked by the user (or its click was run).
    void toolClicked(int code);

private:
    QToolBar* makeBar(const char* name, QActionGroup*& group);
    void addTool(QToolBar* bar, QActionGroup* group, const Tool& tool);

    QComboBox* category_ = nullptr;
    QToolBar* balls_ = nullptr;
    QToolBar* lines_ = nullptr;
    QToolBar* paintBalls_ = nullptr;
    std::array<QAction*, kToolCount> actions_{};
};

}  // namespace furloom::app
