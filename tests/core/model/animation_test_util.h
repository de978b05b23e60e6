/*
 * Gives tests a scratch folder of their own and a way to put bytes into files below it. The folder
 * lives exactly as long as its AnimationTempDir object, so paths taken from it must not be used
 * after that.
 */
#pragma once
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <span>
#include <string>

namespace furloom::testing {

// A fresh folder below the system's temporary folder, removed with its contents.
class AnimationTempDir {
public:
    AnimationTempDir() {
        std::random_device rd;
        const std::string name = "furloom-anim-" + std::to_string(rd()) + std::to_string(rd());
        path_ = std::filesystem::temp_directory_path() / name;
        std::filesystem::create_directories(path_);
    }
    // The error_code overload keeps a failed removal from throwing out of the destructor, which
    // would end the process.
    ~AnimationTempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    // A copy would remove the folder while the other object still uses it.
    AnimationTempDir(const AnimationTempDir&) = delete;
    AnimationTempDir& operator=(const AnimationTempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::filesystem::path& p) const { return path_ / p; }

private:
    std::filesystem::path path_;
};

// Creates the parent folders first because ofstream creates only the file itself; an existing file
// is overwritten.
inline void writeBytes(const std::filesystem::path& file, std::span<const std::uint8_t> data) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
}

}  // namespace furloom::testing
