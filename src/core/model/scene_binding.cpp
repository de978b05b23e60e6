/*
 * Ties cache entries to their drawn objects: link adds a fur ball or line to a scene and remembers
 * both, and the destructor removes it, so the scene must outlive the entry.
 */
#include "model/scene_binding.h"

namespace furloom {

TGLCachedBall::~TGLCachedBall() {
    if (scene_ != nullptr && SceneBall != nullptr) scene_->Remove(SceneBall);
}

TGr3DFurBall& TGLCachedBall::link(TGr3Dscene& scene) {
    scene_ = &scene;
    SceneBall = scene.Add(std::make_unique<TGr3DFurBall>());
    return *SceneBall;
}

TGLCachedLine::~TGLCachedLine() {
    if (scene_ != nullptr && SceneLine != nullptr) scene_->Remove(SceneLine);
}

TGr3DFurLine& TGLCachedLine::link(TGr3Dscene& scene) {
    scene_ = &scene;
    SceneLine = scene.Add(std::make_unique<TGr3DFurLine>());
    return *SceneLine;
}

}  // namespace furloom
