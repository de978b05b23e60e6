/*
 * Checks the listing of tattoo folders and the tattoos shipped with the program. The first test
 * builds a small tree in the temporary directory and compares names, folder numbers and order. The
 * second lists the shipped folder, then loads and saves each file and compares the bytes.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "common/file_io.h"
#include "editing/tattoos/tattoo.h"
#include "editing/tattoos/tattoo_folders.h"

namespace furloom {
namespace {

namespace fs = std::filesystem;

TEST(TattooFolders, ListsTatFilesOfEachFolderSorted) {
    const fs::path root = fs::temp_directory_path() / ("furloom_tattoo_folders_" + std::to_string(::getpid()));
    fs::remove_all(root);
    // A directory whose name ends in ".tat" is neither listed nor searched, so inner.tat must not
    // turn up.
    fs::create_directories(root / "user" / "sub.tat");
    fs::create_directories(root / "shipped");
    for (const char* name : {"user/b.tat", "user/A.TAT", "user/C.tat", "user/notes.txt", "user/sub.tat/inner.tat", "user/c.tat.bak",
                             "shipped/Star.tat"}) {
        std::ofstream(root / name) << "x";
    }
    const auto found = listTattooFiles({root / "user", root / "missing", root / "shipped"});
    std::vector<std::string> names;
    std::vector<int> folders;
    for (const auto& e : found) {
        names.push_back(e.Name);
        folders.push_back(e.Folder);
    }
    // Names lose their ending and sort without regard to case; plain byte order would give A, C,
    // b.
    EXPECT_EQ(names, (std::vector<std::string>{"A", "b", "C", "Star"}));
    // The number is the position in the list passed in. The missing folder still counts, so "Star"
    // has 2 and not 1.
    EXPECT_EQ(folders, (std::vector<int>{0, 0, 0, 2}));
    EXPECT_EQ(found[1].Path, root / "user" / "b.tat");
    EXPECT_TRUE(listTattooFiles({}).empty());
    EXPECT_FALSE(fs::exists(root / "missing"));
    fs::remove_all(root);
}

// The shipped tattoos load without a skipped line, and saving one again gives
// the very same bytes: the files are exactly what the editor writes.
TEST(TattooFolders, ShippedTattoosAreWhatTheEditorWrites) {
    const fs::path shipped = fs::path(FURLOOM_SOURCE_DIR) / "data" / "tattoos";
    const auto found = listTattooFiles({shipped});
    std::vector<std::string> names;
    for (const auto& e : found) names.push_back(e.Name);
    EXPECT_EQ(names, (std::vector<std::string>{"Spots", "Star", "Stripes"}));
    const fs::path copy = fs::temp_directory_path() / ("furloom_shipped_" + std::to_string(::getpid()) + ".tat");
    for (const auto& e : found) {
        SCOPED_TRACE(e.Name);
        TTattoo t;
        const TattooLoadResult r = t.LoadFromFile(e.Path);
        EXPECT_GT(r.Loaded, 5);
        EXPECT_EQ(r.Skipped, 0);
        EXPECT_EQ(t.Author, "Furloom");
        // Saving over an existing file keeps its foreign keys and encoding, so the copy of the
        // previous tattoo has to go first.
        fs::remove(copy);
        t.SaveToFile(copy);
        EXPECT_EQ(readFile(copy), readFile(e.Path));
    }
    fs::remove(copy);
}

}  // namespace
}  // namespace furloom
