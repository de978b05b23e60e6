#pragma once
#include <cstdint>
#include <vector>

#include "render/bitmap32.h"

namespace furloom {

// What one object's drawing did to the pixels of a band, in the order it did
// it, each step on one row and within the clip: runs set to values that do
// not depend on what was there (fills, texture runs, single pixels), and
// runs blended with a colour. A RasterRecord is made from it.
class StepLog {
public:
    struct Step {
        std::int32_t y, x1, x2;
        TColor32 colour;  // the blended colour; unused for runs that are set
        bool blend;
    };

    void clear() { steps_.clear(); }
    void set(std::int64_t y, std::int64_t x1, std::int64_t x2) {
        steps_.push_back(Step{static_cast<std::int32_t>(y), static_cast<std::int32_t>(x1), static_cast<std::int32_t>(x2), 0, false});
    }
    void blend(std::int64_t y, std::int64_t x1, std::int64_t x2, TColor32 c) {
        steps_.push_back(Step{static_cast<std::int32_t>(y), static_cast<std::int32_t>(x1), static_cast<std::int32_t>(x2), c, true});
    }
    const std::vector<Step>& steps() const { return steps_; }

    // Room for sorting the steps by row, reused from object to object.
    std::vector<std::int32_t> rowStarts;
    std::vector<std::int32_t> order;
    std::vector<std::pair<std::int32_t, std::int32_t>> spans;

private:
    std::vector<Step> steps_;
};

}  // namespace furloom
