/*
 * Turns the ball, line, paint-ball and eye tools into undoable commands. A factory captures its
 * arguments by value and leaves the breed alone; the tool function runs when the command is
 * applied. Apart from moveBallStep the factories go through makeToolEdit, which compares the
 * numbering around the call and shares the result with the caller. What is added here is the
 * command's text and the treatment of mirror partners.
 */
#include "editing/tools/tool_edits.h"

#include <algorithm>

#include "editing/tools/eyes_page.h"
#include "editing/tools/line_tools.h"
#include "editing/tools/mirror.h"
#include "model/breed.h"

namespace furloom {

namespace {

// Serves ball and line tools alike. The codes that only break share the text after the switch;
// with no default, a compiler that checks enum switches can point out a newly added code.
const char* ballToolText(ToolCode code, const ToolOptions& options) {
    switch (code) {
        case ToolCode::BallColour: return "Change ball colour";
        case ToolCode::BallSize: return "Change ball size";
        case ToolCode::BallTexture: return "Change ball texture";
        case ToolCode::OutlineFuzz: return "Change outline fuzz";
        case ToolCode::OutlineColour: return "Change outline colour";
        case ToolCode::OutlineType: return "Change outline type";
        case ToolCode::DeleteBall: return options.OmitMode ? "Omit ball" : "Delete ball";
        case ToolCode::LineColour: return "Change line colour";
        case ToolCode::LineSize: return "Change line size";
        case ToolCode::LineFuzz: return "Change line fuzziness";
        case ToolCode::LineOutlineColour: return "Change line outline colour";
        case ToolCode::DeleteLine: return "Delete line";
        case ToolCode::MoveBall:
        case ToolCode::SelectPaintBallTarget:
        case ToolCode::AddPaintBall:
        case ToolCode::DeletePaintBall:
        case ToolCode::ClearPaintBalls:
        case ToolCode::AddTattoo:
        case ToolCode::SaveTattoo: break;
    }
    return "Move ball";
}

std::vector<int> chosenBalls(const TBreed& breed, const std::vector<int>& balls, bool mirror) {
    return mirror ? withMirrorPartners(breed, balls) : balls;
}

}  // namespace

// Omitting with mirror keeps a pair alike: the partner takes the state the
// chosen ball toggles to, rather than toggling from a state of its own.
ToolResult omitWithPartners(TBreed& breed, const std::vector<int>& balls, const ToolOptions& options) {
    // The chosen balls toggle first, because the loop below reads their new state as the one the
    // partners must reach.
    ToolResult result = applyToolToBalls(breed, ToolCode::DeleteBall, balls, options);
    for (int n : balls) {
        const std::optional<int> partner = mirrorPartner(breed, n);
        // A partner that is itself in balls has had its own toggle above and keeps the state that
        // gave it.
        if (!partner || std::find(balls.begin(), balls.end(), *partner) != balls.end()) continue;
        // The call below toggles, so a partner already in the right state must be skipped: if n
        // has just become omitted and its partner was omitted before, toggling would bring the
        // partner back.
        if (breed.IsOmitted(*partner) == breed.IsOmitted(n)) continue;
        result.add(brushdeleteball(breed, *partner, true));
    }
    return result;
}

ToolEdit ballToolEdit(ToolCode code, const std::vector<int>& balls, const ToolOptions& options, bool mirror) {
    return makeToolEdit(ballToolText(code, options), [code, balls, options, mirror](TBreed& breed) {
        // Adding the partners to the list would toggle each from its own state, so a pair with one
        // ball omitted would merely swap. Other tools can take the widened list.
        if (mirror && code == ToolCode::DeleteBall && options.OmitMode) return omitWithPartners(breed, balls, options);
        return applyToolToBalls(breed, code, chosenBalls(breed, balls, mirror), options);
    });
}

ToolEdit addBallEdit(int n, bool mirror) {
    return makeToolEdit("Add add-ball", [n, mirror](TBreed& breed) { return addBallWithPartner(breed, n, mirror); });
}

ToolEdit moveBallEdit(int n, BallMove move, bool mirror) {
    return makeToolEdit("Move ball", [n, move, mirror](TBreed& breed) { return moveBall(breed, n, move, mirror); });
}

// Bypasses makeToolEdit: the step asks for a frame refresh only and drops moveBall's result, so it
// yields no log lines or numbering.
std::unique_ptr<DescriptionEdit> moveBallStep(int n, BallMove move, bool mirror) {
    return std::make_unique<DescriptionEdit>("Move ball", kRefreshFrame,
                                             [n, move, mirror](TBreed& breed) { moveBall(breed, n, move, mirror); });
}

ToolEdit lineToolEdit(ToolCode code, int k, const ToolOptions& options) {
    return makeToolEdit(ballToolText(code, options),
                        [code, k, options](TBreed& breed) { return applyLineTool(breed, code, k, options); });
}

ToolEdit addLineEdit(int a, int b) {
    return makeToolEdit("Add line", [a, b](TBreed& breed) { return brushaddline(breed, a, b); });
}

ToolEdit placePaintBallEdit(int ball, const PaintBallOptions& options, const TVector3& direction) {
    return makeToolEdit("Place paint ball", [ball, options, direction](TBreed& breed) {
        return placePaintBall(breed, ball, options, direction);
    });
}

ToolEdit deleteFacingPaintBallEdit(int ball, const TVector3& view) {
    return makeToolEdit("Delete paint ball",
                        [ball, view](TBreed& breed) { return deleteFacingPaintBall(breed, ball, view); });
}

// The index is fixed when the command is made; ball goes along so that deletePaintBall can check
// whose spot it is.
ToolEdit deletePaintBallEdit(int ball, int runningIndex) {
    return makeToolEdit("Delete paint ball",
                        [ball, runningIndex](TBreed& breed) { return deletePaintBall(breed, ball, runningIndex); });
}

ToolEdit clearPaintBallsEdit(int ball) {
    return makeToolEdit("Clear paint balls", [ball](TBreed& breed) { return clearPaintBalls(breed, ball); });
}

ToolEdit eyelidColourEdit(int colour) {
    return makeToolEdit("Change eyelid colour", [colour](TBreed& breed) { return setEyelidColour(breed, colour); });
}

ToolEdit irisColourEdit(bool left, int colour, ApplyTo target) {
    return makeToolEdit("Change iris colour",
                        [left, colour, target](TBreed& breed) { return setIrisColour(breed, left, colour, target); });
}

}  // namespace furloom
