/*
 * Builds one table of editing tools and finds its entries by numeric code. The first request for
 * the table runs makeTools(), which creates the ball, line and paint ball tools; later requests
 * and toolForCode() read the same objects, so anything a tool remembers is common to every caller.
 * Tool::chosen() does no editing: it writes a line to the host's log when a paint ball tool
 * reports that it isn't built.
 */
#include "tools/ball_tools.h"
#include "tools/line_tools.h"
#include "tools/paint_ball_tools.h"

namespace furloom::app {

// Tools of the other categories stay silent here even when built() is false, because both
// conditions must hold before anything is logged.
void Tool::chosen(ToolHost& host) {
    if (!built() && category_ == ToolCategory::PaintBalls) logNotBuilt(host);
}

void Tool::logNotBuilt(ToolHost& host) const {
    host.log(QStringLiteral("The tool \"%1\" is not available in this version of the editor yet.").arg(hint_));
}

namespace {

using Page = ToolOptionsArea::Page;
using PaintTool = PaintToolState::Tool;

// The codes run from 0 to 18 in the order of insertion. Each must stay unique, because
// toolForCode() stops at the first match and a second tool with the same code could not be
// reached.
std::vector<std::unique_ptr<Tool>> makeTools() {
    std::vector<std::unique_ptr<Tool>> tools;
    // This helper and the next fix the class and category, so a row below gives just code, name,
    // hint and page.
    auto ball = [&](int code, const char* name, const char* hint, Page page) {
        tools.push_back(std::make_unique<BallTool>(code, ToolCategory::Balls, name, QString::fromUtf8(hint), page));
    };
    auto line = [&](int code, const char* name, const char* hint, Page page) {
        tools.push_back(std::make_unique<LineTool>(code, ToolCategory::Lines, name, QString::fromUtf8(hint), page));
    };
    tools.push_back(std::make_unique<MoveBallTool>(0, ToolCategory::Balls, "bMoveBall", QStringLiteral("Move Ball"),
                                                   Page::MoveHints));
    ball(1, "bBallColour", "Ball Colour", Page::Colour);
    ball(2, "bBallSize", "Ball Size", Page::SizeChange);
    ball(3, "bBallTexture", "Ball Texture", Page::BallTexture);
    ball(4, "bOutlineFuzz", "Outline Fuzziness", Page::Fuzz);
    ball(5, "bOutlineColour", "Outline Colour", Page::Colour);
    ball(6, "bOutlineThickness", "Outline Thickness", Page::Outline);
    ball(7, "bDeleteBall", "Delete Ball", Page::OmitDelete);
    line(8, "lLineColour", "Line Colour", Page::Colour);
    line(9, "lLineSize", "Line Size", Page::SizeChange);
    line(10, "lOutlineFuzz", "Outline Fuzziness", Page::Fuzz);
    line(11, "lOutlineColour", "Outline Colour", Page::Colour);
    line(12, "lDeleteLine", "Delete Line", Page::NoPage);
    tools.push_back(std::make_unique<SelectPaintBallTargetTool>(13, ToolCategory::PaintBalls, "bPaintBallSelect",
                                                                QStringLiteral("Select ball to edit"), Page::Deselect));
    // The rows that add a paint ball or a tattoo also pass a PaintTool value; the rows that clear
    // and save leave that argument out.
    tools.push_back(std::make_unique<PaintBallTool>(14, "bPaintBallAdd", QStringLiteral("Add a paint ball"),
                                                    Page::PaintBallAdd, PaintTool::AddPaintBall));
    tools.push_back(std::make_unique<DeletePaintBallTool>(15, "bPaintBallDelete", QStringLiteral("Delete a paint ball"),
                                                          Page::PaintBallDelete));
    tools.push_back(std::make_unique<PaintBallTool>(16, "bPaintBallClear", QStringLiteral("Remove all paintballs"),
                                                    Page::PaintBallClear));
    tools.push_back(std::make_unique<PaintBallTool>(17, "bTattooAdd", QStringLiteral("Add tattoo to ball"),
                                                    Page::TattooAdd, PaintTool::AddTattoo));
    tools.push_back(std::make_unique<PaintBallTool>(18, "bTattooSave", QStringLiteral("Save this ball as a tattoo"),
                                                    Page::TattooSave));
    return tools;
}

}  // namespace

const std::vector<std::unique_ptr<Tool>>& allTools() {
    // A function-local static is built once, on the first call, even if several threads arrive
    // together, and lives until the program ends. Pointers into it therefore stay valid between
    // calls.
    static const std::vector<std::unique_ptr<Tool>> tools = makeTools();
    return tools;
}

// The table keeps ownership, so the caller must not delete the result. A code outside the table,
// such as -1 or 19, gives null.
Tool* toolForCode(int code) {
    for (const auto& tool : allTools()) {
        if (tool->code() == code) return tool.get();
    }
    return nullptr;
}

}  // namespace furloom::app
