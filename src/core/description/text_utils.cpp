#include "description/text_utils.h"

#include <cstring>

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace furloom {

namespace {

bool isBlank(char c) { return static_cast<unsigned char>(c) <= 32; }
// Blanks between fields: codes 1 to 32 (a NUL ends the data instead).
bool isSeparatorBlank(char c) {
    auto u = static_cast<unsigned char>(c);
    return u >= 1 && u <= 32;
}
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

}  // namespace

std::vector<std::string> splitIntoLines(std::string_view bytes) {
    // Counting first spares the list its regrowths, which for a large text
    // cost as much as the split itself.
    if (const auto nul = bytes.find('\0'); nul != std::string_view::npos) bytes = bytes.substr(0, nul);
    std::size_t breaks = 0;
    for (const char* q = bytes.data(); (q = static_cast<const char*>(
                                            std::memchr(q, '\n', static_cast<std::size_t>(bytes.data() + bytes.size() - q)))) != nullptr;
         ++q)
        ++breaks;
    std::vector<std::string> lines;
    lines.reserve(breaks + 1);
    const char* p = bytes.data();
    const char* end = p + bytes.size();
    const char* start = p;
    for (; p != end; ++p) {
        char c = *p;
        if (c == '\r' || c == '\n') {
            lines.emplace_back(start, p);
            if (c == '\r' && p + 1 != end && p[1] == '\n') ++p;
            start = p + 1;
        } else if (c == '\0') {
            break;
        }
    }
    if (p != start) lines.emplace_back(start, p);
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

void splitFieldViews(std::string_view data, std::vector<std::string_view>& fields,
                     std::deque<std::string>& storage) {
    fields.clear();
    storage.clear();
    // A NUL ends the data, as it ends the text it came from; it is looked for
    // on the way rather than in a pass of its own.
    const char* p = data.data();
    const char* const end = p + data.size();
    auto at = [&](const char* q) { return q != end && *q != '\0'; };
    auto skipBlanks = [&] {
        while (at(p) && isSeparatorBlank(*p)) ++p;
    };
    skipBlanks();
    while (at(p)) {
        if (*p == '"') {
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
            } else {
                fields.emplace_back(b, static_cast<std::size_t>(p - b));
                if (at(p)) ++p;  // the closing quote
            }
        } else {
            const char* b = p;
            while (p != end && *p != ',' && !isBlank(*p)) ++p;
            fields.emplace_back(b, static_cast<std::size_t>(p - b));
        }
        skipBlanks();
        if (at(p) && *p == ',') {
            ++p;
            skipBlanks();
        }
    }
}

std::int32_t parseInteger(std::string_view text) {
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
    while (i < n && isDigit(text[i])) ++i, ++digits;
    if (i < n && text[i] == '.') {
        ++i;
        while (i < n && isDigit(text[i])) ++i, ++digits;
    }
    if (digits == 0) notAReal(text);
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
        std::size_t expDigits = 0;
        while (i < n && isDigit(text[i])) ++i, ++expDigits;
        if (expDigits == 0) notAReal(text);
    }
    if (i != n) notAReal(text);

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
