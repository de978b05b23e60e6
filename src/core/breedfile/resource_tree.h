#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "breedfile/resource_id.h"

namespace furloom {

class PeImage;

// The header fields of a resource directory table that carry no structure;
// kept so that a rewritten table says what the original said.
struct ResourceDirectoryInfo {
    std::uint32_t characteristics = 0;
    std::uint32_t timeDateStamp = 0;
    std::uint16_t majorVersion = 0;
    std::uint16_t minorVersion = 0;
};

struct ResourceLeaf {
    ResourceId language = 0u;
    std::uint32_t codePage = 0;
    std::vector<std::uint8_t> data;
};

struct ResourceNameNode {
    ResourceId name = 0u;
    ResourceDirectoryInfo info;
    std::vector<std::unique_ptr<ResourceLeaf>> languages;
};

struct ResourceTypeNode {
    ResourceId type = 0u;
    ResourceDirectoryInfo info;
    std::vector<std::unique_ptr<ResourceNameNode>> names;
};

// A module's resources as an editable tree: type, then name, then language,
// then data. Lists are kept in the module's stored order.
class ResourceTree {
public:
    // Reads the resource directory of a parsed module. Every offset, count,
    // size and string is checked; a directory reached twice (a loop or a shared
    // table), a tree deeper or shallower than three levels, or data outside
    // the file raises FormatError. A module without resources gives an empty tree.
    static ResourceTree parse(const PeImage& image, std::span<const std::uint8_t> file);

    // The resource section's bytes for a section placed at sectionRva. Entries
    // of every table are written names first, names ascending ignoring case,
    // then numbers ascending, as the PE/COFF format requires.
    std::vector<std::uint8_t> serialize(std::uint32_t sectionRva) const;
    // The same bytes appended to out, so that a module rewrite builds the new
    // file in one buffer; and their count, which does not depend on the address.
    void serializeInto(std::vector<std::uint8_t>& out, std::uint32_t sectionRva) const;
    std::size_t serializedSize() const;

    // Exact match: names by code unit, numbers by value.
    const ResourceLeaf* find(const ResourceId& type, const ResourceId& name, const ResourceId& language) const;
    // Replaces the leaf's data or adds the leaf, creating the levels above it;
    // new entries go where the table order puts them.
    void set(const ResourceId& type, const ResourceId& name, const ResourceId& language,
             std::span<const std::uint8_t> data);

    const std::vector<std::unique_ptr<ResourceTypeNode>>& types() const { return types_; }
    ResourceDirectoryInfo& rootInfo() { return root_; }

private:
    // Lays the section out and, when dest is given, appends it; returns its size.
    std::size_t write(std::uint32_t sectionRva, std::vector<std::uint8_t>* dest) const;

    ResourceDirectoryInfo root_;
    std::vector<std::unique_ptr<ResourceTypeNode>> types_;
};

}  // namespace furloom
