/*
 * Fetches a species' animation bytes from the installed game. Header and animation requests both
 * go through readModuleResource, which opens the module anew for each request and turns its
 * failures into an empty result. Only animations have a second place to look, a loose file below
 * the game folder. The TBaseBallManager constructor that builds on this source is defined here
 * too.
 */
#include "model/animation_game_source.h"

#include "breedfile/host_path.h"
#include "breedfile/resource_id.h"
#include "breedfile/resource_module.h"
#include "common/errors.h"
#include "common/file_io.h"
#include "model/base_ball_manager.h"

namespace furloom {

namespace {

// The resource's bytes, or nothing when the module is missing, unreadable,
// damaged or without it: to the caller all of these mean "not there".
std::optional<std::vector<std::uint8_t>> readModuleResource(const std::filesystem::path& module,
                                                            const std::string& type, const std::string& name) {
    if (module.empty()) return std::nullopt;
    std::error_code ec;
    // The error_code overload does not throw on a file system error; it answers false, which ends
    // here as "not there".
    if (!std::filesystem::is_regular_file(module, ec)) return std::nullopt;
    // Only Error is turned into an empty result; other exceptions, such as a failed allocation,
    // still reach the caller.
    try {
        const ResourceModule loaded = ResourceModule::load(module);
        const ResourceLeaf* leaf = loaded.tree.find(ResourceId(type), ResourceId(name), ResourceId(kLanguageUsEnglish));
        if (!leaf) return std::nullopt;
        // The leaf belongs to the tree of the local module, so the bytes must leave as a vector of
        // their own before that module is destroyed.
        return leaf->data.toVector();
    } catch (const Error&) {
        return std::nullopt;
    }
}

}  // namespace

GameAnimationSource::GameAnimationSource(std::filesystem::path gameFolder, std::filesystem::path resourceModule)
    : gameFolder_(std::move(gameFolder)), resourceModule_(std::move(resourceModule)) {}

std::optional<std::vector<std::uint8_t>> GameAnimationSource::readHeader(const std::string& species) {
    return readModuleResource(resourceModule_, "BHD", species);
}

std::optional<std::vector<std::uint8_t>> GameAnimationSource::readAnimation(const std::string& species,
                                                                              int animation) {
    const std::string name = animationName(species, animation);
    // The module wins: the loose file is tried only when the module yields nothing for this name.
    if (auto bytes = readModuleResource(resourceModule_, "BDT", name)) return bytes;
    if (gameFolder_.empty()) return std::nullopt;
    // For species DOG and animation 211 this asks for ptzfiles\DOG\DOG211.bdt.
    const auto path = resolveGamePath(gameFolder_, "ptzfiles\\" + species + "\\" + name + ".bdt");
    if (!path) return std::nullopt;
    try {
        return readFile(*path);
    } catch (const IoError&) {
        return std::nullopt;
    }
}

// Members are initialised in the order the class declares them, with source_ first. It therefore
// copies both paths before they are moved into gameFolder_ and resourceModule_; declaring source_
// after them would hand it moved-from paths.
TBaseBallManager::TBaseBallManager(std::filesystem::path gameFolder, std::filesystem::path resourceModule,
                                   std::string speciesName, Notifier* notifier)
    : source_(std::make_unique<GameAnimationSource>(gameFolder, resourceModule)),
      speciesName_(std::move(speciesName)),
      gameFolder_(std::move(gameFolder)),
      resourceModule_(std::move(resourceModule)),
      notifier_(notifier) {}

}  // namespace furloom
