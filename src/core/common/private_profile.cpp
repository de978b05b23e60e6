/*
 * Holds an INI text as sections, each a list of its own lines, and picks keys out of those lines
 * at every lookup instead of keeping a parsed copy. parse cuts the bytes into lines and serialize
 * joins them again; in between, value, entries and setValue find a section with findSection and
 * read its keys with keyLine. In a section with a header, lines[0] is that header: the key loops
 * start at 1 and rely on it, so code that makes a section must put the header line first.
 */
#include "common/private_profile.h"

#include <algorithm>

namespace furloom {

namespace {

char foldCase(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view trimBlanks(std::string_view s) {
    while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
    return s;
}

bool isQuote(char c) { return c == '"' || c == '\''; }

// The section name of a header line, or none for any other line.
std::optional<std::string_view> headerName(std::string_view line) {
    // A header may be indented, and text after its last bracket is ignored: " [ Main ] x" gives
    // "Main".
    const std::string_view t = trimBlanks(line);
    if (t.empty() || t.front() != '[') return std::nullopt;
    const std::size_t close = t.rfind(']');
    if (close == std::string_view::npos || close == 0) return std::nullopt;
    return trimBlanks(t.substr(1, close - 1));
}

// Both views point into the line given to keyLine, so they are valid only while that line is
// unchanged.
struct KeyLine {
    std::string_view name;
    std::string_view value;
};

// Only the first '=' splits, so "a=b=c" has the value "b=c". A line such as ";x=1" counts as a key
// too, named ";x".
std::optional<KeyLine> keyLine(std::string_view line) {
    const std::size_t eq = line.find('=');
    if (eq == std::string_view::npos) return std::nullopt;
    KeyLine k{trimBlanks(line.substr(0, eq)), trimBlanks(line.substr(eq + 1))};
    // The length test keeps a lone quote, which would otherwise match itself as both ends.
    if (k.value.size() >= 2 && isQuote(k.value.front()) && k.value.back() == k.value.front()) {
        k.value = k.value.substr(1, k.value.size() - 2);
    }
    return k;
}

std::string writtenValue(std::string_view value) {
    std::string v;
    v.reserve(value.size() + 2);
    // A line end left in the value would split the line in two at the next parse.
    for (char c : value) {
        if (c != '\r' && c != '\n' && c != '\0') v += c;
    }
    // Quotes go around what keyLine would trim or strip. A value that is itself "a" with its
    // quotes gets a second pair, of which the reader removes only the outer one.
    const bool needsQuotes = !v.empty() && (isBlank(v.front()) || isBlank(v.back()) ||
                                            (v.size() >= 2 && isQuote(v.front()) && v.back() == v.front()));
    return needsQuotes ? '"' + v + '"' : v;
}

}  // namespace

bool profileNamesEqual(std::string_view a, std::string_view b) {
    // The sizes must be compared first, because std::equal reads as many characters of b as a has.
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return foldCase(x) == foldCase(y); });
}

PrivateProfile PrivateProfile::parse(std::string_view bytes) {
    PrivateProfile p;
    // Takes the lines before the first header. With hasHeader false, findSection and removeSection
    // pass over it, even for an empty name.
    p.sections_.push_back(Section{});
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find_first_of("\r\n", start);
        if (end == std::string_view::npos) end = bytes.size();
        const std::string_view line = bytes.substr(start, end - start);
        // The section is added before the line is stored, so the header becomes lines[0] of its
        // own section.
        if (auto name = headerName(line)) {
            p.sections_.push_back(Section{std::string(*name), true, {}});
        }
        p.sections_.back().lines.emplace_back(line);
        start = end;
        if (start < bytes.size()) {
            // CR LF is one line end: in "a\r\nb" the end is at 1 and the next line starts at 3.
            // Stepping by 1 would add a blank line after each such line.
            start += (bytes[start] == '\r' && start + 1 < bytes.size() && bytes[start + 1] == '\n') ? 2 : 1;
        }
    }
    return p;
}

