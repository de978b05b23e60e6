/*
 * Reports the description names, breed ID, name and texture folder of each breed file given. The
 * registration object carries the command's help and a lambda that binds the options to a shared
 * InfoOptions and returns the closure that calls runInfo. runInfo passes infoOfFile to
 * runOverFiles as the work for one file. infoOfFile turns every std::exception into a status and a
 * message inside its FileResult, so a bad file is reported as its own result instead of unwinding
 * through runOverFiles.
 */
#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <optional>

#include "breed_batch.h"
#include "breedfile/breed_identity.h"
#include "breedfile/codepage_1252.h"
#include "breedfile/description_resource.h"
#include "breedfile/resource_module.h"
#include "command.h"
#include "description_source.h"
#include "json_output.h"

namespace furloom::cli {

namespace {

struct InfoOptions {
    BatchOptions batch;
    // No value means the user named no description. infoOfFile relies on the difference: with a
    // value a missing description fails the file, without one the other fields are still shown.
    std::optional<std::u16string> description;
};

// Builds one file's report as strings in the result and prints nothing itself. ID, name and folder
// are all read before the first report field enters the JSON object, so a throw while reading them
// leaves an object with just file, error and status.
FileResult infoOfFile(const std::filesystem::path& file, const InfoOptions& options) {
    FileResult result;
    nlohmann::ordered_json json{{"file", file.string()}};
    try {
        const ResourceModule module = readBreedModule(file);
        std::u16string name;
        std::vector<std::u16string> names;
        try {
            BreedDescription description = descriptionOfModule(module, file, options.description.value_or(u""));
            name = std::move(description.Name);
            names = std::move(description.Names);
        } catch (const BreedFileError& e) {
            // Without a usable description the rest is still worth showing,
            // unless the user asked for one that is not there.
            if (options.description) throw;
            // NoDescription is the one problem tolerated here. Any other BreedFileError goes on to
            // the outer catch and gives status 1.
            if (e.problem() != BreedFileProblem::NoDescription) throw;
            // name stays empty on this path, but resources of the description type may still have
            // names to list. The type is compared without regard to case, and entries whose name
            // is a number are skipped.
            for (const auto& t : module.tree.types())
                if (t->type.equalsIgnoringCase(ResourceId(kDescriptionType)))
                    for (const auto& n : t->names)
                        if (n->name.isName()) names.push_back(n->name.name());
        }
        const auto id = breedIdOf(module.tree);
        // The module's strings are in code page 1252, while both output forms are UTF-8.
        const std::string breedName = cp1252ToUtf8(breedStringOf(module.tree, kBreedNameString));
        const std::string folder = cp1252ToUtf8(breedStringOf(module.tree, kTextureFolderString));
        if (options.batch.json) {
            json["description"] = utf16ToUtf8(name);
            json["descriptions"] = nlohmann::ordered_json::array();
            for (const auto& n : names) json["descriptions"].push_back(utf16ToUtf8(n));
            // A missing ID becomes JSON null rather than 0, so it cannot be taken for a breed
            // whose ID is 0.
            json["id"] = id ? nlohmann::ordered_json(*id) : nlohmann::ordered_json();
            json["name"] = breedName;
            json["texture_folder"] = folder;
        } else {
            std::string all;
            for (const auto& n : names) all += (all.empty() ? "" : ", ") + utf16ToUtf8(n);
            result.out = "description: " + utf16ToUtf8(name) + "\ndescriptions: " + all +
                         "\nid: " + (id ? std::to_string(*id) : std::string()) + "\nname: " + breedName +
                         "\ntexture folder: " + folder + "\n";
        }
    } catch (const std::exception& e) {
        result.status = 1;
        if (options.batch.json) {
            json["error"] = e.what();
        } else {
            result.err = std::string("furloom-cli info: ") + e.what() + "\n";
        }
    }
    // Runs after success and failure alike, so a failed file also yields one JSON object, and this
    // replaces whatever result.out held.
    if (options.batch.json) {
        json["status"] = result.status;
        result.out = jsonLine(json);
    }
    return result;
}

int runInfo(const InfoOptions& options) {
    return runOverFiles("info", options.batch, [&](const std::filesystem::path& file) { return infoOfFile(file, options); });
}

const CommandRegistration registration{Command{
    "info",
    "show breed files' descriptions, ID, name and texture folder",
    "furloom-cli info FILE... [--description NAME] [--jobs N] [--json]",
    "Prints five lines about each breed file FILE (a folder stands for every .dog\n"
    "and .cat file below it; with several files each file's lines follow a line\n"
    "\"==> FILE <==\", in the order given):\n"
    "  description: the description resource (\"LNZ\") the editor opens: NAME, or\n"
    "               the first whose name lacks PUP\n"
    "  descriptions: every description resource, in stored order\n"
    "  id: the breed ID from the sprite resource\n"
    "  name: the breed name (string 1001)\n"
    "  texture folder: the breed's texture folder (string 1002)\n"
    "A value the file does not have is left empty. --json prints one object per\n"
    "file instead (file, status, description, descriptions, id, name,\n"
    "texture_folder; error when the file cannot be read). Files are only read.\n"
    "Exit status: 0 on success; 1 when a FILE cannot be read (missing, not a\n"
    "module), has no description NAME or its sprite resource is damaged, or a\n"
    "folder holds no breed; 2 for wrong arguments.\n",
    [](CLI::App& app) -> CommandRun {
        // Shared because CLI11 writes into this object during parsing, after this lambda has
        // returned. The returned closure holds the only lasting reference, so it must be kept
        // until the command has run.
        auto options = std::make_shared<InfoOptions>();
        addBatchOptions(app, options->batch, "breed files or folders of breed files");
        addDescriptionOption(app, options->description);
        return [options] { return runInfo(*options); };
    },
}};

}  // namespace

}  // namespace furloom::cli
