/*
 * Folds the 26 ASCII letters by explicit ranges, so the result does not depend on the locale and
 * bytes above 0x7F pass through unchanged.
 */
#include "common/ascii_case.h"

#include <algorithm>

namespace furloom {

namespace {

char lowerChar(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

char asciiUpperChar(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

std::string asciiUpper(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), asciiUpperChar);
    return out;
}

std::string asciiLower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), lowerChar);
    return out;
}

// Folds byte by byte without building new strings; accented letters that differ in case stay
// different.
bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (asciiUpperChar(a[i]) != asciiUpperChar(b[i])) return false;
    }
    return true;
}

}  // namespace furloom
