#pragma once
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <span>
#include <string>
#include <string_view>

namespace furloom::testing {

// A fresh folder below the system's temporary folder, removed with everything in it.
class TempDir {
public:
    TempDir() {
        std::random_device rd;
        path_ = std::filesystem::temp_directory_path() / ("furloom-test-" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::filesystem::path& p) const { return path_ / p; }

private:
    std::filesystem::path path_;
};

// Writes a file, creating its folders.
inline void writeTestFile(const std::filesystem::path& file, std::span<const std::uint8_t> data) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
}

inline void writeTestFile(const std::filesystem::path& file, std::string_view text = "x") {
    writeTestFile(file, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

// A 64-bit Wine prefix with Petz 5 installed the way its installer leaves it:
// the game libraries (the fixture toolchain's modules) under C:\Program Files
// (x86)\StudioMythos\Petz 5 in the letter case the game uses, the 32-bit
// registry key under Wow6432Node, drive C mapped through dosdevices, and one
// texture file. Returns the host path of the game folder, or an empty path
// when the fixture modules were not built.
inline std::filesystem::path layOutWinePetz5(const std::filesystem::path& prefix) {
    namespace fs = std::filesystem;
    const fs::path fixtures = FURLOOM_FIXTURE_DIR;
    if (!fs::exists(fixtures / "installation_dogz.dll")) return {};
    const fs::path game = prefix / "drive_c" / "Program Files (x86)" / "StudioMythos" / "Petz 5";
    fs::create_directories(game / "Resource");
    fs::copy_file(fixtures / "installation_dogz.dll", game / "Resource" / "Dogz 5 Rez.dll");
    fs::copy_file(fixtures / "installation_catz.dll", game / "Resource" / "Catz 5 Rez.dll");
    fs::copy_file(fixtures / "installation_petz.dll", game / "Resource" / "Petz 5 Rez.dll");
    // A one-pixel 24-bit bitmap, red 50.
    const std::uint8_t bmp[58] = {'B', 'M', 58, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0, 0, 1, 0,
                                  0,   0,   1,  0, 0, 0, 1, 0, 24, 0, 0, 0, 0, 0, 4,  0, 0, 0, 0, 0,
                                  0,   0,   0,  0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  0, 50, 0};
    writeTestFile(game / "Art" / "Textures" / "Hair10.BMP", bmp);
    fs::create_directories(prefix / "dosdevices");
    fs::create_directory_symlink("../drive_c", prefix / "dosdevices" / "c:");
    writeTestFile(prefix / "system.reg",
                  "WINE REGISTRY Version 2\n"
                  ";; All keys relative to \\\\Machine\n\n#arch=win64\n\n"
                  "[Software\\\\Wow6432Node\\\\StudioMythos\\\\Petz 5\\\\4.00.00] 1700000000\n"
                  "#time=1d9a8b7c6d5e4f3\n"
                  "\"Petz Root Path\"=\"C:\\\\Program Files (x86)\\\\StudioMythos\\\\Petz 5\"\n\n");
    return prefix / "dosdevices" / "c:" / "Program Files (x86)" / "StudioMythos" / "Petz 5";
}

}  // namespace furloom::testing
