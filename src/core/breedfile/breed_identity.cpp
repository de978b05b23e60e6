#include "breedfile/breed_identity.h"

#include "breedfile/resource_id.h"
#include "breedfile/resource_tree.h"
#include "breedfile/sprite_rc.h"
#include "breedfile/string_table.h"
#include "common/byte_reader.h"
#include "common/errors.h"

namespace furloom {

namespace {

TSpriteRCdecoder readSprites(const ResourceLeaf& leaf) {
    ByteReader in(leaf.data, "sprite resource");
    TSpriteRCdecoder sprites;
    sprites.read(in);
    return sprites;
}

}  // namespace

std::optional<int> breedIdOf(const ResourceTree& tree) {
    const ResourceLeaf* leaf = tree.find(kRtRcdata, kSpriteResource, kLanguageUsEnglish);
    if (leaf == nullptr) return std::nullopt;
    const TSpriteRCdecoder sprites = readSprites(*leaf);
    if (sprites.records.empty()) return std::nullopt;
    return sprites.records.front()->id;
}

std::string breedStringOf(const ResourceTree& tree, std::uint32_t id) {
    const std::uint32_t block = TStringtabledecoder::blockOf(id);
    const ResourceLeaf* leaf = tree.find(kRtString, block, kLanguageUsEnglish);
    if (leaf == nullptr) return {};
    ByteReader in(leaf->data, "string table");
    TStringtabledecoder table(block);
    table.read(in);
    return table.get(id);
}

void setBreedIdentity(ResourceTree& tree, int id, const std::string& name) {
    if (id < 0 || id > 0xFFFF) throw Error("A breed ID is a number from 0 to 65535, not " + std::to_string(id));
    const ResourceLeaf* spriteLeaf = tree.find(kRtRcdata, kSpriteResource, kLanguageUsEnglish);
    if (spriteLeaf == nullptr) throw Error(std::string(kSpriteResourceInvalid) + " (it has no sprite resource)");
    TSpriteRCdecoder sprites;
    try {
        sprites = readSprites(*spriteLeaf);
    } catch (const FormatError& e) {
        throw Error(std::string(kSpriteResourceInvalid) + " (" + e.what() + ")");
    }
    if (sprites.records.empty()) throw Error(std::string(kSpriteResourceInvalid) + " (it holds no record)");
    sprites.records.front()->id = static_cast<std::uint16_t>(id);
    std::vector<std::uint8_t> spriteBytes;
    sprites.write(spriteBytes);

    const std::uint32_t block = TStringtabledecoder::blockOf(kBreedNameString);
    const ResourceLeaf* stringLeaf = tree.find(kRtString, block, kLanguageUsEnglish);
    if (stringLeaf == nullptr) throw Error("The breed file has no string table with the breed's name");
    TStringtabledecoder table(block);
    try {
        ByteReader in(stringLeaf->data, "string table");
        table.read(in);
    } catch (const FormatError& e) {
        throw Error(std::string("The breed file's string table is damaged: ") + e.what());
    }
    table.set(kBreedNameString, name);
    std::vector<std::uint8_t> stringBytes;
    table.write(stringBytes);

    tree.set(kRtRcdata, kSpriteResource, kLanguageUsEnglish, spriteBytes);
    tree.set(kRtString, block, kLanguageUsEnglish, stringBytes);
}

}  // namespace furloom
