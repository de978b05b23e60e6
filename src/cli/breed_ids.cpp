/*
 * Searches outwards from each shared ID, one distance at a time, and records each pick in taken at
 * once, so that no later ID is offered it.
 */
#include "breed_ids.h"

namespace furloom::cli {

namespace {

constexpr int kLowestId = 1;
constexpr int kHighestId = 65535;

}  // namespace

std::map<int, std::vector<int>> suggestFreeIds(const std::set<int>& used, const std::map<int, int>& shared) {
    std::set<int> taken = used;
    std::map<int, std::vector<int>> suggestions;
    for (const auto& [id, breeds] : shared) {
        std::vector<int>& free = suggestions[id];
        // With ID 5 on 3 breeds and only 4 and 5 in use, distance 1 gives 6 and distance 2 gives
        // 3; that makes breeds - 1 = 2, so 7 is left.
        for (int distance = 1; static_cast<int>(free.size()) < breeds - 1; ++distance) {
            const int below = id - distance, above = id + distance;
            if (below < kLowestId && above > kHighestId) break;  // every ID is taken
            for (const int candidate : {below, above}) {
                if (candidate < kLowestId || candidate > kHighestId || taken.count(candidate) != 0) continue;
                if (static_cast<int>(free.size()) == breeds - 1) break;
                free.push_back(candidate);
                taken.insert(candidate);
            }
        }
    }
    return suggestions;
}

}  // namespace furloom::cli
