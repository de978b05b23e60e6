#include "tools/line_tools.h"

namespace furloom::app {

bool LineTool::press(ToolHost& host, const ToolPointer& at) {
    const auto line = host.lineAt(at.x, at.y);
    if (!line) return false;
    applyToLine(host, *line, at);
    return true;
}

void LineTool::applyToLine(ToolHost& host, int, const ToolPointer&) { logNotBuilt(host); }

}  // namespace furloom::app
