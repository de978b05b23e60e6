#pragma once
#include <optional>

#include "editing/tools/ball_tools.h"
#include "editing/tools/tool_result.h"

namespace furloom {

class TBreed;
class TLNZEyelidcolour;

// The eyelid colour record the picture is drawn with: the first record in use
// of the last group that has one, or null. Never makes the section.
TLNZEyelidcolour* eyelidRecordInEffect(TBreed& breed);

// What the "Eyes" page shows; an empty value leaves its picker as it is.
struct EyeColours {
    std::optional<int> Eyelid;
    std::optional<int> LeftIris;   // outline colour of the left iris ball
    std::optional<int> RightIris;
};
// The irises are read only when the resolved balls include both iris balls.
EyeColours readEyeColours(TBreed& breed);

// "Eyelid Colour:": the record in effect takes the colour; without one a new
// record goes to the active lines of "256 Eyelid Color". -1 is no colour.
ToolResult setEyelidColour(TBreed& breed, int colour);
// "Left Iris Colour:" / "Right Iris Colour:": the outline colour tool on the
// iris ball.
ToolResult setIrisColour(TBreed& breed, bool left, int colour, ApplyTo target);

}  // namespace furloom
