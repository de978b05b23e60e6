/*
 * Checks a breed built on a made-up skeleton: the names of its balls, the records it finds, adds
 * and deletes, and the renumbering a deletion sets off. A test passes a short description text to
 * load, calls an editing method and then looks at the records, the cache or the saved lines. Add
 * balls are numbered on from the skeleton's balls, so with four base balls the first add ball is
 * 4; the expected numbers in the deletion tests rest on that.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "description/ball_records.h"
#include "description/list_records.h"
#include "description/override_records.h"
#include "model/breed.h"
#include "model/species.h"
#include "render/scene.h"
#include "resolve_test_support.h"

namespace furloom {
namespace {

using test::load;
using test::makeSkeleton;
using test::rowOfBalls;

std::vector<std::string> saved(TLNZDecoder& doc) {
    std::vector<std::string> lines;
    doc.SaveToStrings(lines);
    return lines;
}

// The data lines of one section as written.
std::vector<std::string> sectionLines(TLNZDecoder& doc, const std::string& name) {
    std::vector<std::string> out;
    bool in = false;
    for (const auto& l : saved(doc)) {
        if (!l.empty() && l[0] == '[') {
            in = l == "[" + name + "]";
            continue;
        }
        // Comment lines are dropped, but the #2, #1 and ## marks stay, so a test can see which
        // variation a record belongs to.
        if (in && !l.empty() && l[0] != ';') out.push_back(l);
        if (l.empty()) in = false;
    }
    return out;
}

TEST(BreedNames, DisplayNamesFollowAddBallChainsToTheirBaseBall) {
    TDog dog(makeSkeleton(rowOfBalls(67), "DOG", false));
    // The five add balls get the numbers 67 to 71. 67 sits on 52 and 68 on 67, so both lead to the
    // head. 69 names ball 80, which is past the last ball, and 70 and 71 name each other.
    load(dog,
         "[Add Ball]\n52 0 0 0 0 0 0 0 0 0 5 0 0\n67 0 0 0 0 0 0 0 0 0 5 0 0\n80 0 0 0 0 0 0 0 0 0 5 0 0\n"
         "71 0 0 0 0 0 0 0 0 0 5 0 0\n70 0 0 0 0 0 0 0 0 0 5 0 0\n");
    EXPECT_EQ(dog.DisplayName(8), "L eye");
    EXPECT_EQ(dog.DisplayName(66), "Z-orient");
    EXPECT_EQ(dog.DisplayName(67), "Add ball (67) [Head]");
    EXPECT_EQ(dog.DisplayName(68), "Add ball (68) [Head]");
    EXPECT_EQ(dog.DisplayName(69), "Add ball (69)");  // the chain breaks off
    EXPECT_EQ(dog.DisplayName(70), "Add ball (70)");  // the chain runs in a circle
    EXPECT_EQ(dog.RootBall(68), std::optional<int>(52));
    EXPECT_EQ(dog.RootBall(70), std::nullopt);
    // BallName answers for base balls; an add ball or a negative number gives an empty text, not
    // an error.
    EXPECT_EQ(dog.BallName(67), "");
    EXPECT_EQ(dog.BallName(-1), "");

    TCat cat(makeSkeleton(rowOfBalls(67), "CAT", false));
    EXPECT_EQ(cat.BallName(0), "ankleL");
    EXPECT_EQ(cat.BallName(66), "ztrans");
    EXPECT_EQ(std::tie(cat.LeftEye, cat.RightEye, cat.LeftIris, cat.RightIris), std::make_tuple(14, 15, 27, 28));
    EXPECT_EQ(std::tie(dog.LeftEye, dog.RightEye, dog.LeftIris, dog.RightIris), std::make_tuple(8, 32, 14, 38));

    TBreed plain(makeSkeleton(rowOfBalls(3)));
    load(plain, "[Add Ball]\n1 0 0 0 0 0 0 0 0 0 5 0 0\n");
    EXPECT_EQ(plain.DisplayName(3), "Add ball (3) [Base ball (1)]");
    EXPECT_EQ(plain.DisplayName(2), "Base ball (2)");
}

TEST(BreedSpecies, AMissingSkeletonHeaderStopsTheConstruction) {
    auto empty = std::make_unique<TBaseBallManager>(std::make_unique<MemoryAnimationSource>(), "DOG");
    try {
        TDog dog(std::move(empty));
        // FAIL returns from the test, so a constructor that does not throw cannot pass by skipping
        // the catch block.
        FAIL() << "constructed without a skeleton";
    } catch (const Error& e) {
        EXPECT_STREQ(e.what(), "Couldn't load DOG BHD file");
    }
}

TEST(BreedSpecies, CatWhiskersFollowTheLinezLinesOnEveryRebuild) {
    TCat cat(makeSkeleton(rowOfBalls(67), "CAT", false));
    load(cat, "[Linez]\n1 2 0 0 0 0 100 100\n3 4 0 0 0 0 100 100\n");
    // The second pass shows that whisker lines are not appended again: two Linez records and six
    // whiskers make 8 entries after either rebuild.
    for (int pass = 0; pass < 2; ++pass) {
        cat.Rebuild();
        ASSERT_EQ(cat.LineCache.size(), 8u);
        for (int k = 2; k < 8; ++k) {
            const TCachedLine& l = *cat.LineCache[static_cast<std::size_t>(k)];
            // Whisker k joins ball 30 to ball 55 + k, so the end balls run from 57 at k = 2 to 62
            // at k = 7.
            EXPECT_EQ(std::tie(l.StartBall, l.EndBall, l.Color), std::make_tuple(30, 55 + k, -1));
            EXPECT_FALSE(l.Valid);
            EXPECT_EQ(std::tie(l.StartThickness, l.EndThickness, l.Fuzz), std::make_tuple(0, 0, 0));
        }
    }
    EXPECT_EQ(cat.LineCount(), 2);
}

TEST(BreedRecords, MovesAndLinesAreFoundAmongTheRecordsInUse) {
    TBreed breed(makeSkeleton(rowOfBalls(10)));
    load(breed, "[Move]\n1 0 0 0\n#1\n5 2 2 2\n##\n\n[Linez]\n1 2 0 0 0 0 100 100\n3 4 0 0 0 0 100 100\n");
    // Ball 5 has its move in the second group, inside a variation block. The search has to reach
    // that group, or a duplicate would be added to the first one.
    TLNZmove& existing = breed.GetOrAddMove(5);
    EXPECT_EQ(existing.X, 2);
    EXPECT_EQ(breed.MoveSection()->Group(0).ActiveVariation().Count(), 1);
    TLNZmove& added = breed.GetOrAddMove(9);
    EXPECT_EQ(std::tie(added.Ball, added.X, added.Y, added.Z, added.HasRelativeBall), std::make_tuple(9, 0, 0, 0, false));
    EXPECT_EQ(breed.MoveSection()->ActiveLines().Count(), 2);
    EXPECT_EQ(breed.GetMove(9), &added);

    EXPECT_EQ(breed.GetLine(1)->StartBall, 3);
    EXPECT_EQ(breed.GetLine(2), nullptr);
    // The second line moves down to index 0, so index 1 is then past the end and deleting it
    // returns false.
    EXPECT_TRUE(breed.DeleteLine(0));
    EXPECT_FALSE(breed.DeleteLine(1));
    EXPECT_EQ(breed.GetLine(0)->StartBall, 3);
}

TEST(BreedDeletion, DeletingAnAddBallRenumbersEveryVariation) {
    TBreed breed(makeSkeleton(rowOfBalls(4)));
    load(breed,
         "[Add Ball]\n0 0 0 0 0 0 0 0 0 0 5 0 0\n1 0 0 0 0 0 0 0 0 0 5 0 0\n2 0 0 0 0 0 0 0 0 0 5 0 0\n"
         "3 0 0 0 0 0 0 0 0 0 5 0 0\n\n"
         "[Linez]\n4 3 0 0 0 0 100 100\n6 7 0 0 0 0 100 100\n1 2 0 0 0 0 100 100\n\n"
         "[Move]\n#2\n7 1 1 1\n#1\n5 1 1 1\n##\n");
    breed.DeleteAddBall(4);
    EXPECT_EQ(breed.AddBallCount(), 3);
    EXPECT_EQ(breed.GetAddBall(4)->BaseBall, 1);
    EXPECT_EQ(sectionLines(breed, "Linez"), (std::vector<std::string>{"5,\t6,\t0,\t0,\t0,\t0,\t100,\t100",
                                                                     "1,\t2,\t0,\t0,\t0,\t0,\t100,\t100"}));
    EXPECT_EQ(sectionLines(breed, "Move"), (std::vector<std::string>{"#2 ;Variation 2", "6,\t1,\t1,\t1", "#1 ;Variation 1",
                                                                    "4,\t1,\t1,\t1", "##"}));
    breed.DeleteAddBall(2);  // not an add ball
    EXPECT_EQ(breed.AddBallCount(), 3);
}

// Add balls hanging on a deleted add ball go with it, and every ball above
// each of them moves down, so lines and spots stay on the balls they were on.
TEST(BreedDeletion, AddBallsHangingOnTheDeletedOneGoWithIt) {
    TBreed breed(makeSkeleton(rowOfBalls(4)));
    load(breed,
         "[Add Ball]\n0 0 0 0 0 0 0 0 0 0 5 0 0\n4 0 0 0 0 0 0 0 0 0 5 0 0\n1 0 0 0 0 0 0 0 0 0 5 0 0\n"
         "5 0 0 0 0 0 0 0 0 0 5 0 0\n2 0 0 0 0 0 0 0 0 0 5 0 0\n\n"
         "[Linez]\n6 8 0 0 0 0 100 100\n8 3 0 0 0 0 100 100\n7 0 0 0 0 0 100 100\n\n"
         "[Paint Ballz]\n5 50 1 0 0 3 -1 0 -1 -1 -1\n6 50 1 0 0 3 -1 0 -1 -1 -1\n");
    breed.DeleteAddBall(4);
    ASSERT_EQ(breed.AddBallCount(), 2);
    EXPECT_EQ(breed.GetAddBall(4)->BaseBall, 1);
    EXPECT_EQ(breed.GetAddBall(5)->BaseBall, 2);
    EXPECT_EQ(sectionLines(breed, "Linez"), (std::vector<std::string>{"4,\t5,\t0,\t0,\t0,\t0,\t100,\t100",
                                                                     "5,\t3,\t0,\t0,\t0,\t0,\t100,\t100"}));
    const auto paint = sectionLines(breed, "Paint Ballz");
    ASSERT_EQ(paint.size(), 1u);
    EXPECT_EQ(paint[0].substr(0, 2), "4,");
}

class CountingView : public SceneView {
public:
    void repaint() override { ++repaints; }
    int repaints = 0;
};

TEST(BreedDeletion, DeletingATextureRenumbersReferencesAndRefreshes) {
    CountingView view;
    TBreed breed(makeSkeleton(rowOfBalls(2)));
    breed.SetView(&view);
    load(breed,
         "[Texture List]\na.bmp 1\nb.bmp 1\nc.bmp 1\n\n"
         "[Ballz Info]\n0 0 0 0 0 0 0 1\n0 0 0 0 0 0 0 2\n\n"
         "[Add Ball]\n0 0 0 0 0 0 0 0 0 0 5 0 0 3\n");
    // References to texture 1 become -1 and those above it drop by one. That holds even for the
    // add ball's 3, which is past the end of the list, so it becomes 2.
    breed.DeleteTexture(1);
    EXPECT_EQ(breed.TextureCount(), 2);
    EXPECT_EQ(breed.GetTexture(1)->Name, "c.bmp");
    EXPECT_EQ(breed.GetBallInfo(0)->Texture, -1);
    EXPECT_EQ(breed.GetBallInfo(1)->Texture, 1);
    EXPECT_EQ(breed.GetAddBall(2)->Texture, 2);
    // The test does not call Rebuild, so this shows that the deletion leaves the cache up to date.
    EXPECT_EQ(breed.BallCache.size(), 3u);
    EXPECT_EQ(breed.BallCache[1]->Texture, 1);
    EXPECT_GE(view.repaints, 3);
}

TEST(BreedDeletion, ATextureThatIsNotThereRenumbersNothing) {
    TBreed breed(makeSkeleton(rowOfBalls(2)));
    load(breed,
         "[Texture List]\na.bmp 1\nb.bmp 1\n\n"
         "[Ballz Info]\n0 0 0 0 0 0 0 1\n0 0 0 0 0 0 0 5\n\n"
         "[Color Info Override]\n0 3 0 1\n");
    // The list ends at texture 1. A failed removal must shift nothing, not even the reference to
    // 5, which names no texture.
    EXPECT_EQ(breed.RemoveTexture(2), nullptr);
    EXPECT_EQ(breed.RemoveTexture(-1), nullptr);
    breed.DeleteTexture(4);
    EXPECT_EQ(breed.TextureCount(), 2);
    EXPECT_EQ(breed.GetBallInfo(0)->Texture, 1);
    EXPECT_EQ(breed.GetBallInfo(1)->Texture, 5);

    // A real removal also reaches the colour overrides' texture field.
    auto removed = breed.RemoveTexture(0);
    ASSERT_NE(removed, nullptr);
    EXPECT_EQ(removed->Name, "a.bmp");
    EXPECT_EQ(breed.GetBallInfo(0)->Texture, 0);
    auto* override = dynamic_cast<TLNZColourOverride*>(&breed.ColorInfoOverrideSection()->GroupLines(0)[0]);
    ASSERT_NE(override, nullptr);
    EXPECT_EQ(override->Texture, 0);
    // The first removal made b.bmp number 0, so this one takes the very texture the override
    // names.
    breed.RemoveTexture(0);
    EXPECT_EQ(override->Texture, -1);
}

TEST(BreedTextures, MissingTexturesAreLoggedAndTheRestLoad) {
    TBreed breed(makeSkeleton(rowOfBalls(2)));
    load(breed, "[Texture List]\nno_such_texture_1.bmp 1\n#1\nno_such_texture_2.bmp 1\n##\n");
    std::vector<std::string> log;
    const auto missing = std::filesystem::temp_directory_path() / "furloom_breed_test_missing" / "pet.dog";
    breed.LoadTextures(missing, [&](const std::string& line) { log.push_back(line); });
    // The second texture sits in a variation block, so one missing file must not end the search,
    // nor may blocks be passed over.
    EXPECT_EQ(log, (std::vector<std::string>{"Couldn't find texture 'no_such_texture_1.bmp'.",
                                             "Couldn't find texture 'no_such_texture_2.bmp'."}));
    EXPECT_EQ(breed.FindSection("Texture List")->GroupCount(), 2);

    TBreed none(makeSkeleton(rowOfBalls(2)));
    none.LoadTextures(missing, [&](const std::string& line) { log.push_back(line); });
    EXPECT_EQ(none.SectionCount(), 0);  // loading adds no empty section
}

}  // namespace
}  // namespace furloom
