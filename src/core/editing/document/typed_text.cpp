#include "editing/document/typed_text.h"

#include <algorithm>
#include <vector>

#include "breedfile/codepage_1252.h"
#include "common/errors.h"
#include "description/source_span.h"

namespace furloom {

namespace {

struct Line {
    std::string_view content;
    std::string_view end;
};

// Lines of text cut as the description reader cuts them, each with its end.
std::vector<Line> linesWithEnds(std::string_view text) {
    std::vector<Line> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t stop = text.find_first_of("\r\n", start);
        if (stop == std::string_view::npos) {
            lines.push_back({text.substr(start), {}});
            break;
        }
        const std::size_t endSize = text[stop] == '\r' && stop + 1 < text.size() && text[stop + 1] == '\n' ? 2 : 1;
        lines.push_back({text.substr(start, stop - start), text.substr(stop, endSize)});
        start = stop + endSize;
    }
    return lines;
}

std::string hexCode(char32_t c) {
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    for (int shift = c > 0xFFFF ? 20 : 12; shift >= 0; shift -= 4) out += digits[(c >> shift) & 0xF];
    return out;
}

}  // namespace

std::string typedDescriptionBytes(std::u16string_view typed, std::string_view written) {
    // Encoded line by line, so a refusal can name the line.
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (;;) {
        const std::size_t stop = typed.find(u'\n', start);
        const std::u16string_view line = typed.substr(start, stop == std::u16string_view::npos ? typed.size() - start : stop - start);
        std::string bytes = utf16ToCp1252(line);
        for (std::size_t i = 0; i < line.size(); ++i) {
            if (bytes[i] != '?' || line[i] == u'?') continue;
            char32_t c = line[i];
            std::u16string shown(1, line[i]);
            if (c >= 0xD800 && c < 0xDC00 && i + 1 < line.size() && line[i + 1] >= 0xDC00 && line[i + 1] < 0xE000) {
                c = 0x10000 + ((c - 0xD800) << 10) + (line[i + 1] - 0xDC00);
                shown += line[i + 1];
            }
            throw Error("Line " + std::to_string(lines.size() + 1) + ": the character \"" + utf16ToUtf8(shown) +
                        "\" (U+" + hexCode(c) + ") cannot be stored in a description, which holds Windows-1252 "
                        "characters only.");
        }
        lines.push_back(std::move(bytes));
        if (stop == std::u16string_view::npos) break;
        start = stop + 1;
    }
    const std::vector<Line> before = linesWithEnds(written);
    // The editor shows a text's last line end as an empty last line.
    const bool endsWithBreak = !lines.empty() && lines.back().empty() && lines.size() > 1;
    if (endsWithBreak) lines.pop_back();
    if (written.empty() && lines.size() == 1 && lines.front().empty()) return {};

    const std::size_t n = lines.size();
    const std::size_t m = before.size();
    std::size_t prefix = 0;
    while (prefix < n && prefix < m && lines[prefix] == before[prefix].content) ++prefix;
    std::size_t suffix = 0;
    while (suffix < n - prefix && suffix < m - prefix && lines[n - 1 - suffix] == before[m - 1 - suffix].content)
        ++suffix;
    const std::string_view typedEnd = dominantLineEnd(written);
    std::string out;
    for (std::size_t i = 0; i < n; ++i) {
        out += lines[i];
        const bool last = i + 1 == n;
        std::string_view end;
        if (i < prefix) {
            end = before[i].end;
        } else if (i >= n - suffix) {
            end = before[m - (n - i)].end;
        } else if (n - suffix == m - suffix && i < m) {
            // Lines changed in place keep their own line ends.
            end = before[i].end;
        } else {
            end = last && !endsWithBreak ? std::string_view() : typedEnd;
        }
        // A line that ended the text before ends with a line break once
        // lines follow it; the last line has one when the text typed does.
        if (end.empty() && (!last || endsWithBreak)) end = typedEnd;
        if (last && !endsWithBreak) end = {};
        out += end;
    }
    return out;
}

}  // namespace furloom
