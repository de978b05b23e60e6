/*
 * Reads chosen string values out of Wine's text registry files and maps Windows paths to folders
 * of the host. load checks the size and passes the bytes to parse, which walks the lines while
 * remembering which wanted key it is inside, and decodes names and values through unescape. Key
 * paths and value names are lower-cased both when stored and when looked up, so the two sides have
 * to keep using the same folding. wineToHostPath works apart from the parsed data, on a prefix
 * such as the one defaultWinePrefix returns.
 */
#include "breedfile/wine_registry.h"

#include <cstdlib>
#include <system_error>

#include "breedfile/host_path.h"
#include "common/byte_reader.h"
#include "common/errors.h"
#include "common/file_io.h"

namespace furloom {

namespace {

constexpr std::string_view kSignature = "WINE REGISTRY Version 2";

// Encodes one code point below 0x10000 in one to three bytes: 0xE9 becomes C3 A9. Larger ones are
// put together from surrogate pairs and encoded in unescape's emit.
void appendUtf8(std::string& out, std::uint32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Reads an escaped text from line[pos] up to the unescaped terminator; pos
// ends on the terminator. nullopt when the line ends first. Wine writes
// characters outside printable ASCII as \x followed by up to four hex digits
// (UTF-16 units) or as octal escapes; bytes above 0x7F that appear raw are
// taken as UTF-8 already.
std::optional<std::string> unescape(std::string_view line, std::size_t& pos, char terminator) {
    std::string out;
    std::uint32_t pendingHigh = 0;  // a UTF-16 high surrogate waiting for its pair
    // Takes one UTF-16 unit from an escape. A high surrogate is held back until the next unit
    // arrives: D83D then DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600, written as four
    // bytes.
    auto emit = [&](std::uint32_t unit) {
        if (unit >= 0xD800 && unit < 0xDC00) {
            pendingHigh = unit;
            return;
        }
        if (unit >= 0xDC00 && unit < 0xE000 && pendingHigh != 0) {
            std::uint32_t cp = 0x10000 + ((pendingHigh - 0xD800) << 10) + (unit - 0xDC00);
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
            pendingHigh = 0;
            return;
        }
        pendingHigh = 0;
        appendUtf8(out, unit);
    };
    while (pos < line.size()) {
        char c = line[pos];
        // Tested before the backslash is handled, so an escaped terminator, whose backslash is
        // consumed first, goes on into the text instead of ending it.
        if (c == terminator) return out;
        ++pos;
        if (c != '\\') {
            // A raw character breaks up a pair, so a low surrogate after it must not join the
            // earlier high one.
            pendingHigh = 0;
            out.push_back(c);
            continue;
        }
        // A backslash at the very end of the line has nothing to escape, and no terminator can
        // follow it.
        if (pos >= line.size()) return std::nullopt;
        char e = line[pos++];
        switch (e) {
            case 'a': emit(0x07); break;
            case 'b': emit(0x08); break;
            case 'e': emit(0x1B); break;
            case 'f': emit(0x0C); break;
            case 'n': emit(0x0A); break;
            case 'r': emit(0x0D); break;
            case 't': emit(0x09); break;
            case 'v': emit(0x0B); break;
            case 'x': {
                std::uint32_t v = 0;
                int digits = 0;
                // Stops at four digits, so a hex digit that belongs to the text after a full
                // escape is not swallowed: \x00e9a reads as unit 0xE9 and then the letter a.
                while (digits < 4 && pos < line.size() && hexDigit(line[pos]) >= 0) {
                    v = v * 16 + static_cast<std::uint32_t>(hexDigit(line[pos++]));
                    ++digits;
                }
                if (digits == 0) {
                    out.push_back('x');
                } else {
                    emit(v);
                }
                break;
            }
            default:
                // Up to three octal digits, the first already in e: \351 is 3 * 64 + 5 * 8 + 1 =
                // 233, or 0xE9.
                if (e >= '0' && e <= '7') {
                    std::uint32_t v = static_cast<std::uint32_t>(e - '0');
                    int digits = 1;
                    while (digits < 3 && pos < line.size() && line[pos] >= '0' && line[pos] <= '7') {
                        v = v * 8 + static_cast<std::uint32_t>(line[pos++] - '0');
                        ++digits;
                    }
                    emit(v);
                } else {
                    pendingHigh = 0;
                    out.push_back(e);  // \\ \" \[ \] and anything else stand for themselves
                }
                break;
        }
    }
    return std::nullopt;
}

std::string_view trimLeft(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    return s;
}

}  // namespace

// Makes one pass over the lines. A damaged value line is skipped by itself, while a wrong
// signature rejects the whole input. The names and values kept are strings of their own, so the
// result does not depend on data afterwards.
WineRegistry WineRegistry::parse(std::span<const std::uint8_t> data, const std::vector<std::string>& wantedKeys) {
    ByteReader reader(data, "Wine registry file");
    auto all = reader.bytes(reader.size());
    std::string_view text(reinterpret_cast<const char*>(all.data()), all.size());
    // substr stops at the end of the text, so input shorter than the signature compares unequal
    // rather than raising.
    if (text.substr(0, kSignature.size()) != kSignature) {
        throw FormatError("Not a Wine registry file (it does not begin with \"WINE REGISTRY Version 2\")");
    }

    WineRegistry reg;
    std::map<std::string, bool> wanted;
    for (const auto& k : wantedKeys) wanted[asciiLower(k)] = true;

    // Points at the values of the wanted key being read, null outside one. Adding further keys to
    // a std::map does not move its elements, so the pointer stays good.
    std::map<std::string, std::string>* current = nullptr;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        // The last line may lack a newline; start then becomes text.size() + 1, which ends the
        // loop.
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);

