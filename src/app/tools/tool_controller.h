#pragma once
#include <memory>
#include <optional>
#include <vector>

#include <QList>
#include <QObject>
#include <QPoint>

#include "common/log_line.h"
#include "tools/tool.h"

class QAction;
class QMenu;
class QShortcut;

namespace furloom::app {

class DocumentManager;
class ToolBarRow;
class ViewerController;
struct ToolOptionPages;

// The edit tools of one window: its own instance of every tool, the current
// tool and category, the selected ball, the line being added and the trial
// spots of the adding tools. The viewer hands it the left button and where
// the pointer rests; the tool bar row, the keys and the ball list choose
// tools and balls. Every change of what the paint tools show is handed to
// the open breed as it happens.
class ToolController : public QObject, public ToolHost {
    Q_OBJECT
public:
    ToolController(DocumentManager& documents, ViewerController& viewer, ToolBarRow& row, ToolOptionsArea& options,
                   UserPrompts& prompts, LogLine log, QWidget* window);
    ~ToolController() override;

    const ToolOptionPages& pages() const { return *pages_; }
    const std::vector<std::unique_ptr<Tool>>& tools() const { return tools_; }
    Tool& tool(ToolCode code) const { return *tools_.at(static_cast<std::size_t>(code)); }
    ToolCode currentTool() const { return current_->code(); }
    ToolCategory category() const { return category_; }
    // The start ball of the line being added; -1 when none is.
    int lineStart() const { return lineStart_; }

    // Makes code the current tool and shows its page; the tool that was
    // current is told it left, and a line being added is given up.
    void selectTool(ToolCode code);
    // The selection goes; the paint ball tools start with "Select ball to edit".
    void selectCategory(ToolCategory category);
    // Applies the category list's entry as if the user had chosen it.
    void applyCategoryChoice();
    // A breed was opened: selections, the pending line and the hover go, and
    // the category is "Balls" again.
    void breedOpened();

    // A row chosen in the ball list: the viewer's selection follows, without
    // narrowing the list's own selection.
    void highlightBall(int ball);
    // "Apply tool to balls": the current ball tool on the balls, as one command.
    void applyToBalls(const QList<int>& balls);

    // The ball menu (a right click on a ball) and its commands.
    void showBallMenu(int ball, const QPoint& globalPos);
    void omitBall(int ball, bool omitMode);
    void addAddBall(int ball);
    void startLine(int ball);
    void connectLine(int ball);
    void cancelLine();

    // From the viewer: the left button (true when the current tool takes
    // the press), the pointer resting (ball under it, where; none outside the
    // viewer), and a move of the camera.
    bool press(const ToolPointer& at);
    void drag(const ToolPointer& at);
    void release();
    void pointerRests(std::optional<int> ball, std::optional<ToolPointer> at);
    void cameraMoved();

    // ToolHost
    EditorBreed* currentBreed() const override;
    const TGr3DCamera& camera() const override;
    std::optional<int> ballAt(int x, int y, bool includeGhosted) const override;
    std::optional<int> lineAt(int x, int y) const override;
    int selectedBall() const override { return selectedBall_; }
    void selectBall(int ball, bool paintSelection) override;
    void log(const QString& message) override { log_(message); }
    bool pushToolEdit(ToolEdit edit, int mergeKey) override;
    bool pushEdit(std::unique_ptr<EditCommand> edit, int mergeKey) override;
    int newMergeKey() override;
    bool mirrorEditing() const override;
    void setTrialSpots(std::vector<std::unique_ptr<TLNZPaintball>> spots, PaintToolState::Location where) override;
    void refreshScene() override;
    void repaintView() override;
    UserPrompts& prompts() override { return prompts_; }
    QWidget* dialogParent() override { return window_; }
    bool isCurrent(const Tool& tool) const override { return current_ == &tool; }
    QObject* owner() override { return this; }

signals:
    // The viewer's selection changed (a click of a tool, a new breed).
    void ballSelected(int ball);
    void toolChanged(ToolCode code);

private:
    void toolClicked(ToolCode code);
    void followNumbering(const NumberingChange& change, bool undo);
    void publishPaintState();
    void showHoveredBall(std::optional<int> ball);
    void addMirrorToggle();
    void addKeys();
    void toolKey(int digit);
    void categoryKey(int category);

    DocumentManager& documents_;
    ViewerController& viewer_;
    ToolBarRow& row_;
    ToolOptionsArea& area_;
    UserPrompts& prompts_;
    LogLine log_;
    QWidget* window_;
    std::unique_ptr<ToolOptionPages> pages_;
    std::vector<std::unique_ptr<Tool>> tools_;
    Tool* current_ = nullptr;
    ToolCategory category_ = ToolCategory::Balls;
    int selectedBall_ = -1;
    int lineStart_ = -1;
    int hoveredBall_ = -1;
    std::vector<std::unique_ptr<TLNZPaintball>> trialSpots_;
    PaintToolState::Location trialLocation_ = PaintToolState::Location::First;
    QAction* mirror_ = nullptr;
    QShortcut* cancelLineKey_ = nullptr;
};

}  // namespace furloom::app
