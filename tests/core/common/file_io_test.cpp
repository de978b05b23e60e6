// Atomic writes through symbolic links, and files written from pieces.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "common/byte_rope.h"
#include "common/errors.h"
#include "common/file_io.h"

namespace furloom {
namespace {

namespace fs = std::filesystem;

class FileWrites : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("furloom_file_io_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "real");
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    static std::string text(const fs::path& p) {
        const auto b = readFile(p);
        return std::string(b.begin(), b.end());
    }
    static std::vector<std::uint8_t> bytes(const std::string& s) { return {s.begin(), s.end()}; }
    fs::path dir_;
};

// The link stays a link and the file it points to (at the time of the write)
// gets the bytes with its permissions: a relative link, an absolute one, a
// chain of links, and a link to a file that does not exist yet.
TEST_F(FileWrites, AWriteThroughALinkReplacesTheFileItPointsTo) {
    const fs::path real = dir_ / "real" / "breed.dog";
    std::ofstream(real) << "old";
    fs::permissions(real, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    fs::create_symlink("real/breed.dog", dir_ / "relative.dog");
    fs::create_symlink(real, dir_ / "absolute.dog");
    fs::create_symlink("relative.dog", dir_ / "chain.dog");
    for (const char* link : {"relative.dog", "absolute.dog", "chain.dog"}) {
        SCOPED_TRACE(link);
        writeFileAtomically(dir_ / link, bytes(link));
        EXPECT_TRUE(fs::is_symlink(dir_ / link));
        EXPECT_EQ(text(real), link);
        EXPECT_EQ(fs::status(real).permissions() & fs::perms::all,
                  fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    }
    fs::create_symlink("real/new.dog", dir_ / "dangling.dog");
    writeFileAtomically(dir_ / "dangling.dog", bytes("new"));
    EXPECT_TRUE(fs::is_symlink(dir_ / "dangling.dog"));
    EXPECT_EQ(text(dir_ / "real" / "new.dog"), "new");
    // Only the file itself and the temporary's rename: nothing else left beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_ / "real"), fs::directory_iterator()), 2);

    fs::create_symlink("loop.dog", dir_ / "loop.dog");
    EXPECT_THROW(writeFileAtomically(dir_ / "loop.dog", bytes("x")), IoError);
}

// A rope written as pieces is the same file as its bytes joined, after
// patches that fall inside one piece, across pieces, into zeros and into
// bytes of its own.
TEST_F(FileWrites, ARopeIsWrittenAsItsBytesWithItsPatches) {
    const std::string a = "0123456789";
    const std::string b = "abcdefghij";
    ByteRope rope;
    rope.appendView({reinterpret_cast<const std::uint8_t*>(a.data()), a.size()});
    rope.appendZeros(70000);  // more than one block of zeros
    rope.appendOwned(bytes("OWN"));
    rope.appendView({reinterpret_cast<const std::uint8_t*>(b.data()), b.size()});
    std::string expected = a + std::string(70000, '\0') + "OWN" + b;
    const auto patch = [&](std::size_t at, std::uint32_t v) {
        rope.putU32At(at, v);
        for (std::size_t i = 0; i < 4; ++i) expected[at + i] = static_cast<char>(v >> (8 * i));
    };
    patch(2, 0x41424344);                // inside the first view
    patch(8, 0x45464748);                // across the view and the zeros
    patch(65534, 0x494A4B4C);            // across two blocks of zeros
    patch(70000 + 10 + 1, 0x4D4E4F50);   // across the own bytes and the last view
    patch(3, 0x51525354);                // again, over a patch
    EXPECT_EQ(rope.size(), expected.size());
    EXPECT_EQ(rope.u32At(3), 0x51525354u);
    EXPECT_EQ(a, "0123456789") << "a view's bytes are never changed";
    EXPECT_THROW(rope.putU32At(expected.size() - 3, 0), Error);

    writeFileAtomically(dir_ / "rope.bin", rope.pieces());
    EXPECT_EQ(text(dir_ / "rope.bin"), expected);
    EXPECT_EQ(rope.toVector(), bytes(expected));
}

}  // namespace
}  // namespace furloom
