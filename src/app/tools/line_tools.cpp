#include "tools/line_tools.h"

#include "editing/tools/tool_edits.h"

namespace furloom::app {

bool LineTool::press(ToolHost& host, const ToolPointer& at) {
    const auto line = host.lineAt(at.x, at.y);
    if (!line) return false;
    host.runToolEdit(lineToolEdit(static_cast<ToolCode>(code()), *line, host.currentToolOptions()));
    return true;
}

}  // namespace furloom::app
