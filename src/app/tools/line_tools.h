#pragma once
#include "tools/tool.h"

namespace furloom::app {

// A tool that works on the line clicked.
class LineTool : public Tool {
public:
    using Tool::Tool;
    bool press(ToolHost& host, const ToolPointer& at) override;

protected:
    // The tool's edit of line; the line tool logic of the core goes here,
    // run through host.runEdit so that it can be undone.
    virtual void applyToLine(ToolHost& host, int line, const ToolPointer& at);
};

}  // namespace furloom::app
