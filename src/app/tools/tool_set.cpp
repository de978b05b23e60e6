/*
 * Creates a fresh set of tools on each call and hands ownership to the caller. Ball and line tools
 * get the whole set of option pages plus the identifier of the page to show, while each paint ball
 * tool gets a reference to its own page. The pages must therefore exist before makeTools() runs.
 */
#include "tools/tool_set.h"

#include "tools/ball_tools.h"
#include "tools/line_tools.h"
#include "tools/paint_ball_tools.h"
#include "tools/tool_option_pages.h"

namespace furloom::app {

std::vector<std::unique_ptr<Tool>> makeTools(const ToolOptionPages& pages) {
    using Page = ToolOptionsArea::Page;
    std::vector<std::unique_ptr<Tool>> tools;
    // The helpers capture pages by reference and pass it on to each tool they make; the hint is
    // decoded from UTF-8 on the way.
    auto ball = [&](ToolCode code, const char* name, const char* hint, Page page) {
        tools.push_back(std::make_unique<BallTool>(code, name, QString::fromUtf8(hint), page, pages));
    };
    auto line = [&](ToolCode code, const char* name, const char* hint, Page page) {
        tools.push_back(std::make_unique<LineTool>(code, name, QString::fromUtf8(hint), page, pages));
    };
    // The order of these insertions is the order of the returned vector, so a new tool has to go
    // in at the place its button should have.
    tools.push_back(std::make_unique<MoveBallTool>(Page::MoveHints));
    ball(ToolCode::BallColour, "bBallColour", "Ball Colour", Page::Colour);
    ball(ToolCode::BallSize, "bBallSize", "Ball Size", Page::SizeChange);
    ball(ToolCode::BallTexture, "bBallTexture", "Ball Texture", Page::BallTexture);
    ball(ToolCode::OutlineFuzz, "bOutlineFuzz", "Outline Fuzziness", Page::Fuzz);
    ball(ToolCode::OutlineColour, "bOutlineColour", "Outline Colour", Page::Colour);
    ball(ToolCode::OutlineType, "bOutlineThickness", "Outline Thickness", Page::Outline);
    ball(ToolCode::DeleteBall, "bDeleteBall", "Delete Ball", Page::OmitDelete);
    line(ToolCode::LineColour, "lLineColour", "Line Colour", Page::Colour);
    line(ToolCode::LineSize, "lLineSize", "Line Size", Page::SizeChange);
    line(ToolCode::LineFuzz, "lOutlineFuzz", "Outline Fuzziness", Page::Fuzz);
    line(ToolCode::LineOutlineColour, "lOutlineColour", "Outline Colour", Page::Colour);
    line(ToolCode::DeleteLine, "lDeleteLine", "Delete Line", Page::NoPage);
    // From here on the page pointers are dereferenced, so these six members of pages must not be
    // null.
    tools.push_back(std::make_unique<SelectPaintBallTargetTool>(*pages.deselect));
    tools.push_back(std::make_unique<AddPaintBallTool>(*pages.paintBallAdd));
    tools.push_back(std::make_unique<DeletePaintBallTool>(*pages.paintBallDelete));
    tools.push_back(std::make_unique<ClearPaintBallsTool>(*pages.paintBallClear));
    tools.push_back(std::make_unique<AddTattooTool>(*pages.tattooAdd));
    tools.push_back(std::make_unique<SaveTattooTool>(*pages.tattooSave));
    return tools;
}

}  // namespace furloom::app
