/*
 * Builds a small game folder on disk for each test and checks where GameAnimationSource takes
 * headers and animation bytes from. The fixture writes one resource module and two loose files,
 * each with a different byte, so the value that comes back tells which place was read. The last
 * test puts TBaseBallManager over the same folder and checks the error it raises when no header
 * can be found.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "animation_test_util.h"
#include "breedfile/pe_create.h"
#include "breedfile/resource_id.h"
#include "breedfile/resource_update.h"
#include "common/errors.h"
#include "model/animation_game_source.h"
#include "model/base_ball_manager.h"

namespace furloom {
namespace {

using testing::AnimationTempDir;
using testing::writeBytes;
using Bytes = std::vector<std::uint8_t>;

// Starts from an empty module, then adds all entries through one update that is committed at the
// end. A null bhd leaves the header out. A failed ASSERT_TRUE returns from here at once, so
// nothing is committed.
void writeModule(const std::filesystem::path& path, const std::vector<std::pair<std::string, Bytes>>& bdts,
                 const Bytes* bhd) {
    std::filesystem::create_directories(path.parent_path());
    createEmptyResourceModule(path);
    auto update = ResourceUpdate::open(path);
    if (bhd) {
        ASSERT_TRUE(update->update("BHD", "DOG", kLanguageUsEnglish, *bhd));
    }
    for (const auto& [name, bytes] : bdts) {
        ASSERT_TRUE(update->update("BDT", ResourceId(std::string_view(name)), kLanguageUsEnglish, bytes));
    }
    update->commit();
}

class AnimationLocating : public ::testing::Test {
protected:
    // Members are initialised in the order they are declared: game is built from dir, and module
    // from game.
    AnimationTempDir dir;
    std::filesystem::path game = dir / "game";
    std::filesystem::path module = game / "resource" / "dogz 5 rez.dll";
    const Bytes header{1, 2, 3};
    const Bytes fromResource{0xAA};
    const Bytes fromLooseFile{0xBB};
    const Bytes lowerCaseLoose{0xCC};

    void SetUp() override {
        writeModule(module, {{"DOG0", fromResource}}, &header);
        // DOG0 also exists loose; DOG1 only loose, in the letter case a Windows
        // installer may have left; DOG2 nowhere.
        writeBytes(game / "ptzfiles" / "DOG" / "DOG0.bdt", fromLooseFile);
        // On a case-sensitive file system this is a second folder tree beside ptzfiles, so both
        // spellings exist at once.
        writeBytes(game / "PtzFiles" / "dog" / "dog1.BDT", lowerCaseLoose);
    }
};

TEST_F(AnimationLocating, ResourceFirstThenLooseFile) {
    GameAnimationSource source(game, module);
    EXPECT_EQ(source.readHeader("DOG"), header);
    EXPECT_EQ(source.readHeader("CAT"), std::nullopt);
    // DOG0 is in both places; getting 0xAA and not 0xBB shows that the resource wins.
    EXPECT_EQ(source.readAnimation("DOG", 0), fromResource);
    EXPECT_EQ(source.readAnimation("DOG", 1), lowerCaseLoose);
    EXPECT_EQ(source.readAnimation("DOG", 2), std::nullopt);
}

TEST_F(AnimationLocating, UnusableModuleMeansNoResourcesButLooseFilesStillCount) {
    const Bytes junk{'M', 'Z', 0, 0};
    writeBytes(dir / "junk.dll", junk);
    // No file, a file of four bytes that only begins like a module, and an empty path must all act
    // alike.
    for (const auto& badModule : {dir / "missing.dll", dir / "junk.dll", std::filesystem::path()}) {
        GameAnimationSource source(game, badModule);
        EXPECT_EQ(source.readHeader("DOG"), std::nullopt) << badModule;
        EXPECT_EQ(source.readAnimation("DOG", 0), fromLooseFile) << badModule;
    }
    // The module is good here but holds only DOG0, and without a game folder there is nowhere else
    // to find DOG1.
    GameAnimationSource noFolder({}, module);
    EXPECT_EQ(noFolder.readAnimation("DOG", 1), std::nullopt);
}

// Constructing the manager succeeds without a header; the error comes only from LoadHeader.
TEST_F(AnimationLocating, ManagerOverTheGameReportsAMissingHeader) {
    TBaseBallManager manager(game, dir / "missing.dll", "DOG");
    EXPECT_EQ(manager.GameFolder(), game);
    EXPECT_EQ(manager.SpeciesName(), "DOG");
    try {
        manager.LoadHeader();
        FAIL();
    } catch (const Error& e) {
        EXPECT_STREQ(e.what(), "Couldn't load DOG BHD file");
    }
}

}  // namespace
}  // namespace furloom
