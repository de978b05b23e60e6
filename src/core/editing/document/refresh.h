#pragma once

namespace furloom {

class TBreed;

// What must follow an edit so that the drawn pet shows it, run in this order:
// resolve balls and lines again, refill the drawable objects, place them for
// the current frame.
enum RefreshFlag : unsigned {
    kRefreshNone = 0,
    kRefreshRebuild = 1,
    kRefreshScene = 2,
    kRefreshFrame = 4,
    kRefreshAll = kRefreshRebuild | kRefreshScene | kRefreshFrame,
};

void runRefreshes(TBreed& breed, unsigned flags);

}  // namespace furloom
