#pragma once
#include <optional>
#include <utility>

#include "render/vector3.h"
#include "tools/tool.h"

namespace furloom::app {

class ButtonPage;
class PaintBallAddPage;
class TattooAddPage;

// The paint ball and tattoo tools work on the ball chosen with "Select ball
// to edit", mostly through the buttons of their option pages.

// "Select ball to edit": the press chooses the ball (ghosted balls count);
// "Deselect" lets it go.
class SelectPaintBallTargetTool : public Tool {
public:
    explicit SelectPaintBallTargetTool(ButtonPage& deselect);
    void attach(ToolHost& host) override;
    bool press(ToolHost& host, const ToolPointer& at) override;

private:
    ButtonPage& deselect_;
};

// "Add a paint ball": shows the spot it would place facing the camera; a
// click on the ball places one where it was clicked, "Place" one facing the
// camera.
class AddPaintBallTool : public Tool {
public:
    explicit AddPaintBallTool(PaintBallAddPage& page);
    void attach(ToolHost& host) override;
    void chosen(ToolHost& host) override { preview(host); }
    void left(ToolHost& host) override;
    bool press(ToolHost& host, const ToolPointer& at) override;
    void cameraMoved(ToolHost& host) override { preview(host); }
    PaintToolState::Tool paintTool() const override { return PaintToolState::Tool::AddPaintBall; }

private:
    void preview(ToolHost& host);
    void placeFacing(ToolHost& host);

    PaintBallAddPage& page_;
};

// "Delete a paint ball": highlights the spot it would delete (the one under
// the mouse, else the one facing the camera); a click deletes the hovered
// spot, "Delete" the highlighted one.
class DeletePaintBallTool : public Tool {
public:
    explicit DeletePaintBallTool(ButtonPage& page);
    void attach(ToolHost& host) override;
    void chosen(ToolHost& host) override { highlightFacing(host); }
    void left(ToolHost& host) override;
    bool press(ToolHost& host, const ToolPointer& at) override;
    void hover(ToolHost& host, const ToolPointer& at) override;
    void cameraMoved(ToolHost& host) override { highlightFacing(host); }

private:
    void highlightFacing(ToolHost& host);
    void deleteHighlighted(ToolHost& host);

    ButtonPage& page_;
};

// "Remove all paintballs": "Clear", after a question.
class ClearPaintBallsTool : public Tool {
public:
    explicit ClearPaintBallsTool(ButtonPage& page);
    void attach(ToolHost& host) override;

private:
    ButtonPage& page_;
};

// "Add tattoo to ball": shows the picked tattoo on the ball as its page sets
// it; "Place" places it as one command.
class AddTattooTool : public Tool {
public:
    explicit AddTattooTool(TattooAddPage& page);
    void attach(ToolHost& host) override;
    void chosen(ToolHost& host) override { preview(host); }
    void left(ToolHost& host) override;
    PaintToolState::Tool paintTool() const override { return PaintToolState::Tool::AddTattoo; }

private:
    void preview(ToolHost& host);
    void place(ToolHost& host);

    TattooAddPage& page_;
};

// "Save this ball as a tattoo": "Save" writes the ball's spots to a tattoo file.
class SaveTattooTool : public Tool {
public:
    explicit SaveTattooTool(ButtonPage& page);
    void attach(ToolHost& host) override;

private:
    ButtonPage& page_;
};

// Where the selected ball is drawn (centre and radius); none without one.
std::optional<std::pair<TVector3, double>> selectedBallCentre(const ToolHost& host);

}  // namespace furloom::app
