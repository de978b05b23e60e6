#pragma once
#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "breedfile/installation_registry.h"

namespace furloom {

inline constexpr int kOldestGeneration = 2;
inline constexpr int kNewestGeneration = 5;

// Receives one log line at a time (the editor's log, the command line's output).
using LogSink = std::function<void(const std::string&)>;

// What detection starts from: the folders the user configured, per
// generation (index 0 is generation 2; empty when not set), and where the
// machine-wide registry is read.
struct InstallationConfig {
    std::array<std::filesystem::path, 4> configuredFolders;
    // The Wine prefix whose registry names the game's folders (ignored on
    // Windows, which has a registry of its own). Empty: no registry is read.
    std::filesystem::path winePrefix;
    bool useRegistry = true;
};

// The game's library file of a kind and generation below a root:
// "\resource\dogz 5 rez.dll" and so on.
std::string gameLibraryName(std::string_view kind, int generation);

// The installed game generations and, per species, the folder and resource
// library in use. Built by detect(); the editor keeps one process-wide
// instance (current()), tests make their own.
class GameInstallation {
public:
    // No registry: only configured folders count.
    GameInstallation() : registry_(std::make_unique<NoGameRegistry>()) {}
    explicit GameInstallation(const InstallationConfig& config);
    GameInstallation(std::array<std::filesystem::path, 4> configuredFolders, std::unique_ptr<GameRegistry> registry);

    // Rebuilds the state from the configured folders and the registry, newest
    // generation first; rewrites each configured folder to the root found for
    // its generation, or empty. Never fails.
    void detect();

    // Writes the outcome as the editor's log lines.
    void report(const LogSink& log) const;

    // The Open dialog's filter for the breed kinds that can be edited, or
    // nullopt when neither can (the dialog keeps its filter then).
    std::optional<std::string> openDialogFilter() const;
    bool canOpenDogz() const { return !dogzLibrary_.empty(); }
    bool canOpenCatz() const { return !catzLibrary_.empty(); }

    const std::filesystem::path& configuredFolder(int generation) const;
    void setConfiguredFolder(int generation, std::filesystem::path folder);
    const std::array<std::filesystem::path, 4>& configuredFolders() const { return configured_; }

    const std::filesystem::path& dogzRoot() const { return dogzRoot_; }
    const std::filesystem::path& dogzLibrary() const { return dogzLibrary_; }
    int dogzGeneration() const { return dogzGeneration_; }
    const std::filesystem::path& catzRoot() const { return catzRoot_; }
    const std::filesystem::path& catzLibrary() const { return catzLibrary_; }
    int catzGeneration() const { return catzGeneration_; }
    const std::filesystem::path& petzLibrary() const { return petzLibrary_; }

    // The process-wide installation; an empty one (nothing detected) until set.
    static GameInstallation& current();
    static void setCurrent(std::unique_ptr<GameInstallation> installation);

private:
    std::array<std::filesystem::path, 4> configured_;
    std::unique_ptr<GameRegistry> registry_;
    std::filesystem::path dogzRoot_, dogzLibrary_;
    int dogzGeneration_ = 0;
    std::filesystem::path catzRoot_, catzLibrary_;
    int catzGeneration_ = 0;
    std::filesystem::path petzLibrary_;
};

}  // namespace furloom
