#pragma once
#include <string>
#include <string_view>

namespace furloom {

// ASCII-only case folding, the way the game compares its names (section names,
// file names): other bytes compare as they are.
char asciiUpperChar(char c);
std::string asciiUpper(std::string_view text);
std::string asciiLower(std::string_view text);
bool equalsIgnoringCase(std::string_view a, std::string_view b);

}  // namespace furloom
