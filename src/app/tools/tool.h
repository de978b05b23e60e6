#pragma once
#include <memory>
#include <optional>
#include <vector>

#include <QString>

#include "editing/tools/ball_tools.h"
#include "editing/document/edit_command.h"
#include "editing/tools/tool_result.h"
#include "model/model_view.h"
#include "tool_options_area.h"

namespace furloom::app {

class EditorBreed;

// Where the mouse is, in client coordinates of the viewer.
struct ToolPointer {
    int x = 0;
    int y = 0;
    Qt::KeyboardModifiers modifiers;
};

// What a tool may do to the window: find what is under the mouse, select,
// log, and change the breed through undoable edits.
class ToolHost {
public:
    virtual ~ToolHost() = default;
    // The open breed; null without one.
    virtual EditorBreed* currentBreed() const = 0;
    virtual std::optional<int> ballAt(int x, int y, bool includeGhosted) const = 0;
    virtual std::optional<int> lineAt(int x, int y) const = 0;
    virtual int selectedBall() const = 0;
    // The ball the ball tools and the paint ball tools work on (-1: none);
    // paintSelection also enables the paint ball tools that need a ball.
    virtual void selectBall(int ball, bool paintSelection) = 0;
    virtual void log(const QString& message) = 0;
    // Applies an edit as one undoable command and refreshes the view; false
    // when it failed (the failure is reported and the breed is unchanged).
    virtual bool runEdit(std::unique_ptr<EditCommand> edit) = 0;
    // Adds a step to the newest edit, so that one mouse drag is one command.
    virtual void extendEdit(const DescriptionEdit::Change& change) = 0;
    virtual void repaintView() = 0;
    // Applies a tool's edit: its log lines go to the log, an edit that changed
    // nothing leaves no undo step, and the selections follow renumbering.
    // False when nothing was kept.
    virtual bool runToolEdit(ToolEdit edit) = 0;
    // The option controls of the ball and line tools.
    virtual ToolOptions currentToolOptions() const = 0;
    // The "Mirror" toggle: ball tools and drags go to the mirror partner too.
    virtual bool mirrorEditing() const = 0;
    // The z component of the camera's forward axis (dragging back and forward).
    virtual double cameraForwardZ() const = 0;
    // The paint ball tools' press and hover on the viewer; the window keeps
    // their preview and highlight. True when the press was taken.
    virtual bool paintToolPress(int code, const ToolPointer& at) = 0;
    virtual void paintToolHover(int code, const ToolPointer& at) = 0;
};

enum class ToolCategory { Balls = 0, Lines = 1, PaintBalls = 2 };

// One edit tool of the tool bars. The code is the tool's identity (the
// settings and the option pages know tools by it); what the tool does lives in
// its class. Tools whose edits are not built yet say so in the log when used.
class Tool {
public:
    Tool(int code, ToolCategory category, const char* objectName, QString hint, ToolOptionsArea::Page page)
        : code_(code), category_(category), objectName_(objectName), hint_(std::move(hint)), page_(page) {}
    virtual ~Tool() = default;
    Tool(const Tool&) = delete;
    Tool& operator=(const Tool&) = delete;

    int code() const { return code_; }
    ToolCategory category() const { return category_; }
    const char* objectName() const { return objectName_; }
    // The tool button's hint, which is also the tool's name.
    const QString& hint() const { return hint_; }
    ToolOptionsArea::Page optionPage() const { return page_; }

    // Whether the tool does what its button promises in this version.
    virtual bool built() const { return false; }
    // The user chose this tool.
    virtual void chosen(ToolHost& host);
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
    // What the breed model must know of this tool while it draws.
    virtual PaintToolState::Tool paintTool() const { return PaintToolState::Tool::Other; }

protected:
    void logNotBuilt(ToolHost& host) const;

private:
    int code_;
    ToolCategory category_;
    const char* objectName_;
    QString hint_;
    ToolOptionsArea::Page page_;
};

// Every tool, in tool-code order; the one place tools are registered.
const std::vector<std::unique_ptr<Tool>>& allTools();
// The tool of a code; null for a code no tool has.
Tool* toolForCode(int code);

}  // namespace furloom::app
