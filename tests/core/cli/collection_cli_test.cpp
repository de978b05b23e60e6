// Commands over whole collections of breeds: many files and folders at once,
// IDs, pictures of each breed and of all of them.
#include <gtest/gtest.h>
#include <png.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "core/cli/cli_run.h"

namespace {

namespace fs = std::filesystem;

using furloom::testing::cli;
using furloom::testing::CliRun;
using furloom::testing::quoted;
using furloom::testing::readAll;
using furloom::testing::writeAll;

// A decoded image with four bytes per pixel, row by row from the top. A width and height of 0 mean
// that nothing could be read.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
    // The last of a pixel's four bytes is its alpha. In a picture 96 wide, pixel (2, 1) has it at
    // (1 * 96 + 2) * 4 + 3 = 395. Nothing checks the range, so x and y must lie inside the
    // picture.
    int alpha(int x, int y) const { return rgba[(static_cast<std::size_t>(y) * width + x) * 4 + 3]; }
};

// Returns an empty Picture on failure, so a missing or damaged file shows up as a wrong size in
// the calling test.
Picture readPng(const fs::path& file) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    Picture p;
    if (!png_image_begin_read_from_file(&image, file.c_str())) return p;
    // The format has to be set between the two libpng calls: the first fills in the size and the
    // file's own format, and PNG_IMAGE_SIZE then works out the buffer from the format chosen here.
    image.format = PNG_FORMAT_RGBA;
    p.rgba.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, p.rgba.data(), 0, nullptr)) return Picture{};
    p.width = static_cast<int>(image.width);
    p.height = static_cast<int>(image.height);
    return p;
}

