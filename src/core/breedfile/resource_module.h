#pragma once
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "breedfile/pe_image.h"
#include "breedfile/resource_id.h"
#include "breedfile/resource_tree.h"
#include "common/byte_buffer.h"

namespace furloom {

// A module's headers and resources read from its bytes. The tree's leaves are
// views of bytes, which the module keeps; a tree changed since (a commit) may
// hold newer resources than bytes, which then still give everything outside
// the resource section.
struct ResourceModule {
    PeImage image;
    ResourceTree tree;
    SharedBytes bytes;
    // The parts of a damaged module's resources that could not be read (one
    // line each, naming the part and saying why); empty for a sound one.
    std::vector<std::string> unreadable;

    // Raises FormatError for anything that is not a sound module.
    static ResourceModule parse(std::span<const std::uint8_t> file);
    static ResourceModule parse(SharedBytes file);
    // The same, but a resource directory that is damaged in part gives the
    // resources that can be read, the rest noted in unreadable. FormatError
    // only when the headers cannot be read.
    static ResourceModule parseReadable(SharedBytes file);
    // Raises IoError or FormatError (the message names the file).
    static ResourceModule load(const std::filesystem::path& path);

    // The same module with a tree of its own to change (leaves shared).
    ResourceModule clone() const { return ResourceModule{image, tree.clone(), bytes, unreadable}; }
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
