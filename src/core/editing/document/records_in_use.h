#pragma once
#include <cstdint>
#include <limits>
#include <vector>

#include "description/section.h"

namespace furloom {

// The record of ball among the records in use of section that the resolver
// applies: the last one, since each later record overrides the earlier.
template <class Record>
Record* recordInEffect(TSection* section, int ball) {
    Record* found = nullptr;
    if (section == nullptr) return nullptr;
    for (int g = 0; g < section->GroupCount(); ++g) {
        for (const auto& line : section->GroupLines(g).Lines) {
            auto* record = dynamic_cast<Record*>(line.get());
            if (record != nullptr && record->Ball == ball) found = record;
        }
    }
    return found;
}

// The records in use of section, in order; null entries for records of
// another type.
template <class Record>
std::vector<Record*> recordsInUse(TSection* section) {
    std::vector<Record*> out;
    if (section == nullptr) return out;
    for (int g = 0; g < section->GroupCount(); ++g) {
        for (const auto& line : section->GroupLines(g).Lines) out.push_back(dynamic_cast<Record*>(line.get()));
    }
    return out;
}

// Description values are 32-bit; sums of them saturate rather than overflow.
inline int saturatedSum(std::int64_t a, std::int64_t b) {
    const std::int64_t s = a + b;
    if (s > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (s < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(s);
}

}  // namespace furloom