// Expects one complete JSON value on each line. A blank or malformed line makes parse throw, which
// fails the test.
std::vector<nlohmann::json> jsonLines(const std::string& text) {
    std::vector<nlohmann::json> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

// A demo installation and a collection made of its breeds:
//   coll/a.dog, coll/sub/B.CAT, coll/sub/broken.Dog (not a module), coll/notes.txt
class CollectionCli : public ::testing::Test {
protected:
    // The demo is made once and reused by later tests in the same process, while coll is rebuilt
    // for each test because some of them delete files from it. A fatal failure here keeps the test
    // body from running.
    void SetUp() override {
        dir = furloom::testing::cliWorkDir("collection_cli");
        demo = dir / "demo";
        if (!fs::exists(demo / "resource")) {
            ASSERT_EQ(cli("make-demo " + quoted(demo)).status, 0);
        }
        coll = dir / "coll";
        fs::remove_all(coll);
        fs::create_directories(coll / "sub");
        fs::copy_file(dog(), coll / "a.dog");
        fs::copy_file(demo / "resource" / "catz" / "demo.cat", coll / "sub" / "B.CAT");
        // The mixed-case extension still marks this as a breed, so folder searches pick it up and
        // then fail to read it. The text file below must not be picked up.
        writeAll(coll / "sub" / "broken.Dog", "MZ but nothing more");
        writeAll(coll / "notes.txt", "not a breed");
        // The spaces at both ends let this be placed between a quoted file and the next option
        // without further separators.
        game = " --petz 5=" + quoted(demo) + " --wine-prefix= ";
    }
    fs::path dog() const { return demo / "resource" / "dogz" / "demo.dog"; }
    std::string header(const fs::path& file) const { return "==> " + file.string() + " <==\n"; }

    fs::path dir, demo, coll;
    std::string game;
};

TEST_F(CollectionCli, CheckPrintsEachFileWholeInTheOrderGivenAndGoesOnPastUnreadableOnes) {
    writeAll(dir / "bad.lnz", "[Ballz Info]\n1 2 3\n");
    // A blank line stands between files, not after the last. Files without problems show just
    // their header, and so does the unreadable one, whose message goes to the error output.
    const std::string expected = header(coll / "a.dog") + "\n" + header(coll / "sub" / "B.CAT") + "\n" +
                                 header(coll / "sub" / "broken.Dog") + "\n" + header(dir / "bad.lnz") +
                                 "[Error] Ballz Info(2): Wrong number of parameters: 3 found, 8 required.\n";
    for (const char* jobs : {"1", "2", "4"}) {
        const CliRun r = cli("check " + quoted(coll) + " " + quoted(dir / "bad.lnz") + " --jobs " + jobs);
        EXPECT_EQ(r.status, 2) << jobs;  // the unreadable file is the worst
        EXPECT_EQ(r.out, expected) << jobs;
        EXPECT_NE(r.err.find("broken.Dog"), std::string::npos) << r.err;
    }
    // Clean breeds alone pass; a folder without breeds is a failure of its own.
    fs::remove(coll / "sub" / "broken.Dog");
    EXPECT_EQ(cli("check " + quoted(coll)).status, 0);
    fs::create_directories(dir / "empty");
    const CliRun empty = cli("check " + quoted(dir / "empty") + " " + quoted(coll));
    // A folder with no breeds in it fails the run even though the other folder given is clean.
    EXPECT_EQ(empty.status, 1);
    EXPECT_NE(empty.err.find("no .dog or .cat files"), std::string::npos) << empty.err;
}

// Many more files than the threads keep under way at once, of uneven work (a
// long clean one beside short faulty ones), so that they finish out of order.
TEST_F(CollectionCli, CheckOfManyFilesOnSeveralThreadsPrintsWhatOneThreadPrints) {
    std::string args;
    std::string expected;
    for (int i = 0; i < 60; ++i) {
        const fs::path file = dir / ("many" + std::to_string(i) + ".lnz");
        const bool faulty = i % 3 == 0;
        std::string text = "[Ballz Info]\n";
        // Faulty files get one good line. The rest get 0 to 1600 lines depending on i % 5: file 4
        // has 1600, file 5 has none and file 6 is a short faulty one.
        for (int k = 0; k < (faulty ? 1 : 400 * (i % 5)); ++k) text += "1, 2, 3, 4, 5, 6, 7, 8\n";
        if (faulty) text += "1 2 " + std::to_string(i) + "\n";
        writeAll(file, text);
        args += " " + quoted(file);
        expected += (i == 0 ? "" : "\n") + header(file);
        if (faulty) expected += "[Error] Ballz Info(3): Wrong number of parameters: 3 found, 8 required.\n";
    }
    for (const char* jobs : {"1", "3"}) {
        // Each entry in args already starts with a space, so none is needed after the command.
        const CliRun r = cli("check" + args + " --jobs " + jobs);
        EXPECT_EQ(r.status, 1) << jobs;
        // Comparing the whole output catches both files printed out of turn and lines of one file
        // mixed into another's.
        EXPECT_EQ(r.out, expected) << jobs;
    }
}

TEST_F(CollectionCli, JsonGivesOneObjectPerFile) {
    writeAll(dir / "bad.lnz", "[Ballz Info]\n1 2 3\n");
    const CliRun check = cli("check --json " + quoted(coll) + " " + quoted(dir / "bad.lnz"));
    const auto objects = jsonLines(check.out);
    // The folder gives three objects in the order a.dog, B.CAT, broken.Dog, and bad.lnz follows as
    // the fourth. The text file gives none.
    ASSERT_EQ(objects.size(), 4u) << check.out;
    EXPECT_EQ(objects[0]["file"], (coll / "a.dog").string());
    EXPECT_EQ(objects[0]["status"], 0);
    EXPECT_TRUE(objects[0]["problems"].empty());
    // An unreadable file carries an error text and status 2, while one that was read but has
    // faults carries a list of problems and status 1.
    EXPECT_EQ(objects[2]["status"], 2);
    EXPECT_NE(objects[2]["error"].get<std::string>().find("broken.Dog"), std::string::npos);
    EXPECT_EQ(objects[3]["status"], 1);
    EXPECT_EQ(objects[3]["problems"][0],
              (nlohmann::json{{"kind", "error"}, {"section", "Ballz Info"}, {"line", 2},
                              {"message", "Wrong number of parameters: 3 found, 8 required."}}));

    const CliRun info = cli("info --json --jobs 2 " + quoted(coll));
    const auto breeds = jsonLines(info.out);
    ASSERT_EQ(breeds.size(), 3u) << info.out;
    EXPECT_EQ(breeds[0]["name"], "Demo Dog");
    EXPECT_EQ(breeds[1]["name"], "Demo Cat");
    EXPECT_EQ(breeds[1]["descriptions"], nlohmann::json::array({"DEMO"}));
    // info rates the unreadable breed 1, where check rates the same file 2.
    EXPECT_EQ(breeds[2]["status"], 1);
    EXPECT_EQ(info.status, 1);
}

TEST_F(CollectionCli, IdsReportsEverySharedIdWithTheNearestFreeOnes) {
    const fs::path ids = dir / "ids";
    fs::remove_all(ids);
    fs::create_directories(ids);
    // Three breeds share 100, one of them a cat, so IDs must be compared across both species. 98
    // and 101 are taken to push the nearest free ones outwards, and 5000 lies far from the rest.
    const std::pair<const char*, int> breeds[] = {{"x1.dog", 100}, {"x2.dog", 100}, {"x3.cat", 100},
                                                  {"y.dog", 101},  {"z.dog", 98},   {"w.dog", 5000}};
    for (const auto& [name, id] : breeds) {
        // The source is chosen by the target's extension, so that cats are saved from a cat and
        // dogs from a dog.
        const fs::path from = fs::path(name).extension() == ".cat" ? coll / "sub" / "B.CAT" : dog();
        ASSERT_EQ(cli("save-as " + quoted(from) + " " + quoted(ids / name) + " --id " + std::to_string(id)).status, 0);
    }
    const CliRun r = cli("ids " + quoted(ids));
    EXPECT_EQ(r.status, 1);
    // 99 and 102 are the free IDs nearest to 100 (98 and 101 are taken).
    EXPECT_EQ(r.out, "98\tz\tdog\t" + (ids / "z.dog").string() + "\n" +
                         "100\tx1\tdog\t" + (ids / "x1.dog").string() + "\n" +
                         "100\tx2\tdog\t" + (ids / "x2.dog").string() + "\n" +
                         "100\tx3\tcat\t" + (ids / "x3.cat").string() + "\n" +
                         "101\ty\tdog\t" + (ids / "y.dog").string() + "\n" +
                         "5000\tw\tdog\t" + (ids / "w.dog").string() + "\n\n" +
                         "Shared IDs (the game tells breeds apart by ID alone):\n"
                         "  100 is carried by 3 breeds: " + (ids / "x1.dog").string() + " " +
                         (ids / "x2.dog").string() + " " + (ids / "x3.cat").string() + "\n"
                         "    nearest free IDs: 99 102\n");
    // With x2 and x3 gone, 100 belongs to x1 alone: the section on shared IDs disappears and the
    // status drops to 0.
    fs::remove(ids / "x2.dog");
    fs::remove(ids / "x3.cat");
    const CliRun apart = cli("ids " + quoted(ids));
    EXPECT_EQ(apart.status, 0);
    EXPECT_EQ(apart.out.find("Shared"), std::string::npos);
}

TEST_F(CollectionCli, RenderFramesWritesOnePictureEachAndRefusesFramesTheAnimationLacks) {
    const fs::path cat = coll / "sub" / "B.CAT";
    const std::string render = "render " + quoted(cat) + game + "--size 80x60 ";
    // Both ends of the range are included, and each picture gets its frame number as four digits
    // before the extension: 2..4 gives cat-0002 to cat-0004.
    const CliRun r = cli(render + "--frames 2..4 -o " + quoted(dir / "cat.png"));
    ASSERT_EQ(r.status, 0) << r.err;
    for (const char* name : {"cat-0002.png", "cat-0003.png", "cat-0004.png"}) {
        EXPECT_EQ(readPng(dir / name).width, 80) << name;
    }
    EXPECT_FALSE(fs::exists(dir / "cat-0001.png"));
    EXPECT_FALSE(fs::exists(dir / "cat-0005.png"));
    EXPECT_NE(readAll(dir / "cat-0002.png"), readAll(dir / "cat-0004.png"));  // the pet moves

    // Frames 15 and 16 exist but 17 does not. The range is refused as a whole, so not even the
    // picture for 15 may be left behind.
    const CliRun outside = cli(render + "--frames 15..17 -o " + quoted(dir / "late.png"));
    EXPECT_EQ(outside.status, 1);
    EXPECT_NE(outside.err.find("animation 0, which has 17 frames (0..16)"), std::string::npos) << outside.err;
    EXPECT_FALSE(fs::exists(dir / "late-0015.png"));
    // A range running backwards, and --frames together with --frame, are usage errors with status
    // 2, unlike a range the animation cannot fill.
    EXPECT_EQ(cli(render + "--frames 4..2 -o x.png").status, 2);
    EXPECT_EQ(cli(render + "--frames 2..4 --frame 3 -o x.png").status, 2);
}

TEST_F(CollectionCli, RenderOfAFolderMirrorsItInTheOutputFolder) {
    const fs::path out = dir / "pictures";
    // Cleared first, since a picture left from an earlier run would make the checks on existing
    // files meaningless.
    fs::remove_all(out);
    const CliRun r = cli("render " + quoted(coll) + game + "--size 40x30 --jobs 2 -o " + quoted(out));
    EXPECT_EQ(r.status, 1);
    // The .png is added after the whole file name, so a dog and a cat with the same base name
    // would not overwrite each other. The broken breed keeps its header but names no picture.
    EXPECT_EQ(r.out, header(coll / "a.dog") + (out / "a.dog.png").string() + "\n\n" + header(coll / "sub" / "B.CAT") +
                         (out / "sub" / "B.CAT.png").string() + "\n\n" + header(coll / "sub" / "broken.Dog"));
    EXPECT_EQ(readPng(out / "sub" / "B.CAT.png").height, 30);
    EXPECT_FALSE(fs::exists(out / "sub" / "broken.Dog.png"));
}

TEST_F(CollectionCli, ThumbnailCutsOutThePetWithoutTheGame) {
    // No game anywhere: neither on the command line nor in the editor's settings.
    const std::string noGame = "XDG_CONFIG_HOME=" + quoted(dir / "no-config") + " ";
    const fs::path out = dir / "thumb.png";
    // Removed so that an old picture cannot pass for the new one.
    fs::remove(out);
    // The settings in noGame end in a space because runCli puts them directly in front of the
    // command.
    const CliRun r = furloom::testing::runCli("thumbnail " + quoted(dog()) + " " + quoted(out) +
                                              " --size 96 --wine-prefix= --time-limit 20",
                                              noGame);
    ASSERT_EQ(r.status, 0) << r.err;
    const Picture p = readPng(out);
    // The size limits the longer side and the other follows the pet's shape, so the test does not
    // expect a square.
    EXPECT_EQ(std::max(p.width, p.height), 96);
    EXPECT_GT(std::min(p.width, p.height), 40);
    // Two opposite corners must be fully transparent and the centre fully opaque: the pet is cut
    // out of its background and fills the middle.
    EXPECT_EQ(p.alpha(0, 0), 0);
    EXPECT_EQ(p.alpha(p.width - 1, p.height - 1), 0);
    EXPECT_EQ(p.alpha(p.width / 2, p.height / 2), 255);

    const fs::path hostile = dir / "hostile.dog";
    // Starts like a module but holds only FF bytes after that. The command must fail in the
    // ordinary way, with status 1 and no picture.
    writeAll(hostile, std::string("MZ") + std::string(200, '\xff'));
    const CliRun bad = cli("thumbnail " + quoted(hostile) + " " + quoted(dir / "hostile.png") + " --wine-prefix=");
    EXPECT_EQ(bad.status, 1);
    EXPECT_FALSE(fs::exists(dir / "hostile.png"));
}

TEST_F(CollectionCli, SheetHasACellForEveryBreedReadableOrNot) {
    const fs::path out = dir / "sheet.png";
    const CliRun r = cli("sheet " + quoted(coll) + game + "--size 64 --columns 2 -o " + quoted(out));
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("broken.Dog"), std::string::npos) << r.err;
    const Picture p = readPng(out);
    // An 8-pixel margin, then two columns of a 64-pixel cell and an 8-pixel gap: 8 + 2 * 72 = 152.
    EXPECT_EQ(p.width, 8 + 2 * (64 + 8));
    // Three breeds in two columns need a second row only if the broken one also has a cell. Two
    // rows without captions would take 144 pixels.
    EXPECT_GT(p.height, 2 * (64 + 8));  // two rows, each with its captions
}

}  // namespace
