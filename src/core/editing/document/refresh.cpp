/*
 * Runs the refresh steps whose flags are set on a breed, from rebuild to frame.
 */
#include "editing/document/refresh.h"

#include "model/breed.h"

namespace furloom {

void runRefreshes(TBreed& breed, unsigned flags) {
    if (flags & kRefreshRebuild) breed.Reinit();
    if (flags & kRefreshScene) breed.UpdateScene();
    if (flags & kRefreshFrame) breed.UpdateFrame();
}

}  // namespace furloom
