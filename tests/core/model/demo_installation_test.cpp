/*
 * Writes a complete demo installation to a temporary folder and reads it back: skeletons through
 * TBaseBallManager, breed files through ResourceModule and TLNZDecoder. The DemoInstallation tests
 * share one folder, made before the first of them runs, so they must not change it; the
 * DemoSkeleton test builds its data in memory and needs no files. Where FURLOOM_PE_PYTHON is
 * defined, a Python script reads the modules as well, which can show a mistake that the project's
 * own writer and reader share.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "animation_test_util.h"
#include "breedfile/description_resource.h"
#include "breedfile/resource_module.h"
#include "common/file_io.h"
#include "demo/demo_breeds.h"
#include "demo/demo_installation.h"
#include "demo/demo_skeleton.h"
#include "description/lnz_decoder.h"
#include "description/parse_report.h"
#include "model/base_ball_manager.h"

namespace furloom {
namespace {

namespace fs = std::filesystem;
using demo::Species;

// One demo installation for the whole suite: making it takes a moment.
class DemoInstallation : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir_ = std::make_unique<testing::AnimationTempDir>();
        demo::makeDemoInstallation(dir_->path());
    }
    // Resetting the pointer here destroys the folder object when the suite ends, not at some point
    // during the program's static destruction.
    static void TearDownTestSuite() { dir_.reset(); }
    static const fs::path& root() { return dir_->path(); }
    static fs::path library(const char* kind) { return root() / "resource" / (std::string(kind) + " 5 rez.dll"); }

    static std::unique_ptr<testing::AnimationTempDir> dir_;
};
std::unique_ptr<testing::AnimationTempDir> DemoInstallation::dir_;

std::vector<fs::path> filesBelow(const fs::path& dir) {
    std::vector<fs::path> out;
    for (const auto& e : fs::recursive_directory_iterator(dir)) {
        if (e.is_regular_file()) out.push_back(fs::relative(e.path(), dir));
    }
    // Directory iteration has no fixed order, so the paths are sorted; otherwise two equal trees
    // could compare as different.
    std::sort(out.begin(), out.end());
    return out;
}

TEST_F(DemoInstallation, IsTheSameBytesEveryRun) {
    testing::AnimationTempDir again;
    demo::makeDemoInstallation(again.path());
    const auto files = filesBelow(root());
    // The relative paths must match before the contents are compared, because the loop below opens
    // each listed file in both trees.
    ASSERT_EQ(files, filesBelow(again.path()));
    EXPECT_EQ(files.size(), 9u);
    for (const auto& f : files) EXPECT_EQ(readFile(root() / f), readFile(again / f)) << f;
}

TEST_F(DemoInstallation, SkeletonsLoadThroughTheGameLookup) {
    for (Species species : {Species::Dog, Species::Cat}) {
        const bool dog = species == Species::Dog;
        SCOPED_TRACE(dog ? "dog" : "cat");
        TBaseBallManager m(root(), library(dog ? "dogz" : "catz"), demo::skeletonName(species));
        m.LoadHeader();
        EXPECT_EQ(m.BallCount(), 67);
        EXPECT_EQ(m.AnimationCount(), 212);
        for (int a = 0; a < m.AnimationCount(); ++a) {
            EXPECT_GE(m.header().FrameOffsets(static_cast<std::size_t>(a)).size(), 2u) << a;
        }
        ASSERT_TRUE(m.LoadAnimation(0));
        EXPECT_GE(m.FrameCount(), 10);
        // Loops: the last frame, which stepping skips, repeats the first.
        const TBaseBall first = m.GetBall(52);
        // The ball was copied before this call, so moving to the last frame cannot change the
        // value it is compared with.
        m.SetFrame(m.FrameCount() - 1);
        EXPECT_EQ(m.GetBall(52).Y, first.Y);

        // Prancing bounces: the body's height changes from frame to frame.
        ASSERT_TRUE(m.LoadAnimation(211));  // the dog's is the loose file
        std::set<int> heights;
        for (int f = 0; f < m.FrameCount(); ++f) {
            m.SetFrame(f);
            // The set keeps each height once, so its size is the number of different heights: a
            // body that stays level would give 1.
            heights.insert(m.GetBall(dog ? 48 : 2).Y);
        }
        EXPECT_GE(heights.size(), 3u);
    }
    // The dog's library has no animation 211, so the load above can only have worked by finding
    // the loose file. The cat's library does hold its own, which covers the other way of finding
    // one.
    EXPECT_FALSE(ResourceModule::load(library("dogz")).tree.find("BDT", "DOG211", kLanguageUsEnglish));
    EXPECT_TRUE(ResourceModule::load(library("catz")).tree.find("BDT", "CAT211", kLanguageUsEnglish));
}

TEST(DemoSkeleton, IsShapedLikeAPetStanding) {
    struct Eyes {
        Species species;
        int leftEye, rightEye, leftIris, rightIris, head, leftFoot;
    };
    // The eye and iris numbers are the ones TDog and TCat use, so the demo skeleton has to put its
    // eyes where the model looks for them.
    const Eyes cases[] = {{Species::Dog, 8, 32, 14, 38, 52, 12}, {Species::Cat, 14, 15, 27, 28, 24, 41}};
    for (const auto& c : cases) {
        const SkeletonData s = demo::makeDemoSkeleton(c.species);
        ASSERT_EQ(s.ballSizes.size(), 67u);
        const auto& pose = s.animations[0][0].balls;
        const auto size = [&](int b) { return s.ballSizes[static_cast<std::size_t>(b)]; };
        const auto at = [&](int b) { return pose[static_cast<std::size_t>(b)]; };

        // Standing as the game's pets do: facing -z, 700 to 1000 long without
        // the tail, feet near the origin, the top of the head 600 to 700 above
        // it (+y down).
        int minZ = 0, maxZ = 0, top = 0, bottom = -1000;
        for (int b = 0; b < 67; ++b) {
            const std::string name = demo::demoBallName(c.species, b);
            // Leaving out the first letter matches both "Tail" and "tail", since find is
            // case-sensitive.
            if (name.find("ail") != std::string::npos) continue;
            minZ = std::min<int>(minZ, at(b).Z);
            maxZ = std::max<int>(maxZ, at(b).Z);
            // Y grows downward, so the upper edge of a ball is its centre minus half its size. A
            // ball of size 100 at -600 reaches up to -650.
            top = std::min<int>(top, at(b).Y - size(b) / 2);
            // The lowest point starts at -1000 and not at 0, because a start at 0 would hide a pet
            // floating above the ground.
            bottom = std::max<int>(bottom, at(b).Y);
            EXPECT_GE(size(b), 4) << name;
            EXPECT_LE(size(b), 240) << name;
        }
        EXPECT_GE(maxZ - minZ, 700);
        EXPECT_LE(maxZ - minZ, 1000);
        EXPECT_LE(top, -600);
        EXPECT_GE(top, -700);
        EXPECT_LT(at(c.head).Y, -450);
        EXPECT_LE(std::abs(bottom), 10);
        EXPECT_GT(at(c.leftFoot).Y, -50);

        // Eyes on either side of the head (the left one at +x), irises smaller
        // and in front of them; the face toward -z, the tail behind.
        EXPECT_GT(at(c.leftEye).X, 0);
        EXPECT_LT(at(c.rightEye).X, 0);
        EXPECT_LT(at(c.head).Z, 0);
        for (auto [eye, iris] : {std::pair{c.leftEye, c.leftIris}, std::pair{c.rightEye, c.rightIris}}) {
            // The face looks toward -z, so a smaller Z means further to the front.
            EXPECT_LT(at(iris).Z, at(eye).Z);
            EXPECT_LT(size(iris), size(eye));
        }
        for (int b : {c.leftEye, c.rightEye}) {
            EXPECT_NE(demo::demoBallName(c.species, b).find("eye"), std::string::npos);
        }
        for (int b : {c.leftIris, c.rightIris}) {
            EXPECT_NE(demo::demoBallName(c.species, b).find("iris"), std::string::npos);
        }
    }
}

TEST_F(DemoInstallation, BreedsHoldAllTheirResourcesAndAnErrorFreeDescription) {
    for (const char* breed : {"resource/dogz/demo.dog", "resource/catz/demo.cat"}) {
        SCOPED_TRACE(breed);
        const ResourceModule module = ResourceModule::load(root() / breed);
        EXPECT_TRUE(module.tree.find(kRtRcdata, 1003u, kLanguageUsEnglish));
        EXPECT_TRUE(module.tree.find(kRtString, 63u, kLanguageUsEnglish));
        EXPECT_TRUE(module.tree.find("BMP", "DEMODOTS", kLanguageUsEnglish));

        TLNZDecoder doc;
        std::vector<std::string> reports;
        // The handler has to be set before the text is loaded, or problems found while parsing
        // would not be collected.
        doc.OnParseError = [&](ParseErrorKind kind, const std::string& section, const std::string& message, int line) {
            reports.push_back(formatParseReport(kind, section, message, line));
        };
        doc.LoadFromStrings(readDescription(root() / breed));
        // Comparing with an empty list, not just its size, makes a failure print the reports
        // themselves.
        EXPECT_EQ(reports, std::vector<std::string>{});

        std::set<std::string> names;
        int linked = 0, blocks = 0;
        for (const auto& section : doc.Sections) {
            names.insert(section->Name);
            for (const auto& group : section->Groups) {
                if (group->Variations.size() > 1) ++blocks;
                if (group->Linked) ++linked;
            }
        }
        for (const char* typed : {"256 Eyelid Color", "Paint Ballz", "Ballz Info", "Linez", "Omissions",
                                  "Project Ball", "Move", "Thin/Fat", "Add Ball", "Texture List",
                                  "Outline Color Override", "Fuzz Override", "Ball Size Override",
                                  "Color Info Override", "Default Scales"}) {
            // The names are in a set, so a count of 1 means the section is present; it does not
            // rule out a second section of that name.
            EXPECT_EQ(names.count(typed), 1u) << typed;
        }
        EXPECT_EQ(linked, 1);
        EXPECT_GE(blocks, 3);
    }
}

#ifdef FURLOOM_PE_PYTHON
// The independent PE reader (python3-pefile) reads every module the demo writes.
TEST_F(DemoInstallation, ModulesReadWithTheIndependentPeReader) {
    const fs::path script = fs::path(FURLOOM_SOURCE_DIR) / "tests" / "fixtures" / "check_pe.py";
    struct Case {
        fs::path module;
        std::string mustList;
    };
    // Each text is the start of a tab-separated output row: type, name and language, where 1033 is
    // US English. The closing tab makes the last field match in full. The number 10 is the RCDATA
    // type, which the breed test above looks up as kRtRcdata.
    const Case cases[] = {
        {library("dogz"), "BHD\tDOG\t1033\t"},       {library("dogz"), "BDT\tDOG210\t1033\t"},
        {library("catz"), "BDT\tCAT211\t1033\t"},    {library("petz"), "BMP\tDEMOPATCH\t1033\t"},
        {root() / "resource/dogz/demo.dog", "LNZ\tDEMO\t1033\t"},
        {root() / "resource/catz/demo.cat", "10\t1003\t1033\t76\t"},
    };
    for (const auto& c : cases) {
        // The quotes keep each path one shell argument; the library names contain spaces.
        const std::string command =
            std::string("'") + FURLOOM_PE_PYTHON + "' '" + script.string() + "' resources '" + c.module.string() + "'";
        FILE* pipe = popen(command.c_str(), "r");
        ASSERT_NE(pipe, nullptr);
        std::string out;
        char buf[4096];
        std::size_t n = 0;
        while ((n = fread(buf, 1, sizeof buf, pipe)) > 0) out.append(buf, n);
        // The output is read to its end first. Closing the pipe earlier could stop the script
        // while it is still writing and turn its exit status into a failure.
        const int status = pclose(pipe);
        // The exit code has a meaning only if the process ended normally, so WIFEXITED is tested
        // first.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << c.module;
        EXPECT_NE(out.find(c.mustList), std::string::npos) << c.module << " lacks " << c.mustList;
    }
}
#endif

}  // namespace
}  // namespace furloom
