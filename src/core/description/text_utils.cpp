#include "description/text_utils.h"

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace furloom {

namespace {

bool isBlank(char c) { return static_cast<unsigned char>(c) <= 32; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

[[noreturn]] void notAnInteger(std::string_view text) {
    throw ConversionError("'" + std::string(text) + "' is not a valid integer value");
}
[[noreturn]] void notAReal(std::string_view text) {
    throw ConversionError("'" + std::string(text) + "' is not a valid floating point value");
}

#if defined(__SSE2__)
// Bit i set where bytes[i] is c, for the 16 bytes at bytes.
unsigned bytesEqual(__m128i bytes, char c) {
    return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(c))));
}
#endif

// Calls add(line) for every line of bytes as splitIntoLines cuts them (at CR
// LF, LF or CR; the text ends at a NUL), after reserve(count) with the number
// of lines there will be at most: counting first spares the list its
// regrowths, which for a large text cost as much as the split itself.
//
// 16 bytes at a time where the machine can: one pass finds the NUL and counts
// the LFs, a second cuts at every CR and LF. Lines are a few dozen bytes, and
// searching each one's LF and CR with library calls cost more in starting the
// calls than in searching.
template <class Reserve, class Add>
void forEachLine(std::string_view bytes, Reserve reserve, Add add) {
    if (bytes.empty()) return;
    const char* const begin = bytes.data();
    const char* end = begin + bytes.size();
    std::size_t breaks = 0;
    const char* p = begin;
#if defined(__SSE2__)
    {
        // LFs are counted in 16 byte lanes, added up before a lane can
        // overflow (without a popcount instruction in the baseline set, a
        // count per block was a library call).
        const __m128i zero = _mm_setzero_si128();
        __m128i lanes = zero;
        int blocksInLanes = 0;
        const auto addLanes = [&] {
            const __m128i sums = _mm_sad_epu8(lanes, zero);
            breaks += static_cast<std::size_t>(_mm_cvtsi128_si32(sums)) +
                      static_cast<std::size_t>(_mm_extract_epi16(sums, 4));
            lanes = zero;
            blocksInLanes = 0;
        };
        for (; end - p >= 16; p += 16) {
            const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
            if (const unsigned nul = bytesEqual(block, '\0'); nul != 0) {
                end = p + std::countr_zero(nul);
                break;
            }
            lanes = _mm_sub_epi8(lanes, _mm_cmpeq_epi8(block, _mm_set1_epi8('\n')));
            if (++blocksInLanes == 255) addLanes();
        }
        addLanes();
    }
#endif
    for (; p < end; ++p) {
        if (*p == '\0') {
            end = p;
            break;
        }
        breaks += *p == '\n' ? 1 : 0;
    }
    reserve(breaks + 1);
    const char* start = begin;
    // A break at at: the line before it is cut, and a CR LF is one break
    // whose LF is then passed over (found again as at < start).
    const auto cut = [&](const char* at) {
        if (at < start) return;
        add(std::string_view(start, static_cast<std::size_t>(at - start)));
        start = at + (*at == '\r' && at + 1 != end && at[1] == '\n' ? 2 : 1);
    };
    p = begin;
#if defined(__SSE2__)
    for (; end - p >= 16; p += 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        for (unsigned found = bytesEqual(block, '\n') | bytesEqual(block, '\r'); found != 0; found &= found - 1) {
            cut(p + std::countr_zero(found));
        }
    }
#endif
    for (; p < end; ++p) {
        if (*p == '\n' || *p == '\r') cut(p);
    }
    if (start < end) add(std::string_view(start, static_cast<std::size_t>(end - start)));
}

}  // namespace

std::vector<std::string> splitIntoLines(std::string_view bytes) {
    std::vector<std::string> lines;
    forEachLine(
        bytes, [&](std::size_t n) { lines.reserve(n); }, [&](std::string_view line) { lines.emplace_back(line); });
    return lines;
}

std::vector<std::string_view> splitLineViews(std::string_view bytes) {
    std::vector<std::string_view> lines;
    forEachLine(
        bytes, [&](std::size_t n) { lines.reserve(n); }, [&](std::string_view line) { lines.push_back(line); });
    return lines;
}

std::string joinLinesCrLf(const std::vector<std::string>& lines) {
    std::size_t total = 0;
    for (const auto& l : lines) total += l.size() + 2;
    std::string out;
    out.reserve(total);
    for (const auto& l : lines) {
        out += l;
        out += "\r\n";
    }
    return out;
}

std::string_view trimView(std::string_view text) {
    std::size_t b = 0;
    std::size_t e = text.size();
    while (b < e && isBlank(text[b])) ++b;
    while (e > b && isBlank(text[e - 1])) --e;
    return text.substr(b, e - b);
}

