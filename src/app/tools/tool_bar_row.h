#pragma once
#include <array>
#include <memory>
#include <vector>

#include <QList>
#include <QWidget>

#include "editing/tools/ball_tools.h"

class QAction;
class QActionGroup;
class QComboBox;
class QToolBar;

namespace furloom::app {

class Tool;
enum class ToolCategory;

// The row above the viewer: "Tools:", the tool category list and the ball,
// line and paint ball tool bars, one shown at a time.
class ToolBarRow : public QWidget {
    Q_OBJECT
public:
    static constexpr int kToolCount = 19;

    explicit ToolBarRow(QWidget* parent = nullptr);

    // A button per tool, on the bar of its category, in the order given.
    void addTools(const std::vector<std::unique_ptr<Tool>>& tools);

    QComboBox* categoryList() const { return category_; }
    QToolBar* bar(ToolCategory category) const { return bars_.at(static_cast<std::size_t>(category)); }
    QAction* toolAction(ToolCode code) const { return actions_.at(static_cast<std::size_t>(code)); }
    // The pressed button of a bar.
    ToolCode pressedTool(ToolCategory category) const;
    // Presses a button without running its click.
    void pressTool(ToolCode code);
    // Enables the paint ball buttons that need a selected ball.
    void setBallSelected(bool selected);

signals:
    // A button was clicked by the user (or its click was run).
    void toolClicked(ToolCode code);

private:
    QComboBox* category_ = nullptr;
    std::array<QToolBar*, 3> bars_{};
    std::array<QActionGroup*, 3> groups_{};
    std::array<QAction*, kToolCount> actions_{};
    QList<QAction*> needBall_;
};

}  // namespace furloom::app
