#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace furloom {

// Largest registry file we read; a real prefix's system.reg is a few megabytes.
inline constexpr std::uintmax_t kMaxWineRegistryFileSize = std::uintmax_t{256} << 20;

// The string values of chosen keys of a Wine registry file (system.reg,
// user.reg): the text format that begins "WINE REGISTRY Version 2", with
// "[Key\\Path] timestamp" lines and "Name"="value" lines in C-like escapes.
// Only the keys asked for are kept, so reading a large file costs little
// memory. Key paths are given with single backslashes ("Software\\PF.Magic"
// in C++ source) and, like value names, are compared ignoring ASCII case.
// Text is returned as UTF-8.
class WineRegistry {
public:
    // Raises FormatError when data is not a Wine registry file.
    static WineRegistry parse(std::span<const std::uint8_t> data, const std::vector<std::string>& wantedKeys);
    // Reads and parses a file; raises IoError or FormatError.
    static WineRegistry load(const std::filesystem::path& file, const std::vector<std::string>& wantedKeys);

    // True when the file holds the key (one of the wanted ones).
    bool hasKey(std::string_view key) const;
    // The key's string value (REG_SZ or REG_EXPAND_SZ, not expanded); nullopt
    // when the key or the value is missing or the value is of another type.
    // An empty name asks for the key's default value ("@").
    std::optional<std::string> stringValue(std::string_view key, std::string_view name) const;

private:
    // lower-case key path -> lower-case value name -> value
    std::map<std::string, std::map<std::string, std::string>> keys_;
};

// The Wine prefix the user's programs run in: $WINEPREFIX, else ~/.wine.
// Empty when neither variable gives a folder.
std::filesystem::path defaultWinePrefix();

// Turns a Windows path of a program running in the prefix ("C:\Program
// Files\Petz 5") into the host path of the same folder, through the prefix's
// drive mapping: the drive's link in dosdevices ("c:" -> "../drive_c"), and
// for drive C the prefix's drive_c when that link is missing. Components below
// the drive are matched ignoring case. Returns nullopt for a path without a
// drive letter, an unmapped drive, a ".." component, or a folder that does
// not exist.
std::optional<std::filesystem::path> wineToHostPath(const std::filesystem::path& prefix, std::string_view windowsPath);

}  // namespace furloom