std::string trimText(std::string_view text) { return std::string(trimView(text)); }

std::string_view dataPartView(std::string_view line) {
    auto semi = line.find(';');
    if (semi == std::string_view::npos) return line;
    return trimView(line.substr(0, semi));
}

std::string_view commentPartView(std::string_view line) {
    auto semi = line.find(';');
    if (semi == std::string_view::npos) return {};
    return trimView(line.substr(semi + 1));
}

std::string DataPart(std::string_view line) { return std::string(dataPartView(line)); }

std::string CommentPart(std::string_view line) { return std::string(commentPartView(line)); }

int FirstInteger(std::string_view text) {
    std::size_t b = 0;
    while (b < text.size() && text[b] != '-' && !isDigit(text[b])) ++b;
    if (b == text.size()) return 0;
    std::size_t e = b;
    while (e < text.size() && (text[e] == '-' || isDigit(text[e]))) ++e;
    return parseInteger(text.substr(b, e - b));
}

std::string JoinFields(const std::vector<std::string>& fields) {
    std::size_t size = 0;
    for (const auto& f : fields) size += f.size() + 2;
    std::string out;
    out.reserve(size);
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) out += ",\t";
        out += fields[i];
    }
    return out;
}

std::vector<std::string> splitFields(std::string_view data) {
    std::vector<std::string_view> views;
    std::deque<std::string> storage;
    splitFieldViews(data, views, storage);
    return std::vector<std::string>(views.begin(), views.end());
}

namespace {

// What a byte is to the field splitter. A table keeps the loop over a field's
// bytes to one load and test per byte.
enum class FieldByte : unsigned char { Ordinary, Blank, Comma, End };

constexpr std::array<FieldByte, 256> kFieldBytes = [] {
    std::array<FieldByte, 256> table{};
    table[0] = FieldByte::End;  // a NUL ends the data, as it ends the text it came from
    for (int c = 1; c <= 32; ++c) table[static_cast<std::size_t>(c)] = FieldByte::Blank;
    table[static_cast<unsigned char>(',')] = FieldByte::Comma;
    return table;
}();

FieldByte fieldByte(char c) { return kFieldBytes[static_cast<unsigned char>(c)]; }

const char* skipSeparatorBlanks(const char* p, const char* end) {
    while (p != end && fieldByte(*p) == FieldByte::Blank) ++p;
    return p;
}

// Reads the quoted field whose opening quote p points at; returns where the
// field ends.
const char* readQuotedField(const char* p, const char* end, std::vector<std::string_view>& fields,
                            std::deque<std::string>& storage) {
    auto at = [end](const char* q) { return q != end && *q != '\0'; };
    const char* b = ++p;
    while (at(p) && *p != '"') ++p;
    if (p + 1 < end && *p == '"' && p[1] == '"') {
        // A doubled quote: the field needs a text of its own.
        std::string& field = storage.emplace_back(b, p);
        while (at(p)) {
            if (*p == '"') {
                if (p + 1 != end && p[1] == '"') {
                    field += '"';
                    p += 2;
                    continue;
                }
                ++p;
                break;
            }
            field += *p++;
        }
        fields.emplace_back(field);
        return p;
    }
    fields.emplace_back(b, static_cast<std::size_t>(p - b));
    return at(p) ? p + 1 : p;  // past the closing quote
}

}  // namespace

void splitFieldViews(std::string_view data, std::vector<std::string_view>& fields,
                     std::deque<std::string>& storage) {
    fields.clear();
    if (!storage.empty()) storage.clear();
    const char* p = data.data();
    const char* const end = p + data.size();
    p = skipSeparatorBlanks(p, end);
    while (p != end && *p != '\0') {
        if (*p == '"') {
            p = readQuotedField(p, end, fields, storage);
        } else {
            const char* b = p;
            while (p != end && fieldByte(*p) == FieldByte::Ordinary) ++p;
            fields.emplace_back(b, static_cast<std::size_t>(p - b));
        }
        p = skipSeparatorBlanks(p, end);
        if (p != end && *p == ',') p = skipSeparatorBlanks(p + 1, end);
    }
}

