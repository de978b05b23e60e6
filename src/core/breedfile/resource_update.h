#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "breedfile/pe_image.h"
#include "breedfile/resource_id.h"
#include "breedfile/resource_module.h"
#include "breedfile/resource_tree.h"
#include "common/byte_buffer.h"
#include "common/errors.h"

namespace furloom {

// Why ResourceUpdate::open found no handle, with the system's error number.
class ResourceUpdateError : public IoError {
public:
    enum class Reason { OpenFailed, Locked };
    ResourceUpdateError(Reason reason, int error, const std::string& message)
        : IoError(message), reason_(reason), error_(error) {}
    Reason reason() const { return reason_; }
    int error() const { return error_; }

private:
    Reason reason_;
    int error_;
};

// An open update on a module file: the file held open for reading and writing
// under an exclusive advisory lock, and its resources as an editable tree.
// The file is read once; the tree's leaves are views of those bytes until
// updated, and a commit writes the new file straight from them and the new
// data. Ends with commit() or discard(); destroying a handle that is still
// open discards it, so a failure between begin and end never leaves the file
// locked or changed.
class ResourceUpdate {
public:
    // Begin update: none (nullptr) when the file is missing, cannot be opened
    // for reading and writing, is locked by someone else, is not a sound PE
    // image, or has no resource section.
    static std::unique_ptr<ResourceUpdate> begin(const std::filesystem::path& path) noexcept;
    // The same, but raises ResourceUpdateError (cannot open, locked), IoError
    // or FormatError saying why there is no handle.
    static std::unique_ptr<ResourceUpdate> open(const std::filesystem::path& path);

    ~ResourceUpdate();
    ResourceUpdate(const ResourceUpdate&) = delete;
    ResourceUpdate& operator=(const ResourceUpdate&) = delete;

    // Get resource: exact match of type, name and language. The bytes stay valid
    // until the next update of the same entry or the end of the handle.
    std::optional<std::span<const std::uint8_t>> get(const ResourceId& type, const ResourceId& name,
                                                     const ResourceId& language) const;
    // Update resource: replaces or adds the entry (the handle keeps its own copy).
    // False, never an exception, when it cannot.
    bool update(const ResourceId& type, const ResourceId& name, const ResourceId& language,
                std::span<const std::uint8_t> data) noexcept;

    // Writes the resources back when anything was updated, atomically: the new
    // image replaces the file only once it is complete on disk, and the file
    // keeps its permissions (through a symbolic link, the file it points to
    // is replaced and the link stays). On failure the file is untouched and
    // IoError or Error is raised. The handle is closed either way.
    void commit();
    // Closes the handle; the file stays as it was.
    void discard() noexcept;
    // After a successful commit: the module as the file now holds it (the
    // bytes read, which give everything outside the resources, with the
    // updated tree). Empty bytes before a commit or after a discard.
    ResourceModule committedModule() &&;

    bool isOpen() const { return fd_ >= 0; }
    bool isModified() const { return modified_; }
    const std::filesystem::path& path() const { return path_; }
    const ResourceTree& tree() const { return tree_; }

private:
    ResourceUpdate(std::filesystem::path path, int fd, SharedBytes bytes, PeImage image, ResourceTree tree);

    std::filesystem::path path_;
    int fd_ = -1;
    SharedBytes bytes_;
    bool committed_ = false;
    PeImage image_;
    ResourceTree tree_;
    bool modified_ = false;
};

// End update (operation 6): commit, or discard when discard is true; nothing
// for no handle. The handle is released in every case.
void endUpdate(std::unique_ptr<ResourceUpdate>& handle, bool discard);

}  // namespace furloom
