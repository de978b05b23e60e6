#include "common/file_io.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "common/errors.h"

namespace furloom {

namespace fs = std::filesystem;

std::vector<std::uint8_t> readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw IoError("Cannot open '" + path.string() + "': " + std::strerror(errno));
    in.seekg(0, std::ios::end);
    const auto end = in.tellg();
    if (end < 0) throw IoError("Cannot read '" + path.string() + "'");
    std::vector<std::uint8_t> data(static_cast<std::size_t>(end));
    in.seekg(0);
    if (!data.empty() && !in.read(reinterpret_cast<char*>(data.data()), static_cast<std::streamsize>(data.size())))
        throw IoError("Cannot read '" + path.string() + "'");
    return data;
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
    TempFile tmp(path);
    const auto fail = [&](const char* what) {
        throw IoError(std::string(what) + " '" + path.string() + "': " + std::strerror(errno));
    };
    std::size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(tmp.fd(), data.data() + done, data.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            fail("Cannot write");
        }
        done += static_cast<std::size_t>(n);
    }
    struct stat st {};
    mode_t mode = 0644;
    if (::stat(path.c_str(), &st) == 0) mode = st.st_mode & 07777;
    if (::fchmod(tmp.fd(), mode) != 0) fail("Cannot set the permissions of");
    if (::fsync(tmp.fd()) != 0) fail("Cannot flush");
    tmp.closeChecked(path);
    if (::rename(tmp.name(), path.c_str()) != 0) fail("Cannot replace");
    tmp.keep();
    // Make the rename itself durable.
    const fs::path dir = path.parent_path().empty() ? fs::path(".") : path.parent_path();
    const int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
}

}  // namespace furloom
