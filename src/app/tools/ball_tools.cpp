#include "tools/ball_tools.h"

#include "editing/tools/tool_edits.h"

namespace furloom::app {

bool BallTool::press(ToolHost& host, const ToolPointer& at) {
    const auto ball = host.ballAt(at.x, at.y, false);
    host.selectBall(ball ? *ball : -1, false);
    if (!ball) return false;
    applyToBall(host, *ball, at);
    return true;
}

void BallTool::applyToBall(ToolHost& host, int ball, const ToolPointer&) {
    host.runToolEdit(ballToolEdit(static_cast<ToolCode>(code()), {ball}, host.currentToolOptions(), host.mirrorEditing()));
}

void MoveBallTool::applyToBall(ToolHost&, int, const ToolPointer& at) {
    dragging_ = true;
    editStarted_ = false;
    lastX_ = at.x;
    lastY_ = at.y;
}

void MoveBallTool::drag(ToolHost& host, const ToolPointer& at) {
    if (!dragging_) return;
    const int ball = host.selectedBall();
    const DragKeys keys{at.modifiers.testFlag(Qt::ShiftModifier), at.modifiers.testFlag(Qt::ControlModifier),
                        at.modifiers.testFlag(Qt::AltModifier)};
    const BallMove move = dragMove(lastX_, lastY_, at.x, at.y, keys, host.cameraForwardZ());
    lastX_ = at.x;
    lastY_ = at.y;
    if (ball < 0 || move.isZero()) {
        host.repaintView();
        return;
    }
    if (!editStarted_) {
        // A step that changed nothing was dropped; the next one starts the command.
        editStarted_ = host.runToolEdit(moveBallEdit(ball, move, host.mirrorEditing()));
    } else {
        host.extendEdit(moveBallStep(ball, move, host.mirrorEditing()));
    }
}

void MoveBallTool::release(ToolHost&) {
    dragging_ = false;
    editStarted_ = false;
}

}  // namespace furloom::app
