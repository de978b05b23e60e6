/*
 * Runs breeds through the whole path from file to scene, over a demo installation generated once
 * for the suite in a temporary folder. The fixture makes that installation the process-wide one,
 * since textures are looked up there, and collects parse reports and log lines from each load made
 * through open(). The tests check that a dog and a cat load without complaint and move with their
 * frames, that a description naming another is drawn over it but saved alone, and that a species
 * without an installation is refused.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <filesystem>
#include <string>
#include <vector>

#include "breedfile/installation.h"
#include "demo/demo_breeds.h"
#include "demo/demo_installation.h"
#include "description/list_records.h"
#include "description/variation_group.h"
#include "model/breed_file.h"
#include "model/scene_binding.h"
#include "model/species.h"
#include "render/scene.h"

namespace furloom {
namespace {

namespace fs = std::filesystem;

using EmptyView = SceneView;

// The demo breeds opened as the editor opens them, over the demo installation.
class BreedDemo : public ::testing::Test {
protected:
    // Runs once before all tests of the suite, so they share one folder, and files that a test
    // adds there stay for the later ones.
    static void SetUpTestSuite() {
        std::string pattern = (fs::temp_directory_path() / "furloom-breed-demo-XXXXXX").string();
        // mkdtemp replaces the X's in place, so it needs a writable string, and pattern holds the
        // real folder name only after the call.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        demo::makeDemoInstallation(root_);
        // Textures are looked up in the process-wide installation.
        auto installation = std::make_unique<GameInstallation>(std::array<fs::path, 4>{{{}, {}, {}, root_}},
                                                               std::make_unique<NoGameRegistry>());
        installation->detect();
        // Taken before the move below. setCurrent then owns the object, and this pointer stays
        // good until TearDownTestSuite puts another installation in its place.
        installation_ = installation.get();
        GameInstallation::setCurrent(std::move(installation));
    }
    static void TearDownTestSuite() {
        // Replaced before the folder is removed, so the process-wide installation no longer refers
        // to deleted files.
        GameInstallation::setCurrent(std::make_unique<GameInstallation>());
        installation_ = nullptr;
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }

    // Loads a file below root_. The callbacks append to this fixture's lists, so a test that opens
    // several files clears the lists between them.
    std::unique_ptr<TBreed> open(const char* relative) {
        BreedFileLoad how;
        how.Installation = installation_;
        how.OnReport = [this](ParseErrorKind kind, const std::string& section, const std::string& message, int line) {
            reports.push_back(formatParseReport(kind, section, message, line));
        };
        how.Log = [this](const std::string& line) { log.push_back(line); };
        return loadBreedFile(root_ / relative, how);
    }

    std::vector<std::string> reports;
    std::vector<std::string> log;
    static fs::path root_;
    static GameInstallation* installation_;
};
fs::path BreedDemo::root_;
GameInstallation* BreedDemo::installation_ = nullptr;

TEST_F(BreedDemo, TheDogAndTheCatResolveAndFillTheScene) {
    for (const char* file : {"resource/dogz/demo.dog", "resource/catz/demo.cat"}) {
        SCOPED_TRACE(file);
        reports.clear();
        log.clear();
        // Declared before breed so that it outlives the breed that draws into it.
        EmptyView view;
        auto breed = open(file);
        breed->SetView(&view);
        // The streamed front() is evaluated only when the check fails, that is, when the list has
        // an entry.
        EXPECT_TRUE(reports.empty()) << reports.front();
        EXPECT_TRUE(log.empty()) << log.front();
        ASSERT_GT(breed->TextureCount(), 0);
        EXPECT_GT(breed->GetTexture(0)->Bitmap.width(), 0);

        breed->Reinit();
        breed->UpdateScene();
        breed->UpdateFrame();
        EXPECT_EQ(breed->BallCount(), 67);
        // The cache holds the 67 base balls followed by room for the add balls, one entry for
        // each.
        EXPECT_EQ(breed->BallCache.size(), static_cast<std::size_t>(67 + breed->AddBallCount()));
        EXPECT_GT(breed->AddBallCount(), 0);
        EXPECT_EQ(view.scene().Count(), breed->BallCache.size() + breed->LineCache.size());
        const bool cat = dynamic_cast<TCat*>(breed.get()) != nullptr;
        // A cat has six cached lines more than its description lists; a dog has none extra.
        EXPECT_EQ(breed->LineCache.size(), static_cast<std::size_t>(breed->LineCount() + (cat ? 6 : 0)));

        // The pet moves with the frames.
        auto positions = [&] {
            std::vector<TVector3> out;
            for (const auto& c : breed->BallCache) out.push_back(dynamic_cast<TGLCachedBall&>(*c).SceneBall->Position);
            return out;
        };
        // Loading rewinds to frame 0, so first holds the positions of that frame and the loop can
        // start at 1.
        ASSERT_TRUE(breed->BaseBalls->LoadAnimation(1));
        breed->UpdateFrame();
        const auto first = positions();
        // One frame that differs from frame 0 is enough; neighbouring frames may be equal.
        bool moved = false;
        for (int f = 1; f < breed->BaseBalls->FrameCount(); ++f) {
            breed->BaseBalls->SetFrame(f);
            breed->UpdateFrame();
            moved = moved || positions() != first;
        }
        EXPECT_TRUE(moved);
        // Destroying the breed must take its balls and lines out of the scene, while the view
        // itself lives on.
        breed.reset();
        EXPECT_EQ(view.scene().Count(), 0u);
    }
}

TEST_F(BreedDemo, AYoungDescriptionIsDrawnOverTheOneItNames) {
    // Both read the same variations of the adult's groups.
    const VariationPicker previous = setVariationPicker([](int) { return 0; });
    // The kitten's description holds only scales and names another; the adult
    // is "ADULT" of the same file, "loose.lnz" a file of the game.
    const std::string adult = demo::demoDescription(demo::Species::Cat);
    // Besides its scales the text has only a path, which is the link to the other description.
    const auto kitten = [](const std::string& named) {
        return "[Default Linez File]\r\n" + named + "\r\n\r\n[Default Scales]\r\n60\r\n60\r\n";
    };
    const fs::path file = root_ / "resource" / "catz" / "young.cat";
    demo::writeDemoBreedFile(file, demo::Species::Cat,
                             {{"ADULT", adult},
                              {"KIT", kitten("\\ptzfiles\\cat\\adult.lnz")},
                              {"LOOSE", kitten("\\ptzfiles\\cat\\Loose.LNZ")},
                              {"LOST", kitten("\\ptzfiles\\cat\\lost.lnz")}},
                             6499, "Young");
    {
        // The file name is lower case while the description asks for Loose.LNZ, so the lookup must
        // ignore case.
        std::ofstream loose(root_ / "ptzfiles" / "cat" / "loose.lnz", std::ios::binary);
        loose << adult;
    }
    BreedFileLoad plain;
    plain.Installation = installation_;
    // The adult loaded directly is the reference that both young descriptions are compared with.
    auto full = loadBreedFileDescription(file, plain, u"ADULT").Breed;
    full->Reinit();
    for (const char* name : {"KIT", "LOOSE"}) {
        SCOPED_TRACE(name);
        log.clear();
        BreedFileLoad how;
        how.Installation = installation_;
        how.Log = [this](const std::string& line) { log.push_back(line); };
        // Widens the name char by char, which is correct because the names are plain ASCII.
        LoadedBreedFile young = loadBreedFileDescription(file, how, std::u16string(name, name + std::strlen(name)));
        TBreed& breed = *young.Breed;
        // The missing section is still logged, exactly once, though the adult drawn beneath
        // supplies the balls.
        ASSERT_EQ(log.size(), 1u);
        EXPECT_NE(log[0].find("Ballz Info"), std::string::npos) << log[0];
        // Drawn as the adult is, textures and add balls included.
        breed.Reinit();
        ASSERT_EQ(breed.BallCache.size(), full->BallCache.size());
        for (std::size_t b = 0; b < breed.BallCache.size(); ++b) {
            EXPECT_EQ(breed.BallCache[b]->Color, full->BallCache[b]->Color) << b;
            EXPECT_EQ(breed.BallCache[b]->Texture, full->BallCache[b]->Texture) << b;
        }
        EXPECT_EQ(breed.LineCache.size(), full->LineCache.size());
        // What is edited and saved is the kitten's own description only.
        EXPECT_EQ(breed.FindSection("Ballz Info"), nullptr);
        // The add balls seen in BallCache come from the adult; the kitten's own count stays 0.
        EXPECT_EQ(breed.AddBallCount(), 0);
        std::vector<std::string> lines;
        breed.SaveToStrings(lines);
        std::string text;
        for (const auto& line : lines) text += line + "\n";
        EXPECT_EQ(text.find("Ballz Info"), std::string::npos) << text;
    }
    log.clear();
    BreedFileLoad how;
    how.Installation = installation_;
    how.Log = [this](const std::string& line) { log.push_back(line); };
    // A named description that can't be found doesn't stop the load: the breed comes back with one
    // log line naming the file, and with nothing to be drawn over.
    auto alone = loadBreedFileDescription(file, how, u"LOST").Breed;
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("lost.lnz"), std::string::npos) << log[0];
    alone->Reinit();
    EXPECT_TRUE(alone->DrawnOver().empty());
    setVariationPicker(previous);
}

TEST_F(BreedDemo, ASpeciesWithoutItsGameIsRefused) {
    // Neither given paths nor detected, so it knows no game. The demo file itself exists, which
    // leaves the installation as the reason for the refusal.
    GameInstallation none;
    BreedFileLoad how;
    how.Installation = &none;
    try {
        loadBreedFile(root_ / "resource/dogz/demo.dog", how);
        FAIL();
    } catch (const Error& e) {
        EXPECT_STREQ(e.what(),
                     "You don't have a path to a Dogz installation set up yet, so can't edit Dogz. Enter one in the "
                     "settings.");
    }
}

}  // namespace
}  // namespace furloom
