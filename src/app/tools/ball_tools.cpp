#include "tools/ball_tools.h"

namespace furloom::app {

bool BallTool::press(ToolHost& host, const ToolPointer& at) {
    const auto ball = host.ballAt(at.x, at.y, false);
    host.selectBall(ball ? *ball : -1, false);
    if (!ball) return false;
    applyToBall(host, *ball, at);
    return true;
}

void BallTool::applyToBall(ToolHost& host, int, const ToolPointer&) { logNotBuilt(host); }

void MoveBallTool::applyToBall(ToolHost& host, int, const ToolPointer&) {
    // The first step of the move becomes the edit that the drag extends.
    logNotBuilt(host);
    dragging_ = true;
}

void MoveBallTool::drag(ToolHost& host, const ToolPointer&) {
    if (!dragging_) return;
    host.repaintView();
}

void MoveBallTool::release(ToolHost&) { dragging_ = false; }

}  // namespace furloom::app
