#pragma once
#include "tools/tool.h"

namespace furloom::app {

// A tool that works on the line clicked.
class LineTool : public Tool {
public:
    using Tool::Tool;
    bool built() const override { return true; }
    bool press(ToolHost& host, const ToolPointer& at) override;
};

}  // namespace furloom::app
