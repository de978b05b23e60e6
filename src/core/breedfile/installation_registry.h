#pragma once
#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace furloom {

// What the machine-wide registry says about one game generation.
//   nullopt       the generation's key cannot be opened
//   empty path    the key exists but gives no usable folder
//   a path        the host folder its "Petz Root Path" value names
using GenerationRootPath = std::optional<std::filesystem::path>;

// The game's machine-wide record of where each generation is installed: one
// key per generation with the string value "Petz Root Path". Read only.
class GameRegistry {
public:
    virtual ~GameRegistry() = default;
    // Reads all four generations at once; index 0 is generation 2. Never raises:
    // a source that cannot be read reports every key as missing.
    virtual std::array<GenerationRootPath, 4> readRootPaths() const = 0;
};

// The generation's key below HKEY_LOCAL_MACHINE, e.g. "SOFTWARE\PF.Magic\Petz 4\4.00.00".
std::string generationRegistryKey(int generation);

// A registry that has no keys: the configured folders alone decide.
class NoGameRegistry final : public GameRegistry {
public:
    std::array<GenerationRootPath, 4> readRootPaths() const override { return {}; }
};

// The registry of a Wine prefix: its system.reg file, the key in the native
// view or, as a 32-bit game writes it in a 64-bit prefix, under Wow6432Node
// (preferred when both exist, since that is the view the game itself reads),
// with the Windows folder mapped to the host through the prefix's drives.
class WineGameRegistry final : public GameRegistry {
public:
    explicit WineGameRegistry(std::filesystem::path prefix) : prefix_(std::move(prefix)) {}
    std::array<GenerationRootPath, 4> readRootPaths() const override;
    const std::filesystem::path& prefix() const { return prefix_; }

private:
    std::filesystem::path prefix_;
};

#ifdef _WIN32
// The real machine-wide registry (HKEY_LOCAL_MACHINE), read through its own 32-bit view.
class WindowsGameRegistry final : public GameRegistry {
public:
    std::array<GenerationRootPath, 4> readRootPaths() const override;
};
#endif

// The platform's source: the Windows registry on Windows, the Wine prefix's
// registry elsewhere (no registry when winePrefix is empty).
std::unique_ptr<GameRegistry> makeSystemGameRegistry(const std::filesystem::path& winePrefix);

}  // namespace furloom
