/*
 * Converts text between Windows-1252, UTF-16 and UTF-8, with UTF-16 as the form in the middle:
 * Windows-1252 reaches UTF-8 by way of it. Input that has no equivalent is replaced rather than
 * reported, by '?' on the way to Windows-1252 and by U+FFFD between the Unicode forms, so callers
 * get a result even from damaged text.
 */
#include "breedfile/codepage_1252.h"

#include <array>
#include <cstdint>

namespace furloom {

namespace {

// 0x80..0x9F, the only range where Windows-1252 differs from Latin-1.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  //
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  //
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  //
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Outside the table the byte is its own code unit: 0xE9 gives U+00E9, while 0x80 gives U+20AC.
char16_t byteToUnit(unsigned char b) {
    if (b >= 0x80 && b <= 0x9F) return kHighControls[b - 0x80];
    return static_cast<char16_t>(b);
}

// Returns -1 when the code unit has no byte.
int unitToByte(char16_t u) {
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return static_cast<int>(u);
    // The search finds the table's index, so U+20AC at index 0 gives 0x80. The undefined bytes
    // stand in the table as themselves and therefore survive a round trip. U+0080 is not in it and
    // gives -1.
    for (std::size_t i = 0; i < kHighControls.size(); ++i) {
        if (kHighControls[i] == u) return static_cast<int>(0x80 + i);
    }
    return -1;
}

// Expects a valid code point; surrogates and values above 0x10FFFF must be filtered out by the
// caller. U+20AC takes the three-byte branch and becomes E2 82 AC.
void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

}  // namespace

std::u16string cp1252ToUtf16(std::string_view text) {
    std::u16string out;
    out.reserve(text.size());
    for (char c : text) out.push_back(byteToUnit(static_cast<unsigned char>(c)));
    return out;
}

std::string utf16ToCp1252(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char16_t u : text) {
        // Units are converted one at a time, so a surrogate pair becomes two question marks.
        const int b = unitToByte(u);
        out.push_back(b < 0 ? '?' : static_cast<char>(b));
    }
    return out;
}

std::string cp1252ToUtf8(std::string_view text) {
    return utf16ToUtf8(cp1252ToUtf16(text));
}

std::string utf16ToUtf8(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t u = text[i];
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            // Each half carries ten bits: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 =
            // 0x1F600.
            const char32_t c = 0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) +
                               (static_cast<char32_t>(text[i + 1]) - 0xDC00);
            appendUtf8(out, c);
            ++i;
        } else if (u >= 0xD800 && u <= 0xDFFF) {
            appendUtf8(out, 0xFFFD);
        } else {
            appendUtf8(out, u);
        }
    }
    return out;
}

std::u16string utf8ToUtf16(std::string_view text) {
    std::u16string out;
    out.reserve(text.size());
    std::size_t i = 0;
    const auto at = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    while (i < text.size()) {
        const unsigned char b = at(i);
        // These defaults cover a byte that cannot start a sequence, such as a stray continuation
        // byte: one U+FFFD, one byte consumed.
        char32_t c = 0xFFFD;
        std::size_t len = 1;
        std::size_t need = 0;
        if (b < 0x80) {
            c = b;
        } else if ((b & 0xE0) == 0xC0) {
            need = 1;
            c = b & 0x1F;
        } else if ((b & 0xF0) == 0xE0) {
            need = 2;
            c = b & 0x0F;
        } else if ((b & 0xF8) == 0xF0) {
            need = 3;
            c = b & 0x07;
        }
        if (need > 0) {
            // The last continuation byte is at i + need, so that index must lie inside the text
            // before any of them is read.
            bool ok = i + need < text.size();
            for (std::size_t k = 1; ok && k <= need; ++k) {
                if ((at(i + k) & 0xC0) != 0x80) ok = false;
                else c = (c << 6) | (at(i + k) & 0x3F);
            }
            // The smallest value that needs this many bytes. Overlong forms fall below it: C0 80
            // decodes to 0, under 0x80, and is refused.
            const char32_t minimum = need == 1 ? 0x80 : need == 2 ? 0x800 : 0x10000;
            if (ok && c >= minimum && c <= 0x10FFFF && !(c >= 0xD800 && c <= 0xDFFF)) {
                len = need + 1;
            } else {
                // len stays 1, so the bytes after a bad lead byte are looked at again: E2 41 gives
                // U+FFFD and then "A".
                c = 0xFFFD;
            }
        } else if (b >= 0x80) {
            c = 0xFFFD;
        }
        if (c >= 0x10000) {
            out.push_back(static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(c));
        }
        i += len;
    }
    return out;
}

}  // namespace furloom
