#pragma once
#include "tools/tool.h"

namespace furloom::app {

// "Select ball to edit": the press chooses the ball whose paint balls the
// other tools of the bar edit (ghosted balls count).
class SelectPaintBallTargetTool : public Tool {
public:
    using Tool::Tool;
    bool built() const override { return true; }
    void chosen(ToolHost&) override {}
    bool press(ToolHost& host, const ToolPointer& at) override;
};

// The paint ball and tattoo tools work through the buttons of their option
// pages on the selected ball; "Add a paint ball" also places a spot where the
// selected ball is clicked, and "Delete a paint ball" deletes the spot under
// the mouse. Other presses are the camera's.
class PaintBallTool : public Tool {
public:
    PaintBallTool(int code, const char* objectName, QString hint, ToolOptionsArea::Page page,
                  PaintToolState::Tool paintTool = PaintToolState::Tool::Other)
        : Tool(code, ToolCategory::PaintBalls, objectName, std::move(hint), page), paintTool_(paintTool) {}
    bool built() const override { return true; }
    void left(ToolHost& host) override;
    bool press(ToolHost& host, const ToolPointer& at) override { return host.paintToolPress(code(), at); }
    void hover(ToolHost& host, const ToolPointer& at) override { host.paintToolHover(code(), at); }
    PaintToolState::Tool paintTool() const override { return paintTool_; }

private:
    PaintToolState::Tool paintTool_;
};

// "Delete a paint ball" highlights the spot it would delete; leaving it
// takes the highlight away.
class DeletePaintBallTool : public PaintBallTool {
public:
    using PaintBallTool::PaintBallTool;
    void left(ToolHost& host) override;
};

}  // namespace furloom::app
