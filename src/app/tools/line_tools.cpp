/*
 * Turns a click on a line into one pushed edit for the tool's code; a click elsewhere changes
 * nothing.
 */
#include "tools/line_tools.h"

#include "editing/tools/tool_edits.h"
#include "tools/tool_option_pages.h"

namespace furloom::app {

bool LineTool::press(ToolHost& host, const ToolPointer& at) {
    const auto line = host.lineAt(at.x, at.y);
    if (!line) return false;
    host.pushToolEdit(lineToolEdit(code(), *line, pages_.toolOptions()), 0);
    return true;
}

}  // namespace furloom::app
