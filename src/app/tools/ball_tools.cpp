/*
 * Turns presses and drags on balls into edits pushed through the host. A click tool selects the
 * ball under the pointer and pushes one edit built from the option pages. The move tool carries
 * its state from press through drag to release, reading the ball back from the host's selection at
 * each step.
 */
#include "tools/ball_tools.h"

#include "document/editor_breed.h"
#include "editing/tools/tool_edits.h"
#include "pages/texture_list_widgets.h"
#include "render/camera.h"
#include "tools/tool_option_pages.h"

namespace furloom::app {

void BallTool::chosen(ToolHost& host) {
    if (code() != ToolCode::BallTexture) return;
    const EditorBreed* breed = host.currentBreed();
    refreshTexturePicker(*pages_.ballTexture->list(), breed ? &breed->model() : nullptr);
}

bool BallTool::press(ToolHost& host, const ToolPointer& at) {
    const auto ball = host.ballAt(at.x, at.y, false);
    // A miss selects -1, so a click beside the balls drops the selection before the press is
    // refused.
    host.selectBall(ball ? *ball : -1, false);
    if (!ball) return false;
    applyToBalls(host, {*ball});
    return true;
}

void BallTool::applyToBalls(ToolHost& host, const std::vector<int>& balls) {
    host.pushToolEdit(ballToolEdit(code(), balls, pages_.toolOptions(), host.mirrorEditing()), 0);
}

bool MoveBallTool::press(ToolHost& host, const ToolPointer& at) {
    const auto ball = host.ballAt(at.x, at.y, false);
    host.selectBall(ball ? *ball : -1, false);
    if (!ball) return false;
    dragging_ = true;
    editStarted_ = false;
    // A fresh key for each press keeps this drag's steps apart from those of the drag before.
    mergeKey_ = host.newMergeKey();
    lastX_ = at.x;
    lastY_ = at.y;
    return true;
}

void MoveBallTool::drag(ToolHost& host, const ToolPointer& at) {
    if (!dragging_) return;
    const int ball = host.selectedBall();
    const DragKeys keys{at.modifiers.testFlag(Qt::ShiftModifier), at.modifiers.testFlag(Qt::ControlModifier),
                        at.modifiers.testFlag(Qt::AltModifier)};
    const BallMove move = dragMove(lastX_, lastY_, at.x, at.y, keys, host.camera().Forward.z);
    // The last position advances even when the step moves nothing, so a step covers just the
    // travel since the previous one: a press at x 100 with drags to 104 and 110 gives 100 to 104,
    // then 104 to 110.
    lastX_ = at.x;
    lastY_ = at.y;
    if (ball < 0 || move.isZero()) {
        host.repaintView();
        return;
    }
    if (!editStarted_) {
        // A step that changed nothing was dropped; the next one starts the command.
        editStarted_ = host.pushToolEdit(moveBallEdit(ball, move, host.mirrorEditing()), mergeKey_);
    } else {
        host.pushEdit(moveBallStep(ball, move, host.mirrorEditing()), mergeKey_);
    }
}

void MoveBallTool::release(ToolHost&) {
    dragging_ = false;
    editStarted_ = false;
}

}  // namespace furloom::app
