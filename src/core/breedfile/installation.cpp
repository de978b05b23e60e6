/*
 * Works out which installed game generations can be used and remembers the result for the rest of
 * the program. Detection walks the generations from newest to oldest, settles on one candidate
 * folder for each from the configured folders and the registry, and looks there for the resource
 * libraries through resolveGamePath. The constructors only store their inputs, so the roots,
 * libraries and generation numbers stay empty or 0 until detect() has run. The log lines and the
 * dialog filter are then derived from that stored state.
 */
#include "breedfile/installation.h"

#include <system_error>

#include "breedfile/host_path.h"
#include "common/errors.h"

namespace furloom {

namespace {

// Maps generations 2 to 5 to array indices 0 to 3. The range check has to come before the cast:
// generation 1 would give -1, which as a std::size_t is a huge index.
std::size_t slot(int generation) {
    if (generation < kOldestGeneration || generation > kNewestGeneration) {
        throw Error("There is no Petz generation " + std::to_string(generation));
    }
    return static_cast<std::size_t>(generation - kOldestGeneration);
}

std::optional<std::filesystem::path> library(const std::filesystem::path& root, std::string_view kind,
                                             int generation) {
    return resolveGamePath(root, gameLibraryName(kind, generation), HostEntryKind::File);
}

// Hands out the owning pointer itself by reference, so that setCurrent can replace the object. The
// static is created on first use and does not depend on the initialization order of other files.
std::unique_ptr<GameInstallation>& currentSlot() {
    static std::unique_ptr<GameInstallation> installation = std::make_unique<GameInstallation>();
    return installation;
}

}  // namespace

std::string gameLibraryName(std::string_view kind, int generation) {
    return "\\resource\\" + std::string(kind) + " " + std::to_string(generation) + " rez.dll";
}

GameInstallation::GameInstallation(const InstallationConfig& config)
    : configured_(config.configuredFolders),
      registry_(config.useRegistry ? makeSystemGameRegistry(config.winePrefix)
                                   : std::make_unique<NoGameRegistry>()) {}

// A null registry is replaced by one without keys, because detect() dereferences registry_
// unchecked.
GameInstallation::GameInstallation(std::array<std::filesystem::path, 4> configuredFolders,
                                   std::unique_ptr<GameRegistry> registry)
    : configured_(std::move(configuredFolders)),
      registry_(registry ? std::move(registry) : std::make_unique<NoGameRegistry>()) {}

void GameInstallation::detect() {
    // Results of an earlier run must go first: the loop fills a library only while its path is
    // still empty, so a leftover would block the new search.
    dogzGeneration_ = 0;
    catzGeneration_ = 0;
    dogzRoot_.clear();
    dogzLibrary_.clear();
    catzRoot_.clear();
    catzLibrary_.clear();
    petzLibrary_.clear();

    const auto registryRoots = registry_->readRootPaths();
    for (int n = kNewestGeneration; n >= kOldestGeneration; --n) {
        std::filesystem::path& configured = configured_[slot(n)];
        std::filesystem::path candidate;
        // A configured folder counts only if its petz library is found; otherwise the registry's
        // folder for that generation takes over.
        if (library(configured, "petz", n)) {
            candidate = configured;
        } else if (const auto& fromRegistry = registryRoots[slot(n)]) {
            candidate = *fromRegistry;
        }
        // An empty candidate names no folder at all; it never matches.
        auto petz = library(candidate, "petz", n);
        // configured is a reference into configured_, so this changes the input of the next
        // detect(): a folder taken from the registry now counts as configured, and one without a
        // petz library is forgotten.
        configured = petz ? candidate : std::filesystem::path();

        // Dogz and Catz are settled independently, and the first hit is the newest. If folder 5
        // holds only the catz library and folder 4 holds both, Catz uses generation 5 and Dogz
        // generation 4.
        if (dogzLibrary_.empty()) {
            if (auto dogz = library(candidate, "dogz", n)) {
                dogzLibrary_ = *dogz;
                dogzRoot_ = candidate;
                dogzGeneration_ = n;
            }
        }
        if (catzLibrary_.empty()) {
            if (auto catz = library(candidate, "catz", n)) {
                catzLibrary_ = *catz;
                catzRoot_ = candidate;
                catzGeneration_ = n;
            }
        }
        if (petzLibrary_.empty() && petz) petzLibrary_ = *petz;
    }
}

void GameInstallation::report(const LogSink& log) const {
    std::error_code ec;
    // Looks at the disk again, so a library removed since detect() is reported as not found. The
    // error_code overload returns false instead of throwing when the file cannot be examined.
    const bool petzPresent = !petzLibrary_.empty() && std::filesystem::is_regular_file(petzLibrary_, ec);
    if (petzPresent && (dogzGeneration_ > 0 || catzGeneration_ > 0)) {
        if (catzGeneration_ == 0) {
            log("Catz not found. You will only be able to edit Dogz in this session");
        } else {
            log("Using Catz version " + std::to_string(catzGeneration_) + " (" + catzLibrary_.string() + ")");
        }
        if (dogzGeneration_ == 0) {
            log("Dogz not found. You will only be able to edit Catz in this session");
        } else {
            log("Using Dogz version " + std::to_string(dogzGeneration_) + " (" + dogzLibrary_.string() + ")");
        }
    } else {
        log("Petz not found. You must set up your Petz folders in the settings before you can edit Petz");
    }
    log("");
}

std::optional<std::string> GameInstallation::openDialogFilter() const {
    // The test for both species must come first, since either single test would also succeed then.
    if (canOpenDogz() && canOpenCatz()) return "Breed file (*.dog,*.cat)|*.dog;*.cat";
    if (canOpenCatz()) return "Breed file (*.cat)|*.cat";
    if (canOpenDogz()) return "Breed file (*.dog)|*.dog";
    return std::nullopt;
}

const std::filesystem::path& GameInstallation::configuredFolder(int generation) const {
    return configured_[slot(generation)];
}

// Only stores the folder; the libraries in use do not change until the next detect().
void GameInstallation::setConfiguredFolder(int generation, std::filesystem::path folder) {
    configured_[slot(generation)] = std::move(folder);
}

GameInstallation& GameInstallation::current() { return *currentSlot(); }

// The previous installation is destroyed here, so references obtained from current() must not be
// kept across this call. Null installs a fresh, undetected one, which keeps current() valid to
// dereference.
void GameInstallation::setCurrent(std::unique_ptr<GameInstallation> installation) {
    currentSlot() = installation ? std::move(installation) : std::make_unique<GameInstallation>();
}

}  // namespace furloom
