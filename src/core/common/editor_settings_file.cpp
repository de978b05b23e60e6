// The settings file is the INI text the editor's settings store has always
// written; reading and writing it here, without a toolkit, lets the editor and
// the command-line tool share one reader.
#include "common/editor_settings_file.h"

#include <charconv>
#include <cstdlib>
#include <fstream>
#include <span>

#include "common/errors.h"
#include "common/file_io.h"
#include "common/recent_files_codec.h"

namespace furloom {

namespace {

// Compared whole and case-sensitively with a trimmed line, so "[general]" opens some other section
// and its keys are passed over.
constexpr std::string_view kGeneral = "[General]";
constexpr std::string_view kByteArrayStart = "@ByteArray(";
// The file is small; a runaway one is cut short rather than read whole.
constexpr std::size_t kMaxLines = 10000;
// This limit holds only for reading settings. writeEditorSettingsFile takes in the whole file,
// because a cut there would lose the lines past it.
constexpr std::streamsize kMaxFileBytes = 1 << 20;

const char* const kAnimate = "Animate";
const char* const kLiveText = "LiveText";
const char* const kLiveTextDelay = "LiveTextDelay";
const char* const kAppPath = "apppath";
const char* const kRecentFiles = "RecentFiles";
const char* const kWinePrefix = "WinePrefix";
const char* const kGeneticColour = "GeneticColour";

// Gives the key that parseEditorSettings knows by its nine characters, such as "Petz3path"; a
// generation of two digits would not be read back.
std::string folderKey(int generation) { return "Petz" + std::to_string(generation) + "path"; }

// A carriage return counts as blank so that lines ending in CR LF still match a header or a key;
// splitLines has already taken the line feed away.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
    return s;
}

// Takes codes up to 0xFFFF, the most that four hex digits can give, so three bytes are enough. For
// example 0xE9 becomes 0xC3 0xA9.
void appendUtf8(std::string& out, unsigned code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The key of a "key=value" line and its raw value.
struct KeyLine {
    // Both views point into the line they were cut from, so that text must outlive them.
    std::string_view key;
    // Still escaped and with its outer blanks; unescapeSettingsValue removes both.
    std::string_view value;
};

// Splits at the first '=', so a value may itself hold one: "apppath = a=b" gives the key "apppath"
// and the value " a=b". Blank lines, comments, section headers and lines without '=' give none.
std::optional<KeyLine> keyLine(std::string_view line) {
    const std::string_view text = trimmed(line);
    if (text.empty() || text.front() == ';' || text.front() == '#' || text.front() == '[') return std::nullopt;
    const auto eq = text.find('=');
    if (eq == std::string_view::npos) return std::nullopt;
    return KeyLine{trimmed(text.substr(0, eq)), text.substr(eq + 1)};
}

// A line feed at the very end adds no empty last line, so formatEditorSettings, which ends each
// line with one, does not lengthen the file at every save. Lines beyond most are dropped, and the
// views point into text.
std::vector<std::string_view> splitLines(std::string_view text, std::size_t most) {
    std::vector<std::string_view> lines;
    while (!text.empty() && lines.size() < most) {
        const auto end = text.find('\n');
        lines.push_back(text.substr(0, end));
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

std::vector<std::string> decodeRecentValue(const std::string& value) {
    std::string_view bytes = value;
    if (bytes.starts_with(kByteArrayStart) && bytes.ends_with(')')) {
        // A value that passes both tests has at least 12 bytes, since the 11 of the opening end in
        // '(' and not ')', so the subtraction cannot wrap.
        bytes = bytes.substr(kByteArrayStart.size(), bytes.size() - kByteArrayStart.size() - 1);
    }
    // Checked before decoding, so an oversized list ends up empty just like a damaged one.
    if (bytes.size() > kRecentFilesMaxBytes) return {};
    try {
        return decodeRecentFiles(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
    } catch (const Error&) {
        // A damaged list is not worth a message: the user simply gets an empty one.
        return {};
    }
}

// The stored form of a value: backslash escapes for what would end or change
// the line, quotes around blanks at its ends, a leading '@' doubled. A byte
// array escapes every byte outside printable ASCII; a hex digit right after an
// escape is escaped too so that it cannot lengthen it.
std::string escapeValue(std::string_view value, bool bytes) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    // Set while the last thing written is a hex escape, because the reader takes up to four digits
    // after "\x". The bytes 0x01 'a' 'g' become "\x1\x61g": the 'a' is escaped as it would join
    // the 1, the 'g' is not a hex digit and stays.
    bool afterHexEscape = false;
    auto hexEscape = [&](unsigned char c) {
        out += "\\x";
        if (c >= 16) out += kHex[c >> 4];
        out += kHex[c & 15];
        afterHexEscape = true;
    };
    for (const char ch : value) {
        const auto c = static_cast<unsigned char>(ch);
        if (afterHexEscape && hexDigit(ch) >= 0) {
            hexEscape(c);
            continue;
        }
        afterHexEscape = false;
        switch (ch) {
            case '\\': out += "\\\\"; break;
            case '"': out += "\\\""; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                // In a text, bytes above 0x7F must go out as they are: the reader turns "\xc3"
                // into the character U+00C3, which is two bytes in UTF-8, and not back into the
                // one byte.
                if (c < 0x20 || c == 0x7F || (bytes && c > 0x7F)) {
                    hexEscape(c);
                } else {
                    out += ch;
                }
        }
    }
    // Without the second '@' a text such as "@ByteArray(" would look like a byte array.
    // unescapeSettingsValue drops one of the two again.
    if (!bytes && value.starts_with('@')) out.insert(0, 1, '@');
    // The reader trims blanks before it drops quotes, so the quotes shield the spaces. Tabs and
    // carriage returns need no test here, being escapes by now.
    if (!out.empty() && (out.front() == ' ' || out.back() == ' ')) out = '"' + out + '"';
    return out;
}

// The closing ')' is added after escaping. A ')' among the list's own bytes does no harm, as
// decodeRecentValue strips only the last one.
std::string recentValue(const std::vector<std::string>& files) {
    const std::vector<std::uint8_t> list = encodeRecentFiles(files);
    const std::string bytes(list.begin(), list.end());
    return std::string(kByteArrayStart) + escapeValue(bytes, true) + ")";
}

}  // namespace

std::filesystem::path editorSettingsPath() {
    std::filesystem::path base;
    // A relative XDG_CONFIG_HOME is ignored, as the XDG base directory rules ask, and HOME is
    // tried instead.
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg != nullptr && *xdg == '/') {
        base = xdg;
    } else if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        base = std::filesystem::path(home) / ".config";
    } else {
        return {};
    }
    return base / "Vandrel" / "Furloom.conf";
}

std::string unescapeSettingsValue(std::string_view raw, bool bytes) {
    std::string out;
    const std::string_view text = trimmed(raw);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"') continue;  // quotes only keep blanks and separators in
        // A backslash with nothing after it stands for itself, which also keeps the read of the
        // next character inside the text.
        if (c != '\\' || i + 1 == text.size()) {
            out += c;
            continue;
        }
        const char e = text[++i];
        switch (e) {
            case 'a': out += '\a'; break;
            case 'b': out += '\b'; break;
            case 'f': out += '\f'; break;
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            case 't': out += '\t'; break;
            case 'v': out += '\v'; break;
            // Takes just the one digit, so "\012" is a zero byte followed by "12".
            case '0': out += '\0'; break;
            case 'x': {
                unsigned code = 0;
                int digits = 0;
                // Stopping at four digits keeps code within what appendUtf8 can encode. With no
                // digit at all code stays 0 and a zero byte is added.
                while (digits < 4 && i + 1 < text.size() && hexDigit(text[i + 1]) >= 0) {
                    code = code * 16 + static_cast<unsigned>(hexDigit(text[++i]));
                    ++digits;
                }
                if (bytes) {
                    out += static_cast<char>(code & 0xFF);
                } else {
                    appendUtf8(out, code);
                }
                break;
            }
            default: out += e; break;  // \\, \", and anything else stands for itself
        }
    }
    // A text that starts with '@' is stored with the '@' doubled.
    if (!bytes && out.size() >= 2 && out[0] == '@' && out[1] == '@') out.erase(0, 1);
    return out;
}

