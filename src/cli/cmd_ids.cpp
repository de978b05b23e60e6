/*
 * Lists the breeds of whole collections by ID and points out IDs held more than once, with free
 * ones to use instead. runIds collects the files, has identify read them on several threads
 * through runInOrder, and sorts what comes back. One pass over the sorted breeds prints them and
 * groups them by ID; the groups of two or more go to suggestFreeIds. A file that cannot be read is
 * reported and left out, and the others are still listed.
 */
#include <CLI/CLI.hpp>

#include <algorithm>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "breed_batch.h"
#include "breed_ids.h"
#include "breedfile/breed_identity.h"
#include "breedfile/codepage_1252.h"
#include "breedfile/description_resource.h"
#include "breedfile/resource_module.h"
#include "command.h"
#include "description/text_utils.h"
#include "model/breed_file.h"

namespace furloom::cli {

namespace {

namespace fs = std::filesystem;

// Either error is set and the breed is not listed, or error is empty and the other fields hold
// what was read. An empty id means the file was read but gave no ID.
struct BreedIdentity {
    fs::path file;
    std::optional<int> id;
    std::string name;
    std::string species;
    std::string error;  // the file cannot be read
};

// The file name is asked first, as it is cheap; the description is fetched from the module only
// when the name does not tell. If neither does, or there is no description, the answer is "?".
std::string speciesOf(const fs::path& file, const ResourceModule& module) {
    auto species = speciesOfExtension(file);
    if (!species) {
        try {
            const BreedDescription d = descriptionOfModule(module, file, u"");
            const auto text = std::string_view(reinterpret_cast<const char*>(d.Bytes.data()), d.Bytes.size());
            // These views point into text, which points into d.Bytes, so d must live until the
            // species has been told.
            const auto lines = splitLineViews(text);
            species = speciesOfDescription(lines);
        } catch (const Error&) {
            // Without a description there is nothing more to tell.
        }
    }
    if (!species) return "?";
    return *species == BreedSpecies::Dog ? "dog" : "cat";
}

BreedIdentity identify(const fs::path& file) {
    BreedIdentity identity{file, std::nullopt, {}, {}, {}};
    // identify runs on the worker threads of runInOrder, where work must not throw, so a failure
    // travels back as text in error.
    try {
        const ResourceModule module = readBreedModule(file);
        identity.id = breedIdOf(module.tree);
        // The name is stored in code page 1252 and converted here, so that the listing is UTF-8.
        identity.name = cp1252ToUtf8(breedStringOf(module.tree, kBreedNameString));
        identity.species = speciesOf(file, module);
    } catch (const std::exception& e) {
        identity.error = e.what();
    }
    return identity;
}

int runIds(const BatchOptions& options) {
    const BreedFileList list = collectBreedFiles(options.inputs);
    int status = list.problems.empty() ? 0 : 1;
    for (const auto& problem : list.problems) std::cerr << "furloom-cli ids: " << problem << '\n';
    std::vector<BreedIdentity> breeds;
    // The second function runs on the calling thread, in file order, so it can change breeds and
    // status without a lock. The first runs on the workers and only reads list.
    runInOrder<BreedIdentity>(
        list.files.size(), options.jobs, [&](std::size_t i) { return identify(list.files[i]); },
        [&](std::size_t, BreedIdentity&& identity) {
            if (identity.error.empty()) {
                breeds.push_back(std::move(identity));
                return;
            }
            std::cerr << "furloom-cli ids: " << identity.error << '\n';
            status = 1;
        });
    // An empty optional sorts before any number, so breeds without an ID come first. The sort is
    // stable: breeds with the same ID keep the order of the files.
    std::stable_sort(breeds.begin(), breeds.end(),
                     [](const BreedIdentity& a, const BreedIdentity& b) { return a.id < b.id; });
    std::set<int> used;
    // The pointers lead into breeds, which must not grow or be sorted again from here on, or they
    // would dangle.
    std::map<int, std::vector<const BreedIdentity*>> byId;
    for (const auto& breed : breeds) {
        std::cout << (breed.id ? std::to_string(*breed.id) : "-") << '\t' << breed.name << '\t' << breed.species
                  << '\t' << breed.file.string() << '\n';
        // A breed without an ID is listed but takes no part in the search for shared ones;
        // otherwise two such breeds would seem to clash.
        if (!breed.id) continue;
        used.insert(*breed.id);
        byId[*breed.id].push_back(&breed);
    }
    // Breeds with IDs 5, 5 and 9 give used {5, 9} and shared {5: 2}, so one new ID is sought and 4
    // is suggested.
    std::map<int, int> shared;
    for (const auto& [id, holders] : byId)
        if (holders.size() > 1) shared[id] = static_cast<int>(holders.size());
    // The status may already be 1 here, from a folder problem or an unreadable file, even though
    // no ID is shared.
    if (shared.empty()) return status;
    const auto suggestions = suggestFreeIds(used, shared);
    std::cout << "\nShared IDs (the game tells breeds apart by ID alone):\n";
    for (const auto& [id, count] : shared) {
        std::cout << "  " << id << " is carried by " << count << " breeds:";
        for (const BreedIdentity* breed : byId[id]) std::cout << ' ' << breed->file.string();
        std::cout << "\n    nearest free IDs:";
        // suggestFreeIds makes an entry for each key of shared, so at() finds one; its list is
        // shorter than count - 1 when the free IDs run out.
        for (const int free : suggestions.at(id)) std::cout << ' ' << free;
        std::cout << '\n';
    }
    return 1;
}

const CommandRegistration registration{Command{
    "ids",
    "list the breed IDs of collections of breeds and every ID two breeds share",
    "furloom-cli ids FOLDER... [--jobs N]",
    "Reads every breed file in the folders (and below; files may be named too) and\n"
    "prints one tab-separated line per breed, in the order of their IDs:\n"
    "  ID NAME SPECIES FILE\n"
    "(ID \"-\" when the breed has no sprite record, SPECIES \"?\" when neither the\n"
    "name nor the description tells). Then, since the game tells breeds apart by\n"
    "ID alone, every ID that two or more breeds carry, with its breeds and the\n"
    "free IDs nearest to it, one for each breed beyond the first, as new IDs for\n"
    "them (furloom-cli save-as gives a breed a new ID).\n"
    "Exit status: 0 when no ID is shared; 1 when one is, or a file cannot be read\n"
    "or a folder holds no breed; 2 for wrong arguments.\n",
    [](CLI::App& app) -> CommandRun {
        auto options = std::make_shared<BatchOptions>();
        // The false leaves out --json, as this command prints only text.
        addBatchOptions(app, *options, "folders of breed files, or breed files", false);
        return [options] { return runIds(*options); };
    },
}};

}  // namespace

}  // namespace furloom::cli
