/*
 * Builds the undoable command that sets both default scales, clamping before the lambda captures
 * them: 5 and 900 are written as 10 and 800.
 */
#include "editing/tools/scales_edit.h"

#include <algorithm>

#include "model/breed.h"

namespace furloom {

std::unique_ptr<DescriptionEdit> changeScales(int height, int fatness) {
    height = std::clamp(height, kMinScale, kMaxScale);
    fatness = std::clamp(fatness, kMinScale, kMaxScale);
    return std::make_unique<DescriptionEdit>("Change scales", kRefreshAll, [height, fatness](TBreed& breed) {
        breed.SetDefaultScales(height, fatness);
    });
}

}  // namespace furloom
