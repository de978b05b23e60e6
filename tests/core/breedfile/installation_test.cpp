/*
 * Checks how GameInstallation finds the game's libraries for generations 2 to 5. Each test lays
 * out folders of placeholder libraries, passes them in as configured folders, through a
 * FakeRegistry or through a Wine prefix, and calls detect() before it reads the results. Detection
 * picks a generation for each species separately, and it also rewrites the configured folders, so
 * tests look at both. The report and the dialog filter are then derived from what was found.
 */
#include "breedfile/installation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/errors.h"
#include "core/breedfile/installation_test_support.h"

namespace furloom {
namespace {

using testing::TempDir;
using testing::writeTestFile;
namespace fs = std::filesystem;

class FakeRegistry final : public GameRegistry {
public:
    // Slot i stands for generation i + 2, so slot 2 is generation 4. An unset slot means there is
    // no key, while an empty path means a key without a value.
    explicit FakeRegistry(std::array<GenerationRootPath, 4> roots) : roots_(std::move(roots)) {}
    std::array<GenerationRootPath, 4> readRootPaths() const override { return roots_; }

private:
    std::array<GenerationRootPath, 4> roots_;
};

// Creates the libraries of one generation below root, e.g. kinds "dogz", "petz".
void install(const fs::path& root, int generation, std::initializer_list<const char*> kinds) {
    for (const char* kind : kinds) {
        // For "dogz" and 4 this gives resource/dogz 4 rez.dll. The content is just the default
        // text "x", so detection in these tests can rest on names alone and not on a readable
        // module.
        writeTestFile(root / "resource" / (std::string(kind) + " " + std::to_string(generation) + " rez.dll"));
    }
}

std::vector<std::string> reportOf(const GameInstallation& inst) {
    std::vector<std::string> lines;
    // The callback receives one line per call, and a blank line arrives as an empty string that is
    // kept.
    inst.report([&](const std::string& line) { lines.push_back(line); });
    return lines;
}

std::array<fs::path, 4> configured(std::initializer_list<std::pair<int, fs::path>> folders) {
    std::array<fs::path, 4> out;
    // Generation 5 goes to slot 3 and generation 2 to slot 0; gen must stay within 2 to 5 to index
    // the array. Generations not named keep an empty path, meaning not configured.
    for (const auto& [gen, path] : folders) out[static_cast<std::size_t>(gen - 2)] = path;
    return out;
}

TEST(InstallationTest, NewestGenerationWinsPerSpecies) {
    TempDir dir;
    install(dir / "p5", 5, {"catz", "petz"});
    install(dir / "p4", 4, {"dogz", "catz", "petz"});
    install(dir / "p3", 3, {"dogz", "catz", "petz"});
    // p5 has no Dogz library, so Dogz must fall back to generation 4 while Catz stays at 5.
    // Generation 3 is complete but loses for both species.
    GameInstallation inst(configured({{5, dir / "p5"}, {4, dir / "p4"}, {3, dir / "p3"}}), nullptr);
    inst.detect();
    EXPECT_EQ(inst.catzGeneration(), 5);
    EXPECT_EQ(inst.catzRoot(), dir / "p5");
    EXPECT_EQ(inst.catzLibrary(), dir / "p5" / "resource" / "catz 5 rez.dll");
    EXPECT_EQ(inst.dogzGeneration(), 4);
    EXPECT_EQ(inst.dogzRoot(), dir / "p4");
    EXPECT_EQ(inst.dogzLibrary(), dir / "p4" / "resource" / "dogz 4 rez.dll");
    // The shared library comes from generation 5 even though Dogz is taken from generation 4.
    EXPECT_EQ(inst.petzLibrary(), dir / "p5" / "resource" / "petz 5 rez.dll");
    EXPECT_EQ(reportOf(inst), (std::vector<std::string>{
                                  "Using Catz version 5 (" + (dir / "p5/resource/catz 5 rez.dll").string() + ")",
                                  "Using Dogz version 4 (" + (dir / "p4/resource/dogz 4 rez.dll").string() + ")",
                                  "",
                              }));
    EXPECT_EQ(inst.openDialogFilter(), "Breed file (*.dog,*.cat)|*.dog;*.cat");
}

TEST(InstallationTest, FindsLibrariesInAnyLetterCase) {
    TempDir dir;
    writeTestFile(dir / "Petz 5" / "Resource" / "DOGZ 5 REZ.DLL");
    writeTestFile(dir / "Petz 5" / "Resource" / "Petz 5 Rez.dll");
    GameInstallation inst(configured({{5, dir / "Petz 5"}}), nullptr);
    inst.detect();
    EXPECT_EQ(inst.dogzGeneration(), 5);
    // The result carries the spelling on disk, although the name looked for is in lower case.
    EXPECT_EQ(inst.dogzLibrary(), dir / "Petz 5" / "Resource" / "DOGZ 5 REZ.DLL");
    EXPECT_EQ(inst.petzLibrary(), dir / "Petz 5" / "Resource" / "Petz 5 Rez.dll");
    EXPECT_EQ(inst.catzGeneration(), 0);
    EXPECT_TRUE(inst.catzRoot().empty());
    EXPECT_EQ(reportOf(inst)[0], "Catz not found. You will only be able to edit Dogz in this session");
    EXPECT_EQ(inst.openDialogFilter(), "Breed file (*.dog)|*.dog");
    EXPECT_TRUE(inst.canOpenDogz());
    EXPECT_FALSE(inst.canOpenCatz());
}

TEST(InstallationTest, ConfiguredFolderWithoutLibraryIsReplacedByTheRegistryRoot) {
    TempDir dir;
    fs::create_directories(dir / "wrong");
    install(dir / "registered", 4, {"catz", "petz"});
    std::array<GenerationRootPath, 4> roots;
    // Slot 2 is generation 4, the same generation as the wrong configured folder, so the two
    // compete directly.
    roots[2] = dir / "registered";
    GameInstallation inst(configured({{4, dir / "wrong"}}), std::make_unique<FakeRegistry>(roots));
    inst.detect();
    // detect() overwrites the configured folder with the registry's one, so the correction is
    // visible to whoever reads the settings back.
    EXPECT_EQ(inst.configuredFolder(4), dir / "registered");
    EXPECT_EQ(inst.catzGeneration(), 4);
    // Catz is reported before Dogz, so the missing species is on the second line here.
    EXPECT_EQ(reportOf(inst)[1], "Dogz not found. You will only be able to edit Catz in this session");
    EXPECT_EQ(inst.openDialogFilter(), "Breed file (*.cat)|*.cat");
}

TEST(InstallationTest, ConfiguredFolderWithoutLibraryIsClearedWhenTheRegistryHasNone) {
    TempDir dir;
    fs::create_directories(dir / "wrong");
    fs::create_directories(dir / "registered-empty");
    struct Case {
        std::string label;
        GenerationRootPath registryRoot;
    };
    // All three registry answers must end the same way: the wrong folder is dropped, and a
    // registered root without the library does not take its place.
    for (const auto& c : std::vector<Case>{{"no key", std::nullopt},
                                          {"key without value", fs::path()},
                                          {"root without library", dir / "registered-empty"}}) {
        std::array<GenerationRootPath, 4> roots;
        roots[2] = c.registryRoot;
        GameInstallation inst(configured({{4, dir / "wrong"}}), std::make_unique<FakeRegistry>(roots));
        inst.detect();
        EXPECT_TRUE(inst.configuredFolder(4).empty()) << c.label;
        EXPECT_EQ(inst.dogzGeneration(), 0) << c.label;
    }
}

TEST(InstallationTest, AConfiguredFolderThatHasTheLibraryWinsOverTheRegistry) {
    TempDir dir;
    install(dir / "mine", 5, {"dogz", "petz"});
    install(dir / "registered", 5, {"dogz", "catz", "petz"});
    std::array<GenerationRootPath, 4> roots;
    roots[3] = dir / "registered";
    GameInstallation inst(configured({{5, dir / "mine"}}), std::make_unique<FakeRegistry>(roots));
    inst.detect();
    EXPECT_EQ(inst.dogzRoot(), dir / "mine");
    // Although the registered folder does have Catz 5, each generation gets a single candidate
    // folder, and the configured one was accepted because it has the shared library.
    EXPECT_EQ(inst.catzGeneration(), 0);  // the registry's folder was not used at all
}

TEST(InstallationTest, SpeciesLibraryWithoutTheSharedLibraryStillCounts) {
    // The species library is checked in the candidate folder even when that
    // folder lacks the shared library (and so is not kept as configured).
    TempDir dir;
    install(dir / "p3", 3, {"dogz"});
    GameInstallation inst(configured({{3, dir / "p3"}}), nullptr);
    // The configured folder lacks the Petz library, so without a registry the
    // candidate is empty and nothing is found.
    inst.detect();
    EXPECT_EQ(inst.dogzGeneration(), 0);

    std::array<GenerationRootPath, 4> roots;
    roots[1] = dir / "p3";
    // With nothing configured, the registry's root becomes the candidate. Dogz 3 is found there,
    // yet the folder is not stored as configured because the shared library is missing.
    GameInstallation viaRegistry({}, std::make_unique<FakeRegistry>(roots));
    viaRegistry.detect();
    EXPECT_EQ(viaRegistry.dogzGeneration(), 3);
    EXPECT_TRUE(viaRegistry.configuredFolder(3).empty());
    EXPECT_TRUE(viaRegistry.petzLibrary().empty());
    // The report depends on the shared library as well: without it the set-up message appears even
    // though a Dogz generation was found.
    EXPECT_EQ(reportOf(viaRegistry)[0], "Petz not found. You must set up your Petz folders in the settings "
                                        "before you can edit Petz");
}

TEST(InstallationTest, SharedLibraryAloneIsReportedAsNotFound) {
    TempDir dir;
    // The reverse of the test above: the shared library alone is enough to keep the folder as
    // configured, but not to open either species.
    install(dir / "p2", 2, {"petz"});
    GameInstallation inst(configured({{2, dir / "p2"}}), nullptr);
    inst.detect();
    EXPECT_EQ(inst.petzLibrary(), dir / "p2" / "resource" / "petz 2 rez.dll");
    EXPECT_EQ(inst.configuredFolder(2), dir / "p2");
    EXPECT_EQ(reportOf(inst),
              (std::vector<std::string>{
                  "Petz not found. You must set up your Petz folders in the settings before you can edit Petz", ""}));
    // With no species to open there is no filter at all, rather than an empty one.
    EXPECT_FALSE(inst.openDialogFilter());
}

TEST(InstallationTest, DetectingAgainStartsFromScratch) {
    TempDir dir;
    install(dir / "p5", 5, {"dogz", "catz", "petz"});
    GameInstallation inst(configured({{5, dir / "p5"}}), nullptr);
    inst.detect();
    EXPECT_EQ(inst.dogzGeneration(), 5);
    // The libraries vanish between two runs on the same object. Results of the first run must not
    // survive, and the configured folder is cleared too, since no registry can supply another.
    fs::remove_all(dir / "p5");
    inst.detect();
    EXPECT_EQ(inst.dogzGeneration(), 0);
    EXPECT_TRUE(inst.dogzLibrary().empty());
    EXPECT_TRUE(inst.petzLibrary().empty());
    EXPECT_TRUE(inst.configuredFolder(5).empty());
}

TEST(InstallationTest, GenerationNumbersOutsideTwoToFiveAreRefused) {
    GameInstallation inst;
    EXPECT_THROW((void)inst.configuredFolder(1), Error);
    EXPECT_THROW(inst.setConfiguredFolder(6, "x"), Error);
    // The name is in the game's own form, with backslashes and a leading separator, not a host
    // path.
    EXPECT_EQ(gameLibraryName("catz", 3), "\\resource\\catz 3 rez.dll");
}

// A Wine prefix as the game's installer leaves it: the registry names
// C:\ folders, the 32-bit keys of a 64-bit prefix sit under Wow6432Node.
TEST(InstallationTest, ReadsGameFoldersFromAWinePrefix) {
    TempDir prefix;
    const fs::path driveC = prefix / "drive_c";
    install(driveC / "Program Files (x86)" / "StudioMythos" / "Petz 5", 5, {"catz", "petz"});
    // The registry below spells this folder "Program Files\PF.Magic\Petz 4", so it is reached only
    // if every component is matched ignoring case.
    writeTestFile(driveC / "PROGRAM FILES" / "pf.magic" / "PETZ 4" / "Resource" / "Dogz 4 Rez.DLL");
    writeTestFile(driveC / "PROGRAM FILES" / "pf.magic" / "PETZ 4" / "Resource" / "Petz 4 Rez.DLL");
    fs::create_directories(prefix / "dosdevices");
    // The link target is relative to dosdevices, so "c:" leads to drive_c beside it. Results are
    // expected to run through this link, not through drive_c directly.
    fs::create_directory_symlink("../drive_c", prefix / "dosdevices" / "c:");
    // Backslashes are escaped twice, once for C++ and once for the registry file: four here are
    // two in the file and one in the value. Petz 5 has two keys, and the Wow6432Node one must win
    // because the plain one names a folder that does not exist. Petz 4 has only a plain key, which
    // must still be read. Petz 3 has a key without a value.
    writeTestFile(prefix / "system.reg",
                  "WINE REGISTRY Version 2\n"
                  ";; All keys relative to \\\\Machine\n\n#arch=win64\n\n"
                  "[Software\\\\Wow6432Node\\\\StudioMythos\\\\Petz 5\\\\4.00.00] 1700000000\n"
                  "\"Petz Root Path\"=\"C:\\\\Program Files (x86)\\\\StudioMythos\\\\Petz 5\"\n\n"
                  "[Software\\\\StudioMythos\\\\Petz 5\\\\4.00.00] 1700000000\n"
                  "\"Petz Root Path\"=\"C:\\\\Nowhere\"\n\n"
                  "[Software\\\\PF.Magic\\\\Petz 4\\\\4.00.00] 1700000000\n"
                  "\"Petz Root Path\"=\"C:\\\\Program Files\\\\PF.Magic\\\\Petz 4\"\n\n"
                  "[Software\\\\PF.Magic\\\\Petz 3\\\\3.00.01] 1700000000\n\n");

    InstallationConfig config;
    config.winePrefix = prefix.path();
    GameInstallation inst(config);
    inst.detect();
    const fs::path c = prefix / "dosdevices" / "c:";
    EXPECT_EQ(inst.catzGeneration(), 5);
    EXPECT_EQ(inst.catzRoot(), c / "Program Files (x86)" / "StudioMythos" / "Petz 5");
    EXPECT_EQ(inst.dogzGeneration(), 4);
    EXPECT_EQ(inst.dogzLibrary(), c / "PROGRAM FILES" / "pf.magic" / "PETZ 4" / "Resource" / "Dogz 4 Rez.DLL");
    EXPECT_EQ(inst.configuredFolder(5), c / "Program Files (x86)" / "StudioMythos" / "Petz 5");
    EXPECT_EQ(inst.configuredFolder(4), c / "PROGRAM FILES" / "pf.magic" / "PETZ 4");
    EXPECT_TRUE(inst.configuredFolder(3).empty());

    // Switched off, or a prefix without a registry: nothing but the configured folders.
    config.useRegistry = false;
    GameInstallation without(config);
    without.detect();
    EXPECT_EQ(without.catzGeneration(), 0);
    InstallationConfig emptyPrefix;
    // drive_c holds no system.reg, so it serves as a prefix without a registry; that must yield
    // nothing found and not an error.
    emptyPrefix.winePrefix = prefix / "drive_c";
    GameInstallation noRegistryFile(emptyPrefix);
    noRegistryFile.detect();
    EXPECT_EQ(noRegistryFile.dogzGeneration(), 0);
}

TEST(InstallationTest, TheProcessWideInstallationCanBeReplaced) {
    TempDir dir;
    install(dir / "p5", 5, {"dogz", "petz"});
    auto inst = std::make_unique<GameInstallation>(configured({{5, dir / "p5"}}), nullptr);
    inst->detect();
    // Ownership passes to the process-wide slot, so inst must not be used afterwards. Detection
    // has already run by then.
    GameInstallation::setCurrent(std::move(inst));
    EXPECT_EQ(GameInstallation::current().dogzGeneration(), 5);
    // Passing null drops the replacement, and current() must still return an installation, one
    // with nothing found. It also keeps this test's temporary folder from reaching later tests in
    // the same process.
    GameInstallation::setCurrent(nullptr);
    EXPECT_EQ(GameInstallation::current().dogzGeneration(), 0);
}

}  // namespace
}  // namespace furloom
