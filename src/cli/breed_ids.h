#pragma once
#include <map>
#include <set>
#include <vector>

namespace furloom::cli {

// The game tells breeds apart by their ID alone. For each ID that more than
// one breed carries (the keys of `shared`, with the number of breeds), the
// free IDs nearest to it, one for each breed beyond the first: free of every
// ID in use and of every other suggestion, from 1 to 65535, the nearer first
// and of two as near the lower. Shared IDs are served from the lowest up.
std::map<int, std::vector<int>> suggestFreeIds(const std::set<int>& used, const std::map<int, int>& shared);

}  // namespace furloom::cli
