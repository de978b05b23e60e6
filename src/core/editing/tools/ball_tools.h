#pragma once
#include <optional>
#include <string>
#include <vector>

#include "editing/tools/tool_result.h"

namespace furloom {

class TBreed;

// Which records the colour, outline colour, fuzz and size tools write when a
// ball has no override record yet ("Apply changes to").
enum class ApplyTo { BaseData, Overrides };

// The entries of "Outline style:"; Unchosen when no entry is chosen.
enum class BallOutlineStyle { Unchosen, NoOutline, BothSides, LeftSideOnly, RightSideOnly, DrawAsNose };

// The record value of an outline style with the thickness 1 … 8: -1 none,
// max(thickness - 1, 1) both sides, 0 left, -2 right, -3 nose (-1 unchosen).
int outlineValue(BallOutlineStyle style, int thickness);

// The tool codes: the ball, line and paint ball tool bars, in button order.
enum class ToolCode {
    MoveBall = 0,
    BallColour = 1,
    BallSize = 2,
    BallTexture = 3,
    OutlineFuzz = 4,
    OutlineColour = 5,
    OutlineType = 6,
    DeleteBall = 7,
    LineColour = 8,
    LineSize = 9,
    LineFuzz = 10,
    LineOutlineColour = 11,
    DeleteLine = 12,
    // The paint ball and tattoo tools, which work on the ball chosen with the first.
    SelectPaintBallTarget = 13,
    AddPaintBall = 14,
    DeletePaintBall = 15,
    ClearPaintBalls = 16,
    AddTattoo = 17,
    SaveTattoo = 18,
};

// The option controls the ball and line tools read.
struct ToolOptions {
    int Colour = 0;                  // "Color to paint:", -1 for no colour
    bool IncreaseSize = true;        // "Increase size by..." (else "Decrease size by...")
    int SizeChange = 5;              // 1 … 1000
    int Texture = -1;                // "Texture:" entry, -1 while none is chosen
    int Fuzz = 2;                    // "Fuzziness:" 0 … 10
    BallOutlineStyle OutlineStyle = BallOutlineStyle::Unchosen;
    int Thickness = 1;               // "Set thickness to:" 1 … 8
    bool OmitMode = true;            // "Omit/Unomit ball" (else "Delete ball (Where possible)")
    ApplyTo Target = ApplyTo::Overrides;

    int signedSizeChange() const { return IncreaseSize ? SizeChange : -SizeChange; }
};

// Number of balls the description makes: base balls and add balls in use.
int ballTotal(const TBreed& breed);

// The ball's size before the fatness scale, from its own records: what a new
// add ball or size override must hold to draw the ball's size.
std::optional<int> unscaledBallSize(const TBreed& breed, int n);

// Brush operations: each changes the records of ball n, and says what it did.
// A ball the description does not make is left alone with no log line.
ToolResult brushballcolour(TBreed& breed, int n, int colour, ApplyTo target);
ToolResult brushoutlinecolour(TBreed& breed, int n, int colour, ApplyTo target);
ToolResult brushoutlinefuzz(TBreed& breed, int n, int fuzz, ApplyTo target);
ToolResult brushballsize(TBreed& breed, int n, int delta, ApplyTo target);
ToolResult brushballtexture(TBreed& breed, int n, int texture);
ToolResult brushoutlinetype(TBreed& breed, int n, BallOutlineStyle style, int thickness);
ToolResult brushdeleteball(TBreed& breed, int n, bool omitMode);
// Adds the offsets to the ball's Move record (made when missing) or, for an
// add ball, to its own offset; an offset of nothing writes nothing.
ToolResult brushballmove(TBreed& breed, int n, int dx, int dy, int dz);
// "Add add-ball": a copy of ball n hanging on it, pushed away from the
// vertical axis. It needs the resolved balls (breed.BallCache) to be current.
ToolResult brushaddball(TBreed& breed, int n);

// The ball tool of code on one ball (MoveBall and line codes: nothing).
ToolResult applyBallTool(TBreed& breed, ToolCode code, int n, const ToolOptions& options);

// "Apply tool to balls" (and one click): the numbers are turned into the
// records they name first; then the tool goes to each ball that still exists,
// the highest number first, so a deletion taking dependants with it or an
// added ball never makes a later step hit a ball that was not chosen.
ToolResult applyToolToBalls(TBreed& breed, ToolCode code, const std::vector<int>& balls, const ToolOptions& options);
// The same for "Add add-ball" on several balls (the ball and its mirror partner).
ToolResult addBalls(TBreed& breed, const std::vector<int>& balls);
// "Add add-ball" on ball n; with mirror also on its partner, at exactly the
// mirrored offset (x negated).
ToolResult addBallWithPartner(TBreed& breed, int n, bool mirror);

// One step of dragging a ball with "Move Ball": Shift moves it vertically,
// else Ctrl left and right, else Alt back and forward; no key moves nothing.
// forwardZ is the z component of the camera's forward axis.
struct BallMove {
    int dx = 0, dy = 0, dz = 0;
    bool isZero() const { return dx == 0 && dy == 0 && dz == 0; }
};
struct DragKeys {
    bool Shift = false, Ctrl = false, Alt = false;
};
BallMove dragMove(int lastX, int lastY, int x, int y, DragKeys keys, double forwardZ);

// Moves ball n and, with mirror, its partner the mirrored way (x negated).
ToolResult moveBall(TBreed& breed, int n, BallMove move, bool mirror);

}  // namespace furloom