std::int32_t parseInteger(std::string_view text) {
    // Most fields are a few decimal digits, perhaps after a '-': read in one
    // pass without the checks nine digits or fewer cannot fail.
    {
        const char* p = text.data();
        const char* const end = p + text.size();
        const bool negative = p != end && *p == '-';
        if (negative) ++p;
        if (p != end && end - p <= 9) {
            std::uint32_t value = 0;
            const char* q = p;
            for (; q != end; ++q) {
                const auto digit = static_cast<unsigned>(static_cast<unsigned char>(*q) - '0');
                if (digit > 9) break;
                value = value * 10 + digit;
            }
            if (q == end) return negative ? -static_cast<std::int32_t>(value) : static_cast<std::int32_t>(value);
        }
    }
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    bool hex = false;
    if (i < text.size() && text[i] == '$') {
        hex = true;
        ++i;
    } else if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        hex = true;
        i += 2;
    }
    if (i == text.size()) notAnInteger(text);
    std::uint64_t magnitude = 0;
    if (hex) {
        for (; i < text.size(); ++i) {
            int v = hexValue(text[i]);
            if (v < 0) notAnInteger(text);
            magnitude = magnitude * 16 + static_cast<std::uint64_t>(v);
            if (magnitude > 0xFFFFFFFFu) notAnInteger(text);
        }
        // Hexadecimal spells the bit pattern, so $FFFFFFFF is -1.
        auto bits = static_cast<std::uint32_t>(magnitude);
        if (negative) bits = 0u - bits;
        return static_cast<std::int32_t>(bits);
    }
    const std::uint64_t limit = negative ? 2147483648u : 2147483647u;
    for (; i < text.size(); ++i) {
        if (!isDigit(text[i])) notAnInteger(text);
        magnitude = magnitude * 10 + static_cast<std::uint64_t>(text[i] - '0');
        if (magnitude > limit) notAnInteger(text);
    }
    auto value = static_cast<std::int64_t>(magnitude);
    return static_cast<std::int32_t>(negative ? -value : value);
}

float parseReal(std::string_view text) {
    // The accepted form is checked by hand so that words such as "inf" or
    // "nan", hexadecimal floats and stray characters are all refused.
    std::size_t i = 0;
    const std::size_t n = text.size();
    std::string_view unsigned_part = text;
    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
        unsigned_part = text.substr(1);
    }
    std::size_t digits = 0;
    std::size_t fractionDigits = 0;
    std::uint64_t mantissa = 0;  // wraps past 19 digits, when it is not used
    const auto readDigits = [&](std::size_t& count) {
        for (; i < n && isDigit(text[i]); ++i, ++count) mantissa = mantissa * 10 + static_cast<unsigned>(text[i] - '0');
    };
    readDigits(digits);
    if (i < n && text[i] == '.') {
        ++i;
        readDigits(fractionDigits);
        digits += fractionDigits;
    }
    if (digits == 0) notAReal(text);
    bool exponent = false;
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        exponent = true;
        ++i;
        if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
        std::size_t expDigits = 0;
        while (i < n && isDigit(text[i])) ++i, ++expDigits;
        if (expDigits == 0) notAReal(text);
    }
    if (i != n) notAReal(text);

    // Most reals of a description are a few digits with a '.'. Up to 15
    // digits are exact as a double, and so is a power of ten up to 1e15: their
    // quotient, rounded once, is the double from_chars gives, at a fraction of
    // its cost.
    static constexpr std::array<double, 16> kPowersOfTen{1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                         1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    if (!exponent && digits < kPowersOfTen.size()) {
        const double value = static_cast<double>(mantissa) / kPowersOfTen[fractionDigits];
        return static_cast<float>(negative ? -value : value);
    }
    double value = 0;
    auto [ptr, ec] = std::from_chars(unsigned_part.data(), unsigned_part.data() + unsigned_part.size(), value,
                                     std::chars_format::general);
    if (ec != std::errc() || ptr != unsigned_part.data() + unsigned_part.size()) notAReal(text);
    if (std::fabs(value) > static_cast<double>(std::numeric_limits<float>::max())) notAReal(text);
    return static_cast<float>(negative ? -value : value);
}

std::string formatInteger(std::int64_t value) { return std::to_string(value); }

std::string formatReal(double value) {
    if (value == 0) return "0";
    // to_chars is locale-independent: the decimal point stays '.' whatever the
    // user's locale says.
    char buf[64];
    auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 7);
    if (ec != std::errc()) return "0";
    std::string_view s(buf, static_cast<std::size_t>(ptr - buf));
    auto e = s.find('e');
    if (e == std::string_view::npos) return std::string(s);
    // "1.5e+07" -> "1.5E7", "1e-05" -> "1E-5".
    std::string out(s.substr(0, e));
    out += 'E';
    std::size_t k = e + 1;
    if (s[k] == '-') out += '-';
    if (s[k] == '+' || s[k] == '-') ++k;
    while (k + 1 < s.size() && s[k] == '0') ++k;
    out += s.substr(k);
    return out;
}

}  // namespace furloom
