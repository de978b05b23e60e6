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

// One string of the breed's string table (Windows-1252); empty when the block
// or the string is missing.
std::string breedStringOf(const ResourceTree& tree, std::uint32_t id);

// Gives the breed the ID and the name (Windows-1252) in its sprite resource
// and string table, every other record and string as it was. Raises Error
// with the cause when either resource is missing or damaged; the tree may then
// be half changed (callers work on a copy of their own).
void setBreedIdentity(ResourceTree& tree, int id, const std::string& name);

}  // namespace furloom
