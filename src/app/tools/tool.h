#pragma once
#include <memory>
#include <optional>
#include <vector>

#include <QString>

#include "editing/document/edit_command.h"
#include "editing/tools/ball_tools.h"
#include "editing/tools/tool_result.h"
#include "model/model_view.h"
#include "tools/tool_options_area.h"

class QObject;
class QWidget;

namespace furloom {
class TGr3DCamera;
class TLNZPaintball;
}  // namespace furloom

namespace furloom::app {

class EditorBreed;
class Tool;
class UserPrompts;

// Where the mouse is, in client coordinates of the viewer.
struct ToolPointer {
    int x = 0;
    int y = 0;
    Qt::KeyboardModifiers modifiers;
};

// What a tool may use of its window: find what is under the mouse, select,
// log, show trial spots, and change the breed through undoable edits.
class ToolHost {
public:
    virtual ~ToolHost() = default;
    // The open breed; null without one.
    virtual EditorBreed* currentBreed() const = 0;
    virtual const TGr3DCamera& camera() const = 0;
    virtual std::optional<int> ballAt(int x, int y, bool includeGhosted) const = 0;
    virtual std::optional<int> lineAt(int x, int y) const = 0;
    virtual int selectedBall() const = 0;
    // The ball the ball tools and the paint ball tools work on (-1: none);
    // paintSelection also enables the paint ball tools that need a ball.
    virtual void selectBall(int ball, bool paintSelection) = 0;
    virtual void log(const QString& message) = 0;
    // Applies a tool's edit as one undoable step (see DocumentManager::push);
    // false when nothing was kept.
    virtual bool pushToolEdit(ToolEdit edit, int mergeKey) = 0;
    virtual bool pushEdit(std::unique_ptr<EditCommand> edit, int mergeKey) = 0;
    // A merge key for the steps of one drag.
    virtual int newMergeKey() = 0;
    // The "Mirror" toggle: ball tools and drags go to the mirror partner too.
    virtual bool mirrorEditing() const = 0;
    // The spots an adding tool shows on the selected ball before they are
    // placed (none takes them away), drawn where.
    virtual void setTrialSpots(std::vector<std::unique_ptr<TLNZPaintball>> spots,
                               PaintToolState::Location where) = 0;
    // Draws the breed's objects again (a selection or highlight changed).
    virtual void refreshScene() = 0;
    virtual void repaintView() = 0;
    virtual UserPrompts& prompts() = 0;
    virtual QWidget* dialogParent() = 0;
    // The tool is the one chosen now.
    virtual bool isCurrent(const Tool& tool) const = 0;
    // The object whose life the tools' connections share.
    virtual QObject* owner() = 0;
};

enum class ToolCategory { Balls = 0, Lines = 1, PaintBalls = 2 };

// One edit tool of the tool bars: what it does on the viewer and with the
// buttons of its option page, which it reads directly. The tools of one
// window are its own (a drag's state is never another window's).
class Tool {
public:
    Tool(ToolCode code, ToolCategory category, const char* objectName, QString hint, ToolOptionsArea::Page page)
        : code_(code), category_(category), objectName_(objectName), hint_(std::move(hint)), page_(page) {}
    virtual ~Tool() = default;
    Tool(const Tool&) = delete;
    Tool& operator=(const Tool&) = delete;

    ToolCode code() const { return code_; }
    ToolCategory category() const { return category_; }
    const char* objectName() const { return objectName_; }
    // The tool button's hint, which is also the tool's name.
    const QString& hint() const { return hint_; }
    ToolOptionsArea::Page optionPage() const { return page_; }

    // Once, when the window's tools are made: the buttons of the tool's page
    // are connected to what they do.
    virtual void attach(ToolHost&) {}
    // The user chose this tool (its button or key).
    virtual void chosen(ToolHost&) {}
    // Another tool takes this one's place.
    virtual void left(ToolHost&) {}
    // The left button went down on the viewer; true when the tool takes the
    // press, so that the following drag does not orbit the camera.
    virtual bool press(ToolHost&, const ToolPointer&) { return false; }
    // The mouse moved with the left button held after the tool took the press.
    virtual void drag(ToolHost&, const ToolPointer&) {}
    virtual void release(ToolHost&) {}
    // The mouse rests over the viewer without a button held.
    virtual void hover(ToolHost&, const ToolPointer&) {}
    // The camera moved while the tool is the current one and a ball is
    // chosen for the paint ball tools.
    virtual void cameraMoved(ToolHost&) {}
    // "Apply tool to balls": the tool on the balls chosen in the ball list,
    // as one command; tools that change no ball do nothing.
    virtual void applyToBalls(ToolHost&, const std::vector<int>&) {}
    // What the breed model must know of this tool while it draws.
    virtual PaintToolState::Tool paintTool() const { return PaintToolState::Tool::Other; }

private:
    ToolCode code_;
    ToolCategory category_;
    const char* objectName_;
    QString hint_;
    ToolOptionsArea::Page page_;
};

}  // namespace furloom::app
