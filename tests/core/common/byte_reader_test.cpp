/*
 * Checks bounds-checked reading from a byte buffer and the replacing of a file on disk. The reader
 * is walked to its end, then pushed past it; the file half writes through a folder named after the
 * process id, so parallel runs do not collide.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <vector>

#include "common/byte_reader.h"
#include "common/file_io.h"

namespace furloom {
namespace {

TEST(ByteReader, ReadsLittleEndianAndRefusesToRunPastTheEnd) {
    const std::vector<std::uint8_t> data{0x01, 0x02, 0x03, 0x04, 0xff, 0xff};
    ByteReader r(data, "test data");
    // Four bytes go to u32, the last two (0xff 0xff) to i16 as -1, so the reader stands exactly at
    // the end of six.
    EXPECT_EQ(r.u32(), 0x04030201u);
    EXPECT_EQ(r.i16(), -1);
    EXPECT_TRUE(r.atEnd());
    EXPECT_THROW(r.u8(), FormatError);
    EXPECT_THROW(r.slice(4, 3), FormatError);
    EXPECT_THROW(r.slice(SIZE_MAX, 2), FormatError);  // offset + count would wrap
    // Reading by offset still works after the refused reads, whatever the position.
    EXPECT_EQ(r.u16At(4), 0xffff);
    try {
        r.seek(7);
        FAIL();
    } catch (const FormatError& e) {
        EXPECT_NE(std::string(e.what()).find("test data"), std::string::npos);
    }
}

TEST(FileIo, AtomicWriteReplacesContentAndKeepsPermissions) {
    const auto dir = std::filesystem::temp_directory_path() / ("furloom_io_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto file = dir / "breed.dog";
    { std::ofstream(file) << "old"; }
    ::chmod(file.c_str(), 0600);
    const std::vector<std::uint8_t> bytes{'n', 'e', 'w', '!'};
    writeFileAtomically(file, bytes);
    EXPECT_EQ(readFile(file), bytes);
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    // The mode set before the write must survive the replacement.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    // No temporary is left behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), std::filesystem::directory_iterator()), 1);
    // A folder that does not exist: the write fails and nothing is created.
    EXPECT_THROW(writeFileAtomically(dir / "missing" / "x.dog", bytes), IoError);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace furloom
