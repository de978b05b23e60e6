#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace furloom {

// Compares two section or key names ignoring the case of ASCII letters.
bool profileNamesEqual(std::string_view a, std::string_view b);

// A private-profile (INI) file as the Windows profile functions read and
// write it, kept as its lines so that a rewrite leaves every section, key,
// comment and blank line it does not touch as it was.
//
// Reading: a line whose first non-blank character is '[' starts a section
// named by the text up to the line's last ']'; any other line with '=' is a
// key (name before the first '=', value after it, both trimmed of blanks and
// TABs; a value enclosed in a pair of equal quotes loses them). Section and key
// names compare ignoring case; the first section and the first key of a name
// are the ones that count. Lines end with CR LF, LF or CR. Text is bytes: the
// caller decides the code page.
class PrivateProfile {
public:
    PrivateProfile() = default;
    // Never fails: whatever the bytes, they are lines of some profile.
    static PrivateProfile parse(std::string_view bytes);
    // Every line followed by CR LF.
    std::string serialize() const;

    // The value of key in section; none when either is missing.
    std::optional<std::string> value(std::string_view section, std::string_view key) const;
    bool hasSection(std::string_view section) const;
    // The keys of section with their values, in file order (a name may repeat;
    // the first one counts), for readers that look up many keys.
    std::vector<std::pair<std::string, std::string>> entries(std::string_view section) const;

    // Replaces the key's value (keeping the name as spelt in the file) or
    // appends the key after the last key of the section, or a new section at
    // the end. CR, LF and NUL are dropped from the value; a value that would
    // not read back as itself (blanks at its ends, enclosing quotes) is
    // written in quotes, which the reader removes.
    void setValue(std::string_view section, std::string_view key, std::string_view value);
    // Removes every section of that name with all its lines.
    void removeSection(std::string_view section);
    // Removes every section of that name and appends a new one holding
    // entries in order (none at all when entries is empty). Values are
    // written as setValue writes them; names must differ from each other.
    void replaceSection(std::string_view section, const std::vector<std::pair<std::string, std::string>>& entries);

private:
    struct Section {
        std::string name;      // as written between the brackets, trimmed
        bool hasHeader = false;  // false for the lines before the first section
        std::vector<std::string> lines;  // header first when hasHeader
    };

    Section* findSection(std::string_view name);
    const Section* findSection(std::string_view name) const;

    std::vector<Section> sections_;
};

}  // namespace furloom
