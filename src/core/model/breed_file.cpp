#include "model/breed_file.h"

#include "breedfile/description_resource.h"
#include "common/errors.h"
#include "model/species.h"

namespace furloom {

namespace {

std::string upperExtension(const std::filesystem::path& path) {
    std::string ext = path.extension().string();
    for (char& c : ext) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return ext;
}

}  // namespace

std::unique_ptr<TBreed> createBreedForFile(const std::filesystem::path& breedFile, const GameInstallation& installation,
                                           Notifier* messages, CachedBallClass ballClass, CachedLineClass lineClass) {
    const std::string ext = upperExtension(breedFile);
    if (ext == ".DOG") {
        if (installation.dogzGeneration() == 0) {
            throw Error(
                "You don't have a path to a Dogz installation set up yet, so can't edit Dogz. Enter one in the "
                "settings.");
        }
        return std::make_unique<TDog>(installation.dogzRoot(), installation.dogzLibrary(), messages, std::move(ballClass),
                                      std::move(lineClass));
    }
    // Files of any other extension are taken for cats, as the editor does.
    if (ext == ".CAT" && installation.catzGeneration() == 0) {
        throw Error(
            "You don't have a path to a Catz installation set up yet, so can't edit Catz. Enter one in the settings.");
    }
    return std::make_unique<TCat>(installation.catzRoot(), installation.catzLibrary(), messages, std::move(ballClass),
                                  std::move(lineClass));
}

std::unique_ptr<TBreed> loadBreedFile(const std::filesystem::path& breedFile, const BreedFileLoad& how) {
    const GameInstallation& installation = how.Installation ? *how.Installation : GameInstallation::current();
    const std::vector<std::string> lines = readDescription(breedFile);
    auto breed = createBreedForFile(breedFile, installation, how.Messages, how.BallClass, how.LineClass);
    breed->OnParseError = how.OnReport;
    breed->LoadFromStrings(lines);
    breed->LoadTextures(breedFile, how.Log);
    return breed;
}

}  // namespace furloom
