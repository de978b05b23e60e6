#include "editing/document/breed_identity.h"

#include "breedfile/resource_id.h"
#include "breedfile/resource_module.h"
#include "breedfile/sprite_rc.h"
#include "common/byte_reader.h"
#include "common/errors.h"

namespace furloom {

namespace {
constexpr std::uint32_t kSpriteResource = 1003;
}

int readBreedId(const std::filesystem::path& breedFile) {
    static const char* const kInvalid =
        "There is a problem with the breed file which prevents it being saved. The RCData section is missing or "
        "invalid";
    const ResourceModule module = ResourceModule::load(breedFile);
    const ResourceLeaf* leaf = module.tree.find(kRtRcdata, kSpriteResource, kLanguageUsEnglish);
    if (!leaf) throw Error(kInvalid);
    TSpriteRCdecoder decoder;
    try {
        ByteReader in(leaf->data, "sprite resource");
        decoder.read(in);
    } catch (const FormatError& e) {
        throw Error(std::string(kInvalid) + " (" + e.what() + ")");
    }
    if (decoder.records.empty()) throw Error(kInvalid);
    return decoder.records.front()->id;
}

}  // namespace furloom