namespace {

// "1", any other number but 0, or "true".
bool switchValue(const std::string& v) {
    long number = 0;
    // Only the start has to be a number, so "1x" is on; an empty, unreadable or overflowing value
    // is off.
    const auto [end, error] = std::from_chars(v.data(), v.data() + v.size(), number);
    return v == "true" || (error == std::errc() && end != v.data() && number != 0);
}

}  // namespace

EditorSettingsValues parseEditorSettings(std::string_view text) {
    EditorSettingsValues values;
    // Whether the current line lies in [General]. Each header sets it anew, so keys before the
    // first header or in other sections are skipped.
    bool general = false;
    for (const std::string_view line : splitLines(text, kMaxLines)) {
        const std::string_view t = trimmed(line);
        if (t.starts_with('[')) {
            general = t == kGeneral;
            continue;
        }
        const auto entry = keyLine(line);
        if (!general || !entry) continue;
        const std::string_view key = entry->key;
        // The length is tested first, which makes key[4] a valid index and leaves room for exactly
        // one digit. The range 2 to 5 keeps petzPath from throwing: "Petz4path" goes to index 2.
        if (key.size() == 9 && key.starts_with("Petz") && key.ends_with("path") && key[4] >= '2' && key[4] <= '5') {
            values.petzPath(key[4] - '0') = unescapeSettingsValue(entry->value);
        } else if (key == kWinePrefix) {
            values.WinePrefix = unescapeSettingsValue(entry->value);
        } else if (key == kAnimate) {
            values.Animate = switchValue(unescapeSettingsValue(entry->value));
        } else if (key == kLiveText) {
            values.LiveText = switchValue(unescapeSettingsValue(entry->value));
        } else if (key == kLiveTextDelay) {
            const std::string v = unescapeSettingsValue(entry->value);
            int number = 0;
            const auto [end, error] = std::from_chars(v.data(), v.data() + v.size(), number);
            // Unlike a switch, the whole value must be the number: "250ms", a negative or an
            // overflowing one leaves the setting as it was.
            if (error == std::errc() && end == v.data() + v.size() && number >= 0) values.LiveTextDelay = number;
        } else if (key == kGeneticColour) {
            const std::string v = unescapeSettingsValue(entry->value);
            int number = 0;
            const auto [end, error] = std::from_chars(v.data(), v.data() + v.size(), number);
            if (error == std::errc() && end == v.data() + v.size() && number >= -1 && number <= 255) {
                values.GeneticColour = number;
            }
        } else if (key == kAppPath) {
            values.AppPath = unescapeSettingsValue(entry->value);
        } else if (key == kRecentFiles) {
            // The escapes are undone as single bytes before the "@ByteArray(" wrapper is taken
            // off, since the list is binary and not UTF-8 text.
            values.RecentFiles = decodeRecentValue(unescapeSettingsValue(entry->value, true));
        }
    }
    return values;
}

