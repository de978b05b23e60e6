#pragma once
#include "tools/tool.h"

namespace furloom::app {

struct ToolOptionPages;

// A line tool (colour, size, fuzz, outline colour, delete) on the line clicked.
class LineTool : public Tool {
public:
    LineTool(ToolCode code, const char* objectName, QString hint, ToolOptionsArea::Page page,
             const ToolOptionPages& pages)
        : Tool(code, ToolCategory::Lines, objectName, std::move(hint), page), pages_(pages) {}
    bool press(ToolHost& host, const ToolPointer& at) override;

private:
    const ToolOptionPages& pages_;
};

}  // namespace furloom::app
