/*
 * Reads whole files into memory and replaces files in one step, so that a reader finds either the
 * old contents or the new. Reading goes through a stream into a vector, or through a descriptor
 * into a shared buffer that can end up shorter than the size asked for. Writing first follows
 * links to the real target, then fills a temporary beside it, sets its permissions, flushes and
 * closes it, and renames it over the target. When a step before or at the rename fails, IoError is
 * raised and the temporary is removed.
 */
#include "common/file_io.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <string>
#include <limits.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include "common/errors.h"

namespace furloom {

namespace fs = std::filesystem;

std::vector<std::uint8_t> readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw IoError("Cannot open '" + path.string() + "': " + std::strerror(errno));
    in.seekg(0, std::ios::end);
    const auto end = in.tellg();
    // tellg gives -1 on failure, which the cast below would turn into an enormous size.
    if (end < 0) throw IoError("Cannot read '" + path.string() + "'");
    std::vector<std::uint8_t> data(static_cast<std::size_t>(end));
    in.seekg(0);
    if (!data.empty() && !in.read(reinterpret_cast<char*>(data.data()), static_cast<std::streamsize>(data.size())))
        throw IoError("Cannot read '" + path.string() + "'");
    return data;
}

SharedBytes readFileShared(const fs::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw IoError("Cannot open '" + path.string() + "': " + std::strerror(errno));
    // Closes the descriptor on every way out, the exceptions below included.
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st {};
    if (::fstat(fd, &st) != 0) throw IoError("Cannot read '" + path.string() + "': " + std::strerror(errno));
    // Opening a folder for reading succeeds, so it has to be caught here; st_size is the length of
    // the contents only for a regular file.
    if (!S_ISREG(st.st_mode))
        throw IoError("Cannot read '" + path.string() + "': " + (S_ISDIR(st.st_mode) ? "it is a folder" : "it is not a file"));
    return readDescriptor(fd, static_cast<std::size_t>(st.st_size), path);
}

// Reads from offset 0 with pread, which leaves the descriptor's own position alone. A file that
// ends early gives a buffer shrunk to what was read; bytes past size are not read.
SharedBytes readDescriptor(int fd, std::size_t size, const fs::path& path) {
    auto bytes = std::make_shared<ByteBuffer>(size);
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::pread(fd, bytes->data() + done, size - done, static_cast<off_t>(done));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) throw IoError("Cannot read '" + path.string() + "': " + std::strerror(errno));
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
    }
    bytes->shrink(done);
    return bytes;
}

// Needed because rename would replace the link itself and not the file it leads to. A path that
// does not exist is no link and is returned as it is, so a new file can still be made.
fs::path resolveLinks(const fs::path& path) {
    // As many links as the system itself follows before it gives up.
    constexpr int kMaxLinks = 40;
    fs::path at = path;
    for (int followed = 0; followed < kMaxLinks; ++followed) {
        std::error_code ec;
        if (!fs::is_symlink(fs::symlink_status(at, ec))) return at;
        const fs::path target = fs::read_symlink(at, ec);
        if (ec) throw IoError("Cannot follow the link '" + at.string() + "': " + ec.message());
        // A relative target counts from the link's folder: "b/c" in the link "/a/x" leads to
        // "/a/b/c".
        at = target.is_absolute() ? target : at.parent_path() / target;
    }
    throw IoError("Cannot write '" + path.string() + "': too many levels of symbolic links");
}

namespace {

// Closes the descriptor and removes the temporary unless released.
class TempFile {
public:
    explicit TempFile(const fs::path& target) {
        // Appended piece by piece: GCC 12 at -O3 warns wrongly about
        // "." + std::string (-Wrestrict).
        std::string hidden = ".";
        hidden += target.filename().string();
        // mkstemp replaces the six X in place, so name_ must be a writable, zero-terminated
        // buffer. The temporary lies in the target's folder because rename cannot cross file
        // systems.
        hidden += ".XXXXXX";
        const std::string pattern =
            target.parent_path().empty() ? hidden : (target.parent_path() / hidden).string();
        name_.assign(pattern.begin(), pattern.end());
        name_.push_back('\0');
        fd_ = ::mkstemp(name_.data());
        if (fd_ < 0) throw IoError("Cannot create a temporary file beside '" + target.string() + "': " + std::strerror(errno));
    }
    ~TempFile() {
        if (fd_ >= 0) ::close(fd_);
        if (!kept_) ::unlink(name_.data());
    }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;

