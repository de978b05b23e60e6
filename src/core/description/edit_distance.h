#pragma once
#include <string_view>

namespace furloom {

// Levenshtein distance, byte-wise and case-sensitive: the number of single
// character insertions, deletions and substitutions that turn a into b.
int EditDistance(std::string_view a, std::string_view b);
// The same distance when it is below limit; otherwise some value of at least
// limit, found without finishing the table when it is clear early.
int boundedEditDistance(std::string_view a, std::string_view b, int limit);

}  // namespace furloom
