#pragma once
#include <vector>

#include "editing/tools/ball_tools.h"
#include "editing/tools/paint_ball_tools.h"
#include "editing/tools/tool_result.h"

namespace furloom {

// The ball, line and paint-ball tools as undoable commands. Each factory
// returns the command and a result that its first redo fills. The window
// pushes the command (which applies it), writes Result->Log to the log, and
// when Result->Changed is false undoes it at once and drops it (the log still
// tells why nothing happened). Ball numbers and the selected paint ball follow
// Result->Numbering.

// A ball tool (codes 1 … 7) on the balls: one click ({n}) or "Apply tool to
// balls" (the selected rows), with mirror the partners too.
ToolEdit ballToolEdit(ToolCode code, const std::vector<int>& balls, const ToolOptions& options, bool mirror);
// "Add add-ball" on ball n (and its partner with mirror).
ToolEdit addBallEdit(int n, bool mirror);
// The first step of dragging ball n; each step after it is an edit of its own
// (moveBallStep) that merges into this one (DescriptionEdit::mergeWith). A
// move of nothing makes a command that changes nothing, which the window
// drops (and it starts the command at the next step).
ToolEdit moveBallEdit(int n, BallMove move, bool mirror);
// One later step of the drag.
std::unique_ptr<DescriptionEdit> moveBallStep(int n, BallMove move, bool mirror);

// A line tool (codes 8 … 12) on line k.
ToolEdit lineToolEdit(ToolCode code, int k, const ToolOptions& options);
// "Connect line": a line from ball a to ball b.
ToolEdit addLineEdit(int a, int b);

// "Place" on ball in direction (see directionFromCentre).
ToolEdit placePaintBallEdit(int ball, const PaintBallOptions& options, const TVector3& direction);
// "Delete": the spot of ball facing view at the moment the command runs.
ToolEdit deleteFacingPaintBallEdit(int ball, const TVector3& view);
// A click on a hovered spot: the spot at runningIndex if it is ball's.
ToolEdit deletePaintBallEdit(int ball, int runningIndex);
// "Clear", after the user said Yes.
ToolEdit clearPaintBallsEdit(int ball);

// The "Eyes" page pickers.
ToolEdit eyelidColourEdit(int colour);
ToolEdit irisColourEdit(bool left, int colour, ApplyTo target);

}  // namespace furloom
