/*
 * Supplies the defaults for objects that are not picked, prepared or replayed, and removal from a
 * scene.
 */
#include "render/scene.h"

#include <algorithm>

namespace furloom {

bool TGr3DObject::HitTest(const TGr3DRenderInfo&, int, int) const { return false; }

void TGr3DObject::Prepare(const TGr3DRenderInfo&, int, int) {}

bool TGr3DObject::KeepDrawingInputs() { return false; }

void TGr3Dscene::Remove(const TGr3DObject* object) {
    // Compares addresses; null matches nothing, as Add stores no null.
    auto it = std::find_if(items_.begin(), items_.end(), [object](const auto& p) { return p.get() == object; });
    if (it != items_.end()) items_.erase(it);
}

}  // namespace furloom
