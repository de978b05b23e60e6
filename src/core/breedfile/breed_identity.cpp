/*
 * Reads and replaces what gives a breed its identity inside a resource tree: the ID in the first
 * sprite record and the name in the string table. Reading decodes the resources. Replacing splices
 * the new value into a copy of the stored bytes, so nothing else is re-encoded. Both new resources
 * are built before the tree is touched, so a failure in the second cannot leave the first one
 * stored alone.
 */
#include "breedfile/breed_identity.h"

#include "breedfile/resource_id.h"
#include "breedfile/resource_tree.h"
#include "breedfile/sprite_rc.h"
#include "breedfile/string_table.h"
#include "common/byte_reader.h"
#include "common/byte_writer.h"
#include "common/errors.h"

namespace furloom {

namespace {

// The first record's ID field: after the count and the record's two texts.
constexpr std::size_t kFirstIdAt = 4 + 2 * TSpriteRCdecoder::kTextSize;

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
    // front() needs at least one record, so a resource that decodes to none leaves here.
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

// A damaged sprite resource and an absent one end in the same message: the FormatError is turned
// into "no ID" and its detail is dropped.
int breedIdForSaving(const ResourceTree& tree) {
    std::optional<int> id;
    try {
        id = breedIdOf(tree);
    } catch (const FormatError&) {
        id.reset();
    }
    if (!id) throw Error(kSpriteResourceInvalid);
    return *id;
}

namespace {

// The sprite resource as stored, with the first record's ID field replaced.
std::vector<std::uint8_t> spriteWithId(const ResourceLeaf& leaf, int id) {
    // Decoding serves only to prove that a first record exists. The result comes from the stored
    // bytes, not from these records.
    TSpriteRCdecoder sprites;
    try {
        sprites = readSprites(leaf);
    } catch (const FormatError& e) {
        throw Error(std::string(kSpriteResourceInvalid) + " (" + e.what() + ")");
    }
    if (sprites.records.empty()) throw Error(std::string(kSpriteResourceInvalid) + " (it holds no record)");
    std::vector<std::uint8_t> bytes = leaf.data.toVector();
    // The whole 32-bit field is written. breedIdentityResources limits id to 0..65535, so the
    // upper half becomes zero.
    ByteWriter(bytes).u32At(kFirstIdAt, static_cast<std::uint32_t>(id));
    return bytes;
}

// The block as stored, with one string's entry replaced by text. The entries
// are walked as they are, never decoded, so that every other string keeps
// its code units (characters outside the game's code page, NULs inside).
std::vector<std::uint8_t> blockWithString(const ResourceLeaf& leaf, std::uint32_t id, const std::u16string& text) {
    // An entry's length is stored as a 16-bit count of code units, so a longer text would have its
    // count cut short below.
    if (text.size() > 0xFFFF) throw Error("A string table entry is longer than 65535 characters");
    const std::size_t slot = id % TStringtabledecoder::kSlots;
    ByteReader in(leaf.data, "string table");
    std::size_t entryAt = 0;
    std::size_t entryEnd = 0;
    try {
        // An entry is a 16-bit count followed by that many two-byte units: a count of 3 at offset
        // 10 gives entryAt 10 and entryEnd 18. The walk goes on past the wanted slot, so a block
        // cut off in a later entry is reported rather than written back.
        for (std::size_t i = 0; i < TStringtabledecoder::kSlots; ++i) {
            const std::size_t at = in.position();
            in.skip(2 * std::size_t{in.u16()});
            if (i == slot) {
                entryAt = at;
                entryEnd = in.position();
            }
        }
    } catch (const FormatError& e) {
        throw Error(std::string("The breed file's string table is damaged: ") + e.what());
    }
    const auto stored = leaf.data.bytes();
    std::vector<std::uint8_t> bytes;
    // Replacing a 3-unit string (8 bytes with its count) by a 5-unit one (12 bytes) makes the
    // block 4 bytes longer.
    bytes.reserve(stored.size() - (entryEnd - entryAt) + 2 + 2 * text.size());
    bytes.insert(bytes.end(), stored.begin(), stored.begin() + static_cast<std::ptrdiff_t>(entryAt));
    ByteWriter out(bytes);
    out.u16(static_cast<std::uint16_t>(text.size()));
    for (char16_t unit : text) out.u16(unit);
    bytes.insert(bytes.end(), stored.begin() + static_cast<std::ptrdiff_t>(entryEnd), stored.end());
    return bytes;
}

}  // namespace

BreedIdentityResources breedIdentityResources(const ResourceTree& tree, int id, const std::u16string& name) {
    if (id < 0 || id > 0xFFFF) throw Error("A breed ID is a number from 0 to 65535, not " + std::to_string(id));
    const ResourceLeaf* spriteLeaf = tree.find(kRtRcdata, kSpriteResource, kLanguageUsEnglish);
    if (spriteLeaf == nullptr) throw Error(std::string(kSpriteResourceInvalid) + " (it has no sprite resource)");
    const std::uint32_t block = TStringtabledecoder::blockOf(kBreedNameString);
    const ResourceLeaf* stringLeaf = tree.find(kRtString, block, kLanguageUsEnglish);
    if (stringLeaf == nullptr) throw Error("The breed file has no string table with the breed's name");
    // Braces evaluate left to right, so when both resources are damaged the sprite's error is the
    // one reported.
    return {spriteWithId(*spriteLeaf, id), blockWithString(*stringLeaf, kBreedNameString, name)};
}

void setBreedIdentity(ResourceTree& tree, int id, const std::u16string& name) {
    BreedIdentityResources resources = breedIdentityResources(tree, id, name);
    tree.set(kRtRcdata, kSpriteResource, kLanguageUsEnglish, resources.sprite);
    tree.set(kRtString, TStringtabledecoder::blockOf(kBreedNameString), kLanguageUsEnglish, resources.stringBlock);
}

}  // namespace furloom