std::optional<EditorSettingsValues> readEditorSettingsFile(const std::filesystem::path& file) {
    if (file.empty()) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::string text(static_cast<std::size_t>(kMaxFileBytes), '\0');
    in.read(text.data(), kMaxFileBytes);
    // A file shorter than the buffer puts the stream in a failed state, which is expected here;
    // gcount still tells how many bytes arrived.
    text.resize(static_cast<std::size_t>(in.gcount()));
    return parseEditorSettings(text);
}

std::string formatEditorSettings(std::string_view existing, const EditorSettingsValues& values) {
    // An optional value that is not set gets no entry, so a line the file already has for it
    // stays. Folders, recent files and the Wine prefix are always entered, even when empty, so
    // that clearing one also clears its stored line.
    std::vector<std::pair<std::string, std::string>> entries;
    if (values.Animate) entries.emplace_back(kAnimate, *values.Animate ? "1" : "0");
    if (values.LiveText) entries.emplace_back(kLiveText, *values.LiveText ? "1" : "0");
    if (values.LiveTextDelay) entries.emplace_back(kLiveTextDelay, std::to_string(*values.LiveTextDelay));
    for (int generation = 2; generation <= 5; ++generation) {
        entries.emplace_back(folderKey(generation), escapeValue(values.petzPath(generation), false));
    }
    entries.emplace_back(kRecentFiles, recentValue(values.RecentFiles));
    entries.emplace_back(kWinePrefix, escapeValue(values.WinePrefix, false));
    if (values.GeneticColour) entries.emplace_back(kGeneticColour, std::to_string(*values.GeneticColour));
    if (!values.AppPath.empty()) entries.emplace_back(kAppPath, escapeValue(values.AppPath, false));

    std::vector<std::string> lines;
    // Every line of the file stays, however many there are.
    for (const std::string_view line : splitLines(existing, existing.size() + 1)) lines.emplace_back(line);
    // Where [General] is and where its keys end; a file without it gets it at
    // the end, so that lines before its first section stay outside it.
    std::size_t header = lines.size();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (trimmed(lines[i]) == kGeneral) {
            header = i;
            break;
        }
    }
    // The new header lands at the index header already holds, the old line count.
    if (header == lines.size()) lines.emplace_back(kGeneral);
    std::size_t end = header + 1;
    while (end < lines.size() && !trimmed(lines[end]).starts_with('[')) ++end;
    // New keys go in before the blank lines that close the section. With "[General]", "Animate=1",
    // "" and "[Other]", end is 3 and insertAt is 2, so the gap before "[Other]" remains.
    std::size_t insertAt = end;
    while (insertAt > header + 1 && trimmed(lines[insertAt - 1]).empty()) --insertAt;
    for (const auto& [key, value] : entries) {
        std::string line = key + "=" + value;
        bool replaced = false;
        for (std::size_t i = header + 1; i < end; ++i) {
            const auto entry = keyLine(lines[i]);
            if (entry && entry->key == key) {
                lines[i] = line;
                replaced = true;
                break;
            }
        }
        if (!replaced) {
            lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(insertAt), std::move(line));
            // The insertion shifts the later lines by one, so both marks move along; new keys thus
            // keep the order of entries, and the search still stops at the next section.
            ++insertAt;
            ++end;
        }
    }
    std::string text;
    for (const std::string& line : lines) {
        text += line;
        text += '\n';
    }
    return text;
}

void writeEditorSettingsFile(const std::filesystem::path& file, const EditorSettingsValues& values) {
    std::string existing;
    std::error_code ec;
    if (std::filesystem::exists(file, ec)) {
        // An existing file that cannot be read raises IoError here, before anything is written, so
        // its other lines are not replaced by the settings alone.
        const std::vector<std::uint8_t> bytes = readFile(file);
        existing.assign(bytes.begin(), bytes.end());
    }
    const std::string text = formatEditorSettings(existing, values);
    std::filesystem::create_directories(file.parent_path(), ec);
    // The error code is tested and not the result, because create_directories also returns false
    // when the folder is already there.
    if (ec) throw IoError("Cannot make the folder " + file.parent_path().string() + ": " + ec.message());
    writeFileAtomically(file, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

}  // namespace furloom
