#include "description/edit_distance.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace furloom {

int EditDistance(std::string_view a, std::string_view b) {
    return boundedEditDistance(a, b, std::numeric_limits<int>::max());
}

int boundedEditDistance(std::string_view a, std::string_view b, int limit) {
    if (a.empty()) return static_cast<int>(b.size());
    if (b.empty()) return static_cast<int>(a.size());
    // Two rows of the full table are enough for the final value.
    std::vector<int> prev(b.size() + 1);
    std::vector<int> cur(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) prev[j] = static_cast<int>(j);
    for (std::size_t i = 1; i <= a.size(); ++i) {
        cur[0] = static_cast<int>(i);
        int rowMin = cur[0];
        for (std::size_t j = 1; j <= b.size(); ++j) {
            int cost = a[i - 1] == b[j - 1] ? 0 : 1;
            cur[j] = std::min({prev[j] + 1, cur[j - 1] + 1, prev[j - 1] + cost});
            rowMin = std::min(rowMin, cur[j]);
        }
        // Every path to the last cell passes through this row, so its smallest
        // value bounds the result from below.
        if (rowMin >= limit) return limit;
        std::swap(prev, cur);
    }
    return prev[b.size()];
}

}  // namespace furloom
