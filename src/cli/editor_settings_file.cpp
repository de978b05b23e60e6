#include "editor_settings_file.h"

#include <cstdlib>
#include <fstream>

#include "breedfile/wine_registry.h"
#include "description/text_utils.h"

namespace furloom::cli {

namespace {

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

}  // namespace

std::filesystem::path editorSettingsPath() {
    std::filesystem::path base;
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg != nullptr && *xdg == '/') {
        base = xdg;
    } else if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        base = std::filesystem::path(home) / ".config";
    } else {
        return {};
    }
    return base / "Vandrel" / "Furloom.conf";
}

std::string unescapeSettingsValue(std::string_view raw) {
    std::string out;
    std::string_view text = raw;
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    bool quoted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"') {
            quoted = !quoted;
            continue;
        }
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
            case '0': out += '\0'; break;
            case 'x': {
                unsigned code = 0;
                int digits = 0;
                while (digits < 4 && i + 1 < text.size() && hexDigit(text[i + 1]) >= 0) {
                    code = code * 16 + static_cast<unsigned>(hexDigit(text[++i]));
                    ++digits;
                }
                appendUtf8(out, code);
                break;
            }
            default: out += e; break;  // \\, \", and anything else stands for itself
        }
    }
    // A text that starts with '@' is stored with the '@' doubled.
    if (out.size() >= 2 && out[0] == '@' && out[1] == '@') out.erase(0, 1);
    return out;
}

std::optional<InstallationConfig> readEditorSettings(const std::filesystem::path& file) {
    if (file.empty()) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    InstallationConfig config;
    std::optional<std::string> prefix;
    std::string section;
    std::string line;
    // The file is small; a runaway one is cut short rather than read whole.
    for (int count = 0; count < 10000 && std::getline(in, line); ++count) {
        const std::string text = trimText(line);
        if (text.empty() || text[0] == ';' || text[0] == '#') continue;
        if (text.front() == '[') {
            section = text;
            continue;
        }
        if (section != "[General]") continue;
        const auto eq = text.find('=');
        if (eq == std::string::npos) continue;
        const std::string key = trimText(text.substr(0, eq));
        const std::string value = unescapeSettingsValue(text.substr(eq + 1));
        if (key.size() == 9 && key.rfind("Petz", 0) == 0 && key.compare(5, 4, "path") == 0 && key[4] >= '2' &&
            key[4] <= '5') {
            config.configuredFolders[static_cast<std::size_t>(key[4] - '2')] = value;
        } else if (key == "WinePrefix") {
            prefix = value;
        }
    }
    // The editor leaves the prefix empty to mean the usual one.
    config.winePrefix = prefix && !prefix->empty() ? std::filesystem::path(*prefix) : defaultWinePrefix();
    config.useRegistry = !config.winePrefix.empty();
    return config;
}

}  // namespace furloom::cli
