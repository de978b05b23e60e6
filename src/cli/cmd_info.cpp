#include <iostream>

#include "breedfile/codepage_1252.h"
#include "breedfile/description_resource.h"
#include "breedfile/resource_module.h"
#include "breedfile/resource_update.h"
#include "breedfile/sprite_rc.h"
#include "breedfile/string_table.h"
#include "command.h"
#include "common/byte_reader.h"

namespace furloom::cli {

namespace {

constexpr std::uint32_t kSpriteResource = 1003;
constexpr std::uint32_t kBreedNameString = 1001;
constexpr std::uint32_t kTextureFolderString = 1002;

int runInfo(const std::vector<std::string>& args) {
    if (args.size() != 1) throw UsageError{"expected one breed FILE"};
    const std::string& file = args[0];
    try {
        const auto name = chooseDescriptionName(listResourceNames(file, kDescriptionType));
        auto handle = ResourceUpdate::begin(file);
        if (!handle) throw eBreedinUse();
        std::string id;
        if (const auto sprite = handle->get(kRtRcdata, kSpriteResource, kLanguageUsEnglish)) {
            const std::vector<std::uint8_t> copy(sprite->begin(), sprite->end());
            ByteReader in(copy, "sprite resource");
            TSpriteRCdecoder decoder;
            decoder.read(in);
            if (!decoder.records.empty()) id = std::to_string(decoder.records.front()->id);
        }
        std::cout << "description: " << (name ? utf16ToUtf8(*name) : std::string()) << '\n'
                  << "id: " << id << '\n'
                  << "name: " << cp1252ToUtf8(lookupString(kBreedNameString, handle.get(), file)) << '\n'
                  << "texture folder: " << cp1252ToUtf8(lookupString(kTextureFolderString, handle.get(), file))
                  << '\n';
        handle->discard();
    } catch (const Error& e) {
        std::cerr << "furloom-cli info: " << file << ": " << e.what() << '\n';
        return 1;
    }
    return 0;
}

const CommandRegistration registration{Command{
    "info",
    "show a breed file's description name, ID, name and texture folder",
    "Usage: furloom-cli info FILE\n"
    "Prints four lines about the breed file FILE:\n"
    "  description: the name of the description resource (\"LNZ\")\n"
    "  id: the breed ID from the sprite resource\n"
    "  name: the breed name (string 1001)\n"
    "  texture folder: the breed's texture folder (string 1002)\n"
    "A value the file does not have is left empty. FILE is not changed.\n"
    "Exit status: 0 on success; 1 when FILE cannot be opened (missing, not a\n"
    "module, in use by the game) or its sprite resource is damaged; 2 for wrong\n"
    "arguments.\n",
    runInfo,
}};

}  // namespace

}  // namespace furloom::cli
