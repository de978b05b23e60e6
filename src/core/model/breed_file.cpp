/*
 * Turns a breed file into a filled model: the module is read, one description is taken from it,
 * the species is settled, and a dog or cat model is built and loaded from the description's text.
 * The species has to be known before anything is parsed, because it picks both the model class and
 * the installed game whose skeleton the model stands on. Whatever is read along the way, from
 * names to warnings and the module itself, is handed back beside the model.
 */
#include "model/breed_file.h"

#include "breedfile/description_resource.h"
#include "breedfile/host_path.h"
#include "breedfile/module_salvage.h"
#include "breedfile/resource_module.h"
#include "common/errors.h"
#include "description/text_utils.h"
#include "model/drawn_over.h"
#include "model/species.h"

namespace furloom {

namespace {

// Views into bytes, which must outlive them.
std::vector<std::string_view> linesOf(const std::vector<std::uint8_t>& bytes) {
    return splitLineViews(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

}  // namespace

std::optional<BreedSpecies> speciesOfExtension(const std::filesystem::path& breedFile) {
    const std::string ext = asciiLower(breedFile.extension().string());
    if (ext == ".dog") return BreedSpecies::Dog;
    if (ext == ".cat") return BreedSpecies::Cat;
    return std::nullopt;
}

std::optional<BreedSpecies> speciesOfDescription(std::span<const std::string_view> lines) {
    // The first non-empty record under the heading settles the answer. "[Species]" followed by "3"
    // and then "2" gives nothing, since the search ends at the "3".
    bool inSpecies = false;
    for (const auto& line : lines) {
        const std::string_view data = trimView(dataPartView(line));
        // Every heading sets the flag afresh, so the heading after "[Species]" closes it again and
        // a "2" in some other section is not taken for a species.
        if (!data.empty() && data.front() == '[') {
            inSpecies = asciiLower(std::string(data)) == "[species]";
            continue;
        }
        if (!inSpecies || data.empty()) continue;
        const auto fields = splitFields(data);
        const std::string value = fields.empty() ? std::string() : asciiLower(fields.front());
        if (value == "2" || value == "dog") return BreedSpecies::Dog;
        if (value == "1" || value == "cat") return BreedSpecies::Cat;
        return std::nullopt;
    }
    return std::nullopt;
}

std::unique_ptr<TBreed> createBreedOfSpecies(BreedSpecies species, const GameInstallation& installation,
                                             Notifier* messages, CachedBallClass ballClass, CachedLineClass lineClass) {
    if (species == BreedSpecies::Dog) {
        // Tested before the model is made, as its constructor takes this game's root and library.
        // Only the chosen species' game is asked for: a cat opens with no Dogz set up.
        if (installation.dogzGeneration() == 0) {
            throw Error(
                "You don't have a path to a Dogz installation set up yet, so can't edit Dogz. Enter one in the "
                "settings.");
        }
        return std::make_unique<TDog>(installation.dogzRoot(), installation.dogzLibrary(), messages, std::move(ballClass),
                                      std::move(lineClass));
    }
    if (installation.catzGeneration() == 0) {
        throw Error(
            "You don't have a path to a Catz installation set up yet, so can't edit Catz. Enter one in the settings.");
    }
    return std::make_unique<TCat>(installation.catzRoot(), installation.catzLibrary(), messages, std::move(ballClass),
                                  std::move(lineClass));
}

LoadedBreedFile loadBreedFileDescription(const std::filesystem::path& breedFile, const BreedFileLoad& how,
                                         const std::u16string& descriptionName) {
    const GameInstallation& installation = how.Installation ? *how.Installation : GameInstallation::current();
    auto module = std::make_shared<const ResourceModule>(readBreedModuleForEditing(breedFile));
    BreedDescription read = descriptionOfModule(*module, breedFile, descriptionName);
    LoadedBreedFile out;
    // The extension wins over the record: a ".cat" file whose description says 2 still opens as a
    // cat.
    auto species = speciesOfExtension(breedFile);
    if (!species) species = speciesOfDescription(linesOf(read.Bytes));
    // Names and AllBytes run in parallel, so one index serves both. The opened description is
    // passed over because it was asked just above, and the loop ends at the first that answers.
    for (std::size_t i = 0; !species && i < read.Names.size(); ++i) {
        if (read.Names[i] != read.Name) species = speciesOfDescription(linesOf(read.AllBytes[i]));
    }
    if (!species) {
        throw BreedFileError(BreedFileProblem::UnknownSpecies,
                             "Can't tell whether '" + breedFile.string() +
                                 "' is a dog or a cat: its name ends neither in .dog nor in .cat and its description "
                                 "has no \"Species\" record. Rename it to .dog or .cat.");
    }
    out.Species = *species;
    out.Breed = createBreedOfSpecies(*species, installation, how.Messages, how.BallClass, how.LineClass);
    if (auto warning = damagedBreedWarning(breedFile, *module)) {
        // Log takes the text before the next statement moves it into Warnings.
        if (how.Log) how.Log(*warning);
        out.Warnings.push_back(std::move(*warning));
    }
    // Set before the text is parsed; a handler set afterwards would miss the problems found by
    // LoadFromText.
    out.Breed->OnParseError = how.OnReport;
    out.Breed->LoadFromText(std::string_view(reinterpret_cast<const char*>(read.Bytes.data()), read.Bytes.size()));
    // Needs the names in "read", so it must come before they are moved into the result below.
    drawOverNamedDescription(*out.Breed, read,
                             *species == BreedSpecies::Dog ? installation.dogzRoot() : installation.catzRoot(), how.Log);
    out.Breed->LoadTextures(breedFile, how.Log);
    out.DescriptionName = std::move(read.Name);
    out.DescriptionNames = std::move(read.Names);
    out.Module = std::move(module);
    return out;
}

std::unique_ptr<TBreed> loadBreedFile(const std::filesystem::path& breedFile, const BreedFileLoad& how,
                                      const std::u16string& descriptionName) {
    // Only the model is kept. Warnings go with the rest of the result, so a caller of this form
    // learns of a damaged file through Log alone.
    return loadBreedFileDescription(breedFile, how, descriptionName).Breed;
}

}  // namespace furloom
