#pragma once
#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

#include "breedfile/pe_image.h"
#include "breedfile/resource_id.h"
#include "breedfile/resource_tree.h"

namespace furloom {

// A module's headers and resources read from its bytes, for reading only.
struct ResourceModule {
    PeImage image;
    ResourceTree tree;

    // Raises FormatError for anything that is not a sound module.
    static ResourceModule parse(std::span<const std::uint8_t> file);
    // Raises IoError or FormatError (the message names the file).
    static ResourceModule load(const std::filesystem::path& path);
};

// One resource as the listing shows it, in stored order.
struct ResourceEntryInfo {
    ResourceId type;
    ResourceId name;
    ResourceId language;
    std::size_t size;
};
std::vector<ResourceEntryInfo> listResources(const ResourceModule& module);

// The string names of a type in the module's stored order; numeric names are
// passed over. The type is matched as the loader does (string types ignoring
// case). A file that cannot be read as a module gives no names.
std::vector<std::u16string> listResourceNames(const std::filesystem::path& modulePath, const ResourceId& type);

// True when one of listResourceNames(modulePath, type) equals name ignoring case;
// false for a missing file.
bool hasResource(const std::filesystem::path& modulePath, const ResourceId& type, const ResourceId& name);

}  // namespace furloom
