/*
 * Reads a PE module into headers, resource tree and the bytes behind them, and answers listing
 * queries on the result. The parse routes read the headers first, because the tree is found
 * through them, and hand the shared buffer to the tree as owner of the leaves' data. The name
 * queries go through load, so they read the file anew on each call.
 */
#include "breedfile/resource_module.h"

#include "common/errors.h"
#include "common/file_io.h"

namespace furloom {

ResourceModule ResourceModule::parse(std::span<const std::uint8_t> file) {
    // One copy of the whole, which the leaves then view.
    return parse(std::make_shared<const ByteBuffer>(file));
}

ResourceModule ResourceModule::parse(SharedBytes file) {
    PeImage image = PeImage::parse(*file);
    // The buffer is passed once to read from and once as the owner that keeps the leaves' views
    // alive.
    ResourceTree tree = ResourceTree::parse(image, *file, file);
    return ResourceModule{std::move(image), std::move(tree), std::move(file), {}};
}

ResourceModule ResourceModule::parseReadable(SharedBytes file) {
    PeImage image = PeImage::parse(*file, true);
    std::vector<std::string> unreadable;
    ResourceTree tree = ResourceTree::parseReadable(image, *file, file, unreadable);
    return ResourceModule{std::move(image), std::move(tree), std::move(file), std::move(unreadable)};
}

ResourceModule ResourceModule::load(const std::filesystem::path& path) {
    // Outside the try block, so a failure to read the file passes on unchanged.
    SharedBytes bytes = readFileShared(path);
    try {
        return parse(std::move(bytes));
    } catch (const FormatError& e) {
        throw FormatError("'" + path.string() + "': " + e.what());
    }
}

std::vector<ResourceEntryInfo> listResources(const ResourceModule& module) {
    std::vector<ResourceEntryInfo> out;
    for (const auto& t : module.tree.types())
        for (const auto& n : t->names)
            for (const auto& l : n->languages) out.push_back({t->type, n->name, l->language, l->data.size()});
    return out;
}

std::vector<std::u16string> listResourceNames(const std::filesystem::path& modulePath, const ResourceId& type) {
    std::vector<std::u16string> names;
    try {
        const ResourceModule module = ResourceModule::load(modulePath);
        for (const auto& t : module.tree.types()) {
            // The search goes on after a match, since types that differ in case alone can stand
            // side by side.
            if (!t->type.equalsIgnoringCase(type)) continue;
            for (const auto& n : t->names)
                if (n->name.isName()) names.push_back(n->name.name());
        }
    } catch (const Error&) {
        return {};
    }
    return names;
}

bool hasResource(const std::filesystem::path& modulePath, const ResourceId& type, const ResourceId& name) {
    // With an error code, a path that cannot be examined counts as missing instead of throwing.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(modulePath, ec)) return false;
    // The list holds string names only, so a numeric name is never found.
    for (const auto& n : listResourceNames(modulePath, type))
        if (ResourceId(n).equalsIgnoringCase(name)) return true;
    return false;
}

}  // namespace furloom