        if (!line.empty() && line.front() == '[') {
            std::size_t pos = 1;
            auto key = unescape(line, pos, ']');
            // Cleared before the key is checked, so the lines under a damaged or unwanted key are
            // not added to the previous one.
            current = nullptr;
            if (!key) continue;  // a damaged key line: its values are not ours to trust
            std::string lower = asciiLower(*key);
            // The lookup creates the entry at once, so hasKey reports a key that has no values. A
            // key that appears twice gathers the values of both sections.
            if (wanted.count(lower) != 0) current = &reg.keys_[lower];
            continue;
        }
        if (current == nullptr) continue;

        std::string name;
        std::size_t pos = 0;
        if (!line.empty() && line.front() == '@') {
            // The name stays empty, which is how stringValue is asked for the default value.
            pos = 1;
        } else if (!line.empty() && line.front() == '"') {
            pos = 1;
            auto n = unescape(line, pos, '"');
            if (!n) continue;
            name = asciiLower(*n);
            // unescape stops on the closing quote; step over it to reach the equals sign.
            ++pos;
        } else {
            continue;  // comments, #time lines, continuation lines of hex data
        }
        std::string_view rest = trimLeft(line.substr(pos));
        if (rest.empty() || rest.front() != '=') continue;
        rest = trimLeft(rest.substr(1));
        // An expandable string has this prefix before its quote. Types written without an opening
        // quote, such as dword:, fail the test below.
        if (rest.substr(0, 7) == "str(2):") rest.remove_prefix(7);
        if (rest.empty() || rest.front() != '"') continue;  // not a string value
        std::size_t vpos = 1;
        auto value = unescape(rest, vpos, '"');
        // A value without its closing quote is dropped. A complete one replaces an earlier value
        // of the same name.
        if (!value) continue;
        (*current)[name] = std::move(*value);
    }
    return reg;
}

WineRegistry WineRegistry::load(const std::filesystem::path& file, const std::vector<std::string>& wantedKeys) {
    std::error_code ec;
    // The size is checked before readFile, so an oversized file is refused without being loaded.
    auto size = std::filesystem::file_size(file, ec);
    if (ec) throw IoError("Cannot read " + file.string() + ": " + ec.message());
    if (size > kMaxWineRegistryFileSize) throw FormatError("The registry file " + file.string() + " is too large");
    auto data = readFile(file);
    return parse(data, wantedKeys);
}

bool WineRegistry::hasKey(std::string_view key) const { return keys_.count(asciiLower(key)) != 0; }

// Uses find rather than operator[], so asking for a missing key or value does not create it.
std::optional<std::string> WineRegistry::stringValue(std::string_view key, std::string_view name) const {
    auto k = keys_.find(asciiLower(key));
    if (k == keys_.end()) return std::nullopt;
    auto v = k->second.find(asciiLower(name));
    if (v == k->second.end()) return std::nullopt;
    return v->second;
}

std::filesystem::path defaultWinePrefix() {
    // A variable set to an empty text is treated like an unset one and falls through to the next
    // choice.
    if (const char* prefix = std::getenv("WINEPREFIX"); prefix != nullptr && *prefix != '\0') return prefix;
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        return std::filesystem::path(home) / ".wine";
    }
    return {};
}

// For "C:\Games" the letter is c, the drive is dosdevices/c: below the prefix, and "\Games" is
// what remains to be resolved under it.
std::optional<std::filesystem::path> wineToHostPath(const std::filesystem::path& prefix,
                                                    std::string_view windowsPath) {
    if (prefix.empty() || windowsPath.size() < 2 || windowsPath[1] != ':') return std::nullopt;
    const char letter = asciiLower(windowsPath.substr(0, 1))[0];
    if (letter < 'a' || letter > 'z') return std::nullopt;

    std::error_code ec;
    std::filesystem::path drive = prefix / "dosdevices" / (std::string(1, letter) + ":");
    // is_directory follows links, so a link whose target is gone counts as unmapped. Passing ec
    // makes a failure read as false instead of raising.
    if (!std::filesystem::is_directory(drive, ec)) {
        if (letter != 'c') return std::nullopt;
        drive = prefix / "drive_c";
        if (!std::filesystem::is_directory(drive, ec)) return std::nullopt;
    }
    return resolveGamePath(drive, windowsPath.substr(2), HostEntryKind::Directory);
}

}  // namespace furloom
