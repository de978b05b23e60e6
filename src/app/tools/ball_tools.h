#pragma once
#include "tools/tool.h"

namespace furloom::app {

// A tool that works on the ball clicked: the press selects the ball, then
// applyToBall runs the tool's edit on it.
class BallTool : public Tool {
public:
    using Tool::Tool;
    bool press(ToolHost& host, const ToolPointer& at) override;

protected:
    // The tool's edit of ball; the ball tool logic of the core goes here,
    // run through host.runEdit so that it can be undone.
    virtual void applyToBall(ToolHost& host, int ball, const ToolPointer& at);
};

// "Move Ball": the press selects the ball, the drag moves it (one drag is
// one edit, extended through host.extendEdit).
class MoveBallTool : public BallTool {
public:
    using BallTool::BallTool;
    void drag(ToolHost& host, const ToolPointer& at) override;
    void release(ToolHost& host) override;

protected:
    void applyToBall(ToolHost& host, int ball, const ToolPointer& at) override;

private:
    bool dragging_ = false;
};

}  // namespace furloom::app
