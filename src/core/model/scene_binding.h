#pragma once
#include "model/resolve.h"
#include "render/bitmap32.h"
#include "render/fur_ball.h"
#include "render/fur_line.h"
#include "render/scene.h"

namespace furloom {

// A cached ball of the editor's kind: it carries the fur ball drawn for it,
// which leaves the scene (and is freed) with it.
class TGLCachedBall : public TCachedBall {
public:
    ~TGLCachedBall() override;
    // Puts a new fur ball for this entry into scene.
    TGr3DFurBall& link(TGr3Dscene& scene);

    TGr3DFurBall* SceneBall = nullptr;

private:
    TGr3Dscene* scene_ = nullptr;
};

// A cached line of the editor's kind, carrying its fur line.
class TGLCachedLine : public TCachedLine {
public:
    ~TGLCachedLine() override;
    TGr3DFurLine& link(TGr3Dscene& scene);

    TGr3DFurLine* SceneLine = nullptr;

private:
    TGr3Dscene* scene_ = nullptr;
};

}  // namespace furloom
