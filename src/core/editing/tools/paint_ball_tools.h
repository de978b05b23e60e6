#pragma once
#include <memory>
#include <optional>

#include "editing/tools/tool_result.h"
#include "render/vector3.h"

namespace furloom {

class TBreed;
class TGr3DCamera;
class TLNZPaintball;

// "Outline style:" of the paint-ball add options.
enum class PaintOutlineStyle { NoOutline, BothSides, LeftSideOnly, RightSideOnly };

// The add options page of the paint-ball tools.
struct PaintBallOptions {
    int Colour = 0;          // "Colour:", a palette index (no "no colour")
    int Size = 30;           // "Size:" 0 … 200, percent of the base ball
    int Fuzz = 0;            // "Fuzz:" 0 … 7
    bool OnTop = true;       // "Add:" "On top" (else "Underneath")
    PaintOutlineStyle Outline = PaintOutlineStyle::NoOutline;
    int OutlineSize = 1;     // "Outline size:" 1 … 8
    int OutlineColour = 0;   // "Outline colour:", a palette index
};

// The record value of a paint-ball outline: -1 none, max(1, size - 1) both
// sides, 0 left, -2 right.
int paintOutlineValue(PaintOutlineStyle style, int size);

// The unit vector from centre toward point (zero when they coincide): where
// the camera looks at a ball from (point = the eye), or where a click on its
// surface lies (point = the point under the mouse).
TVector3 directionFromCentre(const TVector3& centre, const TVector3& point);

// The direction from a drawn ball's centre to the point of its surface under
// the screen point (x, y), on the half that faces the camera; none when the
// point lies outside the ball's disc on the screen or the ball is not in
// view. A spot placed in that direction is drawn at (x, y).
std::optional<TVector3> surfaceDirectionAt(const TGr3DCamera& camera, const TVector3& centre, double radius, int x,
                                           int y);

// A spot on ball in the direction given (the preview and "Place" use the same
// record). Colours are kept within the palette: a spot never has colour -1.
std::unique_ptr<TLNZPaintball> makePaintBall(int ball, const PaintBallOptions& options, const TVector3& direction);

// "Place": the spot goes first into the active lines of "Paint Ballz" for
// "On top" and last for "Underneath". Logs "Placed a paint ball on ball n".
ToolResult placePaintBall(TBreed& breed, int ball, const PaintBallOptions& options, const TVector3& direction);

// The running index (records in use of "Paint Ballz", group by group) of the
// spot of ball whose direction is nearest to view, the unit vector from the
// ball's centre toward the eye; -1 when the ball has none. Never makes the
// section.
int pickclosestpaintball(TBreed& breed, int ball, const TVector3& view);

// The running index of the topmost spot of ball that covers the point of its
// surface in direction (a unit vector from the centre), or -1.
int paintBallAtDirection(TBreed& breed, int ball, const TVector3& direction);

// "Delete": picks the spot facing the camera again and deletes it, so that a
// highlight left over from before a change can never remove a spot of
// another ball. Logs "Deleted paint ball i of ball n" (i the running index).
ToolResult deleteFacingPaintBall(TBreed& breed, int ball, const TVector3& view);
// Deletes the spot at runningIndex when it is one of ball's (a hovered spot).
ToolResult deletePaintBall(TBreed& breed, int ball, int runningIndex);

// "Clear": every spot of ball in the records in use. Logs
// "Removed k paint balls from ball n".
ToolResult clearPaintBalls(TBreed& breed, int ball);

}  // namespace furloom
