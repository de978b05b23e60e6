#pragma once
#include <vector>

#include "tools/tool.h"

namespace furloom::app {

struct ToolOptionPages;

// A ball tool (colour, size, texture, fuzz, outline colour and type, delete):
// the press selects the ball clicked and changes it (and its mirror partner
// while mirror editing is on) as the option pages say.
class BallTool : public Tool {
public:
    BallTool(ToolCode code, const char* objectName, QString hint, ToolOptionsArea::Page page,
             const ToolOptionPages& pages)
        : Tool(code, ToolCategory::Balls, objectName, std::move(hint), page), pages_(pages) {}
    // The texture tool's list shows the breed's textures as they are now.
    void chosen(ToolHost& host) override;
    bool press(ToolHost& host, const ToolPointer& at) override;
    void applyToBalls(ToolHost& host, const std::vector<int>& balls) override;

private:
    const ToolOptionPages& pages_;
};

// "Move Ball": the press selects the ball, the drag moves it. One drag is one
// edit: its first step that moves anything becomes the command, the later
// steps merge into it.
class MoveBallTool : public Tool {
public:
    explicit MoveBallTool(ToolOptionsArea::Page page)
        : Tool(ToolCode::MoveBall, ToolCategory::Balls, "bMoveBall", QStringLiteral("Move Ball"), page) {}
    bool press(ToolHost& host, const ToolPointer& at) override;
    void drag(ToolHost& host, const ToolPointer& at) override;
    void release(ToolHost& host) override;

private:
    bool dragging_ = false;
    bool editStarted_ = false;
    int mergeKey_ = 0;
    int lastX_ = 0;
    int lastY_ = 0;
};

}  // namespace furloom::app
