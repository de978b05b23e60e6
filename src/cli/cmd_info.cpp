#include <iostream>

#include "breedfile/breed_identity.h"
#include "breedfile/codepage_1252.h"
#include "breedfile/description_resource.h"
#include "breedfile/resource_module.h"
#include "command.h"
#include "description_source.h"

namespace furloom::cli {

namespace {

int runInfo(const std::vector<std::string>& arguments) {
    std::vector<std::string> args = arguments;
    const auto wanted = takeDescriptionOption(args);
    if (args.size() != 1) throw UsageError{"expected one breed FILE"};
    const std::string& file = args[0];
    try {
        const ResourceModule module = readBreedModule(file);
        std::u16string name;
        std::vector<std::u16string> names;
        try {
            BreedDescription description = descriptionOfModule(module, file, wanted.value_or(std::u16string()));
            name = std::move(description.Name);
            names = std::move(description.Names);
        } catch (const BreedFileError& e) {
            // Without a usable description the rest is still worth showing,
            // unless the user asked for one that is not there.
            if (wanted) throw;
            if (e.problem() != BreedFileProblem::NoDescription) throw;
            for (const auto& t : module.tree.types())
                if (t->type.equalsIgnoringCase(ResourceId(kDescriptionType)))
                    for (const auto& n : t->names)
                        if (n->name.isName()) names.push_back(n->name.name());
        }
        const auto id = breedIdOf(module.tree);
        std::string all;
        for (const auto& n : names) all += (all.empty() ? "" : ", ") + utf16ToUtf8(n);
        std::cout << "description: " << utf16ToUtf8(name) << '\n'
                  << "descriptions: " << all << '\n'
                  << "id: " << (id ? std::to_string(*id) : std::string()) << '\n'
                  << "name: " << cp1252ToUtf8(breedStringOf(module.tree, kBreedNameString)) << '\n'
                  << "texture folder: " << cp1252ToUtf8(breedStringOf(module.tree, kTextureFolderString)) << '\n';
    } catch (const Error& e) {
        std::cerr << "furloom-cli info: " << e.what() << '\n';
        return 1;
    }
    return 0;
}

const CommandRegistration registration{Command{
    "info",
    "show a breed file's descriptions, ID, name and texture folder",
    std::string("Usage: furloom-cli info FILE [--description NAME]\n"
                "Prints five lines about the breed file FILE:\n"
                "  description: the description resource (\"LNZ\") the editor opens: NAME, or\n"
                "               the first whose name lacks PUP\n"
                "  descriptions: every description resource, in stored order\n"
                "  id: the breed ID from the sprite resource\n"
                "  name: the breed name (string 1001)\n"
                "  texture folder: the breed's texture folder (string 1002)\n"
                "A value the file does not have is left empty. FILE is only read.\n"
                "Exit status: 0 on success; 1 when FILE cannot be read (missing, not a\n"
                "module), has no description NAME or its sprite resource is damaged; 2 for\n"
                "wrong arguments.\n") +
        kDescriptionOptionUsage,
    runInfo,
}};

}  // namespace

}  // namespace furloom::cli
