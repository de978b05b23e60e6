/*
 * Runs one editing session on a module file: lock it, read it whole, change its resources in
 * memory, then replace the file or leave it alone. The bytes read are shared with the tree's
 * leaves, and commit() rebuilds the module from them, the parsed image and the edited tree. A
 * descriptor of zero or more in fd_ marks the session as open, and both commit() and the
 * destructor end it through discard().
 */
#include "breedfile/resource_update.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "breedfile/pe_rebuild.h"
#include "common/errors.h"
#include "common/file_io.h"

namespace furloom {

namespace {

// Largest module the layer reads; the loader's own limit is far below 4 GB.
constexpr std::uint64_t kMaxModuleSize = 1ull << 30;

// Owns a descriptor until released.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    int release() {
        const int fd = fd_;
        fd_ = -1;
        return fd;
    }

private:
    int fd_;
};

SharedBytes readAll(int fd, const std::filesystem::path& path) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) throw IoError("Cannot read '" + path.string() + "': " + std::strerror(errno));
    if (!S_ISREG(st.st_mode)) throw IoError("'" + path.string() + "' is not a file");
    // A file of exactly 1073741824 bytes still passes; one byte more raises FormatError.
    if (static_cast<std::uint64_t>(st.st_size) > kMaxModuleSize)
        throw FormatError("'" + path.string() + "' is too large to be a module");
    return readDescriptor(fd, static_cast<std::size_t>(st.st_size), path);
}

}  // namespace

ResourceUpdate::ResourceUpdate(std::filesystem::path path, int fd, SharedBytes bytes, PeImage image, ResourceTree tree)
    : path_(std::move(path)), fd_(fd), bytes_(std::move(bytes)), image_(std::move(image)), tree_(std::move(tree)) {}

std::unique_ptr<ResourceUpdate> ResourceUpdate::open(const std::filesystem::path& path) {
    Descriptor fd(::open(path.c_str(), O_RDWR | O_CLOEXEC));
    if (fd.get() < 0) {
        // Saved at once, because building the message can itself change errno.
        const int error = errno;
        throw ResourceUpdateError(ResourceUpdateError::Reason::OpenFailed, error,
                                  "Cannot open '" + path.string() + "' for writing: " + std::strerror(error));
    }
    // LOCK_NB makes a held lock fail with EWOULDBLOCK instead of waiting. The lock comes before
    // the read, so the bytes cannot predate another lock holder's commit.
    if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        if (error == EWOULDBLOCK)
            throw ResourceUpdateError(ResourceUpdateError::Reason::Locked, error,
                                      "'" + path.string() + "' is in use by another program");
        throw IoError("Cannot lock '" + path.string() + "': " + std::strerror(error));
    }
    // Kept outside the try block: the size error already names the path, and the handler below
    // would add it a second time.
    SharedBytes bytes = readAll(fd.get(), path);
    try {
        PeImage image = PeImage::parse(*bytes);
        if (image.dataDirectory(PeImage::kResourceDirectory).rva == 0)
            throw FormatError("the module has no resource section");
        // Passing bytes as the owner too makes the leaves views that keep the buffer alive, not
        // copies.
        ResourceTree tree = ResourceTree::parse(image, *bytes, bytes);
        return std::unique_ptr<ResourceUpdate>(
            new ResourceUpdate(path, fd.release(), std::move(bytes), std::move(image), std::move(tree)));
    } catch (const FormatError& e) {
        throw FormatError("'" + path.string() + "': " + e.what());
    }
}

std::unique_ptr<ResourceUpdate> ResourceUpdate::begin(const std::filesystem::path& path) noexcept {
    try {
        return open(path);
    } catch (...) {
        return nullptr;
    }
}

ResourceUpdate::~ResourceUpdate() { discard(); }

// An entry that exists with no data gives an empty span, not nullopt.
std::optional<std::span<const std::uint8_t>> ResourceUpdate::get(const ResourceId& type, const ResourceId& name,
                                                                 const ResourceId& language) const {
    const ResourceLeaf* leaf = tree_.find(type, name, language);
    if (!leaf) return std::nullopt;
    return std::span<const std::uint8_t>(leaf->data);
}

bool ResourceUpdate::update(const ResourceId& type, const ResourceId& name, const ResourceId& language,
                            std::span<const std::uint8_t> data) noexcept {
    if (!isOpen()) return false;
    try {
        tree_.set(type, name, language, data);
        // Reached only once set() has returned, so a failed update does not by itself make
        // commit() write.
        modified_ = true;
        return true;
    } catch (...) {
        return false;
    }
}

void ResourceUpdate::commit() {
    if (!isOpen()) return;
    // Close the handle on every path out, the lock with it.
    struct Closer {
        ResourceUpdate& self;
        ~Closer() { self.discard(); }
    } closer{*this};
    if (modified_) {
        const ByteRope rebuilt = rebuildModuleResourcesInPieces(*bytes_, image_, tree_);
        writeFileAtomically(path_, rebuilt.pieces());
    }
    // Set before closer runs, so discard() keeps bytes_ for committedModule(); a throw above skips
    // this and the bytes are dropped. An unmodified session counts as committed too.
    committed_ = true;
}

// Can run repeatedly, as when the destructor follows commit(): fd_ becomes -1, so the descriptor
// is closed once.
void ResourceUpdate::discard() noexcept {
    if (fd_ >= 0) {
        ::close(fd_);  // releases the lock
        fd_ = -1;
    }
    if (!committed_) bytes_.reset();
}

ResourceModule ResourceUpdate::committedModule() && {
    if (!committed_) return ResourceModule{image_, ResourceTree{}, nullptr, {}};
    // A second call then takes the empty branch instead of handing out moved-from members.
    committed_ = false;
    return ResourceModule{std::move(image_), std::move(tree_), std::move(bytes_), {}};
}

void endUpdate(std::unique_ptr<ResourceUpdate>& handle, bool discard) {
    if (!handle) return;
    // Taking ownership first leaves the caller's handle null even when commit() throws.
    std::unique_ptr<ResourceUpdate> h = std::move(handle);
    if (discard) h->discard();
    else h->commit();
}

}  // namespace furloom
