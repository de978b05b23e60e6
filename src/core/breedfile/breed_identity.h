#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace furloom {

class ResourceTree;

// The resources that make a breed file a breed of its own.
inline constexpr std::uint32_t kSpriteResource = 1003;
inline constexpr std::uint32_t kBreedNameString = 1001;
inline constexpr std::uint32_t kTextureFolderString = 1002;

// The message for a breed whose sprite resource cannot give an ID.
inline constexpr const char* kSpriteResourceInvalid =
    "There is a problem with the breed file which prevents it being saved. The RCData section is missing or invalid";

// The breed ID: the first sprite record's. None when the resource is missing
// or holds no record; FormatError when its count announces more records than
// it holds (checked before any record is read).
std::optional<int> breedIdOf(const ResourceTree& tree);
// The same as Save As needs it: Error with kSpriteResourceInvalid when there
// is none to be had.
int breedIdForSaving(const ResourceTree& tree);

// One string of the breed's string table (Windows-1252); empty when the block
// or the string is missing.
std::string breedStringOf(const ResourceTree& tree, std::uint32_t id);

// The two resources that make a breed a breed of its own, as they are to be
// stored: the sprite resource with id in the first record's ID field (as a
// 32-bit value) and the string table block with name as string 1001; every
// other byte of both stays as it was (other records and strings, text that
// fills its field, upper ID bits of other records, bytes after the records
// or the strings). Raises Error with the cause when either is missing or
// damaged.
struct BreedIdentityResources {
    std::vector<std::uint8_t> sprite;       // RT_RCDATA kSpriteResource
    std::vector<std::uint8_t> stringBlock;  // RT_STRING blockOf(kBreedNameString)
};
BreedIdentityResources breedIdentityResources(const ResourceTree& tree, int id, const std::u16string& name);

// Stores breedIdentityResources in the tree; nothing changes when it raises.
void setBreedIdentity(ResourceTree& tree, int id, const std::u16string& name);

}  // namespace furloom
