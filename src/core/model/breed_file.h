#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "breedfile/installation.h"
#include "description/parse_report.h"
#include "model/breed.h"

namespace furloom {

class Notifier;
struct ResourceModule;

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

enum class BreedSpecies { Dog, Cat };

// What a file's extension says: ".dog" a dog, ".cat" a cat (any letter case);
// nothing for any other extension.
std::optional<BreedSpecies> speciesOfExtension(const std::filesystem::path& breedFile);
// What the description's "Species" record says: 2 (or "dog") a dog, 1 (or
// "cat") a cat; nothing without such a record or for another value.
std::optional<BreedSpecies> speciesOfDescription(std::span<const std::string_view> lines);

// The species' model over the installation's skeleton. Raises Error with the
// editor's refusal when the species has no installed game.
std::unique_ptr<TBreed> createBreedOfSpecies(BreedSpecies species, const GameInstallation& installation,
                                             Notifier* messages = nullptr, CachedBallClass ballClass = {},
                                             CachedLineClass lineClass = {});

// A breed file loaded: the model, the description it holds, every
// description name of the file in stored order, and the module as read.
struct LoadedBreedFile {
    std::unique_ptr<TBreed> Breed;
    BreedSpecies Species = BreedSpecies::Cat;
    std::u16string DescriptionName;
    std::vector<std::u16string> DescriptionNames;
    std::shared_ptr<const ResourceModule> Module;
    // Said at once to the user (also through Log): a damaged file, what is
    // wrong with it and what can be done.
    std::vector<std::string> Warnings;
};

// Reads the file once (for reading only, no lock) and builds the model of the
// description named, or of the usual one when the name is empty. The species
// comes from the extension, else from the file's descriptions' "Species"
// records (the one opened first, then the others in stored order), so the
// young pet stands on the adult's skeleton. A file damaged in part opens when
// its description can be read, with a warning. Raises BreedFileError saying
// why the breed cannot be opened (see description_resource.h; UnknownSpecies
// when neither tells), Error when the species' game is missing.
LoadedBreedFile loadBreedFileDescription(const std::filesystem::path& breedFile, const BreedFileLoad& how = {},
                                         const std::u16string& descriptionName = {});

std::unique_ptr<TBreed> loadBreedFile(const std::filesystem::path& breedFile, const BreedFileLoad& how = {},
                                      const std::u16string& descriptionName = {});

}  // namespace furloom
