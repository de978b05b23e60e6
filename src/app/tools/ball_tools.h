#pragma once
#include "tools/tool.h"

namespace furloom::app {

// A tool that works on the ball clicked: the press selects the ball, then
// applyToBall runs the tool's edit on it (and on its mirror partner while
// mirror editing is on).
class BallTool : public Tool {
public:
    using Tool::Tool;
    bool built() const override { return true; }
    bool press(ToolHost& host, const ToolPointer& at) override;

protected:
    virtual void applyToBall(ToolHost& host, int ball, const ToolPointer& at);
};

// "Move Ball": the press selects the ball, the drag moves it. One drag is one
// edit: its first step that moves anything becomes the command, the later
// steps extend it.
class MoveBallTool : public BallTool {
public:
    using BallTool::BallTool;
    void drag(ToolHost& host, const ToolPointer& at) override;
    void release(ToolHost& host) override;

protected:
    void applyToBall(ToolHost& host, int ball, const ToolPointer& at) override;

private:
    bool dragging_ = false;
    bool editStarted_ = false;
    int lastX_ = 0;
    int lastY_ = 0;
};

}  // namespace furloom::app
