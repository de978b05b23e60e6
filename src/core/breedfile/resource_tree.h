#pragma once
#include <algorithm>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "breedfile/resource_id.h"

namespace furloom {

class ByteRope;
class PeImage;

// The bytes of one resource: a view of the module file they were read from
// (kept alive by its owner), or bytes of their own once set. Copies share.
class ResourceData {
public:
    using value_type = std::uint8_t;
    using const_iterator = const std::uint8_t*;
    using iterator = const_iterator;

    ResourceData() = default;
    ResourceData(std::shared_ptr<const void> owner, std::span<const std::uint8_t> view)
        : owner_(std::move(owner)), bytes_(view) {}
    explicit ResourceData(std::vector<std::uint8_t> own);

    std::span<const std::uint8_t> bytes() const { return bytes_; }
    operator std::span<const std::uint8_t>() const { return bytes_; }  // NOLINT: the data is its bytes
    const std::uint8_t* data() const { return bytes_.data(); }
    std::size_t size() const { return bytes_.size(); }
    bool empty() const { return bytes_.empty(); }
    const_iterator begin() const { return bytes_.data(); }
    const_iterator end() const { return bytes_.data() + bytes_.size(); }
    std::vector<std::uint8_t> toVector() const { return {begin(), end()}; }

    friend bool operator==(const ResourceData& a, std::span<const std::uint8_t> b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end());
    }
    friend bool operator==(const ResourceData& a, const std::vector<std::uint8_t>& b) {
        return a == std::span<const std::uint8_t>(b);
    }
    friend bool operator==(const ResourceData& a, const ResourceData& b) { return a == b.bytes(); }

private:
    std::shared_ptr<const void> owner_;
    std::span<const std::uint8_t> bytes_;
};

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
    ResourceData data;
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
    // With an owner (of file), the leaves are views of file kept alive by it;
    // without, each leaf copies its bytes.
    static ResourceTree parse(const PeImage& image, std::span<const std::uint8_t> file,
                              std::shared_ptr<const void> owner = nullptr);
    // The same for a damaged module: a table, name or leaf that cannot be read
    // is left out, and unreadable gets one line for each such part, naming it
    // and saying why. Never raises FormatError.
    static ResourceTree parseReadable(const PeImage& image, std::span<const std::uint8_t> file,
                                      std::shared_ptr<const void> owner, std::vector<std::string>& unreadable);

    // A tree of the same entries whose leaves share the bytes of these, for
    // changes that must not reach this one.
    ResourceTree clone() const;

    // The resource section's bytes for a section placed at sectionRva. Entries
    // of every table are written names first, names ascending ignoring case,
    // then numbers ascending, as the PE/COFF format requires.
    std::vector<std::uint8_t> serialize(std::uint32_t sectionRva) const;
    // The same bytes appended to out: the directory as bytes of the rope's
    // own, each leaf as a view of its data (the tree must outlive the rope);
    // and their count, which does not depend on the address.
    void serializeInto(ByteRope& out, std::uint32_t sectionRva) const;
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
    std::size_t write(std::uint32_t sectionRva, ByteRope* dest) const;

    ResourceDirectoryInfo root_;
    std::vector<std::unique_ptr<ResourceTypeNode>> types_;
};

}  // namespace furloom