std::string PrivateProfile::serialize() const {
    std::string out;
    for (const Section& s : sections_) {
        for (const std::string& line : s.lines) {
            out += line;
            out += "\r\n";
        }
    }
    return out;
}

// The pointer goes into sections_, so adding or erasing a section may invalidate it.
PrivateProfile::Section* PrivateProfile::findSection(std::string_view name) {
    for (Section& s : sections_) {
        if (s.hasHeader && profileNamesEqual(s.name, name)) return &s;
    }
    return nullptr;
}

const PrivateProfile::Section* PrivateProfile::findSection(std::string_view name) const {
    return const_cast<PrivateProfile*>(this)->findSection(name);
}

bool PrivateProfile::hasSection(std::string_view section) const { return findSection(section) != nullptr; }

std::optional<std::string> PrivateProfile::value(std::string_view section, std::string_view key) const {
    const Section* s = findSection(section);
    if (s == nullptr) return std::nullopt;
    // Starting at 0 would read a header such as "[a=b]" as a key named "[a".
    for (std::size_t i = 1; i < s->lines.size(); ++i) {
        if (auto k = keyLine(s->lines[i]); k && profileNamesEqual(k->name, key)) return std::string(k->value);
    }
    return std::nullopt;
}

std::vector<std::pair<std::string, std::string>> PrivateProfile::entries(std::string_view section) const {
    std::vector<std::pair<std::string, std::string>> out;
    const Section* s = findSection(section);
    if (s == nullptr) return out;
    for (std::size_t i = 1; i < s->lines.size(); ++i) {
        if (auto k = keyLine(s->lines[i])) out.emplace_back(std::string(k->name), std::string(k->value));
    }
    return out;
}

void PrivateProfile::setValue(std::string_view section, std::string_view key, std::string_view value) {
    Section* s = findSection(section);
    if (s == nullptr) {
        sections_.push_back(Section{std::string(section), true, {'[' + std::string(section) + ']'}});
        s = &sections_.back();
    }
    const std::string v = writtenValue(value);
    std::size_t lastKey = 0;
    for (std::size_t i = 1; i < s->lines.size(); ++i) {
        auto k = keyLine(s->lines[i]);
        if (!k) continue;
        if (profileNamesEqual(k->name, key)) {
            // k->name is a view into the very line being replaced; the new string is complete
            // before it is assigned.
            s->lines[i] = std::string(k->name) + '=' + v;
            return;
        }
        lastKey = i;
    }
    // After the last key, or after the last line that is not blank when the
    // section has no keys yet, so that blank lines before the next section
    // stay there.
    std::size_t at = lastKey;
    // With the lines "[S]", "; note" and "", at goes from 2 back to 1 and the key is inserted at
    // 2, before the blank line. The header stops the loop at 0.
    if (at == 0) {
        at = s->lines.size() - 1;
        while (at > 0 && trimBlanks(s->lines[at]).empty()) --at;
    }
    s->lines.insert(s->lines.begin() + static_cast<std::ptrdiff_t>(at + 1), std::string(key) + '=' + v);
}

void PrivateProfile::removeSection(std::string_view section) {
    std::erase_if(sections_, [&](const Section& s) { return s.hasHeader && profileNamesEqual(s.name, section); });
}

void PrivateProfile::replaceSection(std::string_view section,
                                    const std::vector<std::pair<std::string, std::string>>& entries) {
    // Removing first leaves the new section as the only one of its name, so lookups cannot stop at
    // an older one. It also means a replaced section moves to the end.
    removeSection(section);
    if (entries.empty()) return;
    Section s{std::string(section), true, {}};
    s.lines.reserve(entries.size() + 1);
    s.lines.push_back('[' + std::string(section) + ']');
    for (const auto& [key, value] : entries) s.lines.push_back(key + '=' + writtenValue(value));
    sections_.push_back(std::move(s));
}

}  // namespace furloom
