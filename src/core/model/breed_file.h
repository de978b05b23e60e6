#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "breedfile/installation.h"
#include "description/parse_report.h"
#include "model/breed.h"

namespace furloom {

class Notifier;

// A breed file opened the way the editor opens one, without a window: the
// species' model over the installed game's skeleton, its description read and
// parsed (problems go to onReport), its textures loaded (missing ones go to
// log). The caller resolves and draws it.
struct BreedFileLoad {
    // Where the skeleton comes from; null: the process-wide installation.
    // Textures are always looked up in the process-wide one.
    const GameInstallation* Installation = nullptr;
    ParseErrorHandler OnReport;
    std::function<void(const std::string&)> Log;
    Notifier* Messages = nullptr;  // missing animations; null: the process-wide notifier
    // The entries of the ball and line caches (the editor's carry drawable
    // objects); empty: plain entries.
    CachedBallClass BallClass;
    CachedLineClass LineClass;
};

// A ".dog" file (any letter case) is a dog, anything else a cat. Raises Error
// with the editor's refusal for a ".dog" or ".cat" file whose species has no
// installed game.
std::unique_ptr<TBreed> createBreedForFile(const std::filesystem::path& breedFile, const GameInstallation& installation,
                                           Notifier* messages = nullptr, CachedBallClass ballClass = {},
                                           CachedLineClass lineClass = {});

std::unique_ptr<TBreed> loadBreedFile(const std::filesystem::path& breedFile, const BreedFileLoad& how = {});

}  // namespace furloom