    int fd() const { return fd_; }
    const char* name() const { return name_.data(); }
    void closeChecked(const fs::path& target) {
        const int fd = fd_;
        // Cleared before the close, so that the destructor does not close the same number again
        // even when this close reports an error.
        fd_ = -1;
        if (::close(fd) != 0) throw IoError("Cannot write '" + target.string() + "': " + std::strerror(errno));
    }
    void keep() { kept_ = true; }

private:
    std::vector<char> name_;
    int fd_ = -1;
    bool kept_ = false;
};

}  // namespace

void writeFileAtomically(const fs::path& path, std::span<const std::uint8_t> data) {
    const std::span<const std::uint8_t> pieces[] = {data};
    writeFileAtomically(path, pieces);
}

namespace {

// Writes every piece in order, as few calls as the system allows.
void writeAll(int fd, std::span<const std::span<const std::uint8_t>> pieces) {
    std::vector<iovec> vec;
    vec.reserve(std::min<std::size_t>(pieces.size(), IOV_MAX));
    std::size_t next = 0;  // the first piece not yet in vec
    while (true) {
        while (vec.size() < IOV_MAX && next < pieces.size()) {
            const auto& p = pieces[next++];
            // Leaving out empty pieces means that an empty vec after refilling proves everything
            // is written.
            if (p.empty()) continue;
            vec.push_back({const_cast<std::uint8_t*>(p.data()), p.size()});
        }
        if (vec.empty()) return;
        const ssize_t n = ::writev(fd, vec.data(), static_cast<int>(vec.size()));
        if (n < 0) {
            if (errno == EINTR) continue;
            throw IoError(std::strerror(errno));
        }
        // Drop what went out; a piece written in part keeps its rest.
        std::size_t left = static_cast<std::size_t>(n);
        // Counts the entries written in full. With pieces of 4, 6 and 10 bytes and 7 written, the
        // first is gone and 3 are left over, so the second moves on by 3 and keeps its last 3.
        std::size_t gone = 0;
        while (gone < vec.size() && left >= vec[gone].iov_len) left -= vec[gone++].iov_len;
        vec.erase(vec.begin(), vec.begin() + static_cast<std::ptrdiff_t>(gone));
        if (left > 0) {
            vec.front().iov_base = static_cast<std::uint8_t*>(vec.front().iov_base) + left;
            vec.front().iov_len -= left;
        }
    }
}

}  // namespace

void writeFileAtomically(const fs::path& link, std::span<const std::span<const std::uint8_t>> pieces) {
    const fs::path path = resolveLinks(link);
    TempFile tmp(path);
    const auto fail = [&](const char* what) {
        throw IoError(std::string(what) + " '" + path.string() + "': " + std::strerror(errno));
    };
    try {
        writeAll(tmp.fd(), pieces);
    } catch (const IoError& e) {
        throw IoError("Cannot write '" + path.string() + "': " + e.what());
    }
    struct stat st {};
    // mkstemp makes the file readable by its owner only, so the mode must be set: that of the file
    // being replaced, or 0644 for a new one.
    mode_t mode = 0644;
    if (::stat(path.c_str(), &st) == 0) mode = st.st_mode & 07777;
    if (::fchmod(tmp.fd(), mode) != 0) fail("Cannot set the permissions of");
    // Flushed before the rename, so that after a crash the name does not lead to contents that
    // never reached the disk.
    if (::fsync(tmp.fd()) != 0) fail("Cannot flush");
    tmp.closeChecked(path);
    if (::rename(tmp.name(), path.c_str()) != 0) fail("Cannot replace");
    // From here the temporary's name is gone, and the destructor must not try to remove it.
    tmp.keep();
    // Make the rename itself durable.
    const fs::path dir = path.parent_path().empty() ? fs::path(".") : path.parent_path();
    // A failure from here on is ignored, since the new file is already in place.
    const int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
}

}  // namespace furloom
