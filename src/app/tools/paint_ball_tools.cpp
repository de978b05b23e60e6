#include "tools/paint_ball_tools.h"

#include "editing/document/refresh.h"
#include "editor_breed.h"

namespace furloom::app {

bool SelectPaintBallTargetTool::press(ToolHost& host, const ToolPointer& at) {
    const auto ball = host.ballAt(at.x, at.y, true);
    if (!ball) return false;
    host.selectBall(*ball, true);
    if (EditorBreed* breed = host.currentBreed()) breed->refresh(kRefreshScene);
    host.repaintView();
    return true;
}

void PaintBallTool::left(ToolHost& host) {
    // The trial spots of the adding tools go with the tool.
    if (paintTool() == PaintToolState::Tool::Other) return;
    if (EditorBreed* breed = host.currentBreed()) breed->refresh(kRefreshScene);
}

void DeletePaintBallTool::left(ToolHost& host) {
    if (EditorBreed* breed = host.currentBreed()) {
        breed->setSelectedPaintBall(-1);
        breed->refresh(kRefreshScene);
    }
}

}  // namespace furloom::app
