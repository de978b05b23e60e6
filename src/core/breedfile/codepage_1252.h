#pragma once
#include <string>
#include <string_view>

namespace furloom {

// The 8-bit code page of the game's Western systems. Text inside breed files
// (descriptions, sprite names, converted string tables) is in this code page.

// Every byte maps to one UTF-16 code unit; the five bytes the code page leaves
// undefined map to the C1 control of the same value, as the platform does.
std::u16string cp1252ToUtf16(std::string_view text);

// Code units with no Windows-1252 byte become '?'.
std::string utf16ToCp1252(std::u16string_view text);

// For showing stored text on a UTF-8 terminal or in a UTF-8 file.
std::string cp1252ToUtf8(std::string_view text);
// Unpaired surrogates become U+FFFD.
std::string utf16ToUtf8(std::u16string_view text);
// Invalid UTF-8 bytes become U+FFFD.
std::u16string utf8ToUtf16(std::string_view text);

}  // namespace furloom
