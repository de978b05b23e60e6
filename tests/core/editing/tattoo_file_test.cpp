/*
 * Checks how tattoo files are written and read: number format, damaged or foreign input, text
 * encodings, and saving over a file that exists. Most tests put raw bytes into a directory of
 * their own, load them into a TTattoo and compare its fields and the load counts, or save it and
 * compare the file byte for byte. Records are compared through tattooDataLine, the text form a
 * file holds. Checks that rest on file permissions are left out when the tests run as root.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>

#include "breedfile/codepage_1252.h"
#include "common/file_io.h"
#include "editing/tattoos/tattoo.h"

namespace furloom {
namespace {

namespace fs = std::filesystem;

class TattooFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process ID and the test name keep tests that run at the same time out of each
        // other's directory.
        dir_ = fs::temp_directory_path() /
               ("furloom_tattoo_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override {
        std::error_code ec;
        // A test that stops early can leave the directory without write permission, and its files
        // could then not be deleted. The error_code forms keep a failed cleanup from throwing.
        fs::permissions(dir_, fs::perms::owner_all, ec);
        fs::remove_all(dir_, ec);
    }
    fs::path write(const std::string& name, const std::string& bytes) {
        const fs::path p = dir_ / name;
        // The temporary stream closes at the end of this statement, so the bytes are in the file
        // before the path is returned. Binary mode keeps the line ends as given.
        std::ofstream(p, std::ios::binary) << bytes;
        return p;
    }
    std::string read(const fs::path& p) {
        const auto bytes = readFile(p);
        return std::string(bytes.begin(), bytes.end());
    }
    fs::path dir_;
};

// Sets just the first five values of a data line. The other five keep their defaults, which
// tattooDataLine writes as -1,0,-1,-1,-1.
TLNZPaintball spot(int diameter, float x, float y, float z, int colour) {
    TLNZPaintball p;
    p.Diameter = diameter;
    p.DirX = x;
    p.DirY = y;
    p.DirZ = z;
    p.Color = colour;
    return p;
}

TEST(TattooFormat, FixedPointValues) {
    // A value is first rounded to seven significant digits and then gets five decimals: 1234.56789
    // becomes 1234.568 and so "1234.56800". From eight digits before the point on, the exponent
    // form appears, as in "1.5E7". A small negative value that rounds to zero loses its sign.
    const std::pair<double, const char*> cases[] = {
        {0.70710678, "0.70711"}, {-0.5, "-0.50000"},       {1, "1.00000"},      {1234.56789, "1234.56800"},
        {0, "0.00000"},          {-0.000001, "0.00000"},   {0.6, "0.60000"},    {1.5e7, "1.5E7"},
        {-2.5e9, "-2.5E9"},      {9999999.4, "9999999.00000"}};
    for (const auto& [value, text] : cases) EXPECT_EQ(formatTattooReal(value), text) << value;
    EXPECT_EQ(tattooDataLine(spot(30, 0.6f, -0.8f, 0, 45)), "30,0.60000,-0.80000,0.00000,45,-1,0,-1,-1,-1");
}

// Each file's "Info" and "Data" with what a load gives: the version error, the
// author, the diameters of the paint balls taken and the lines skipped.
struct FormatCase {
    const char* name;
    std::string file;
    bool versionError;
    // Null stands for the author that is too long to spell out, 2047 times "a".
    const char* author;
    std::vector<int> diameters;
    int skipped;
};

// The version line brings its own line break, and an empty one leaves the key out. The text ends
// with the "[Data]" header, so ball lines can follow directly.
std::string info(const std::string& versionLine) { return "[Info]\r\nAuthor=Ann\r\n" + versionLine + "[Data]\r\n"; }
const std::string kV1 = "Version=1\r\n";
// Lacks the key, so that a case can put any "BallN" in front. It loads as a spot of diameter 10.
const std::string kLine = "=10,1.0,0.0,0.0,5,-1,0,-1,-1,-1\r\n";

TEST_F(TattooFileTest, FormatCases) {
    // A missing or empty BallN ends the list, and what follows is not counted as skipped: with
    // Ball2 absent, Ball3 goes unread. A bad line is skipped and reading goes on, so 9 fields cost
    // one line, while an eleventh field is ignored. Among the hostile values six lines fall out:
    // diameters 1001 and -1, 1E39 (too large for a float), nan, colour 256 and outline colour -2.
    // The limits 1000 and 255 still pass. The junk needs its explicit length because it starts
    // with a zero byte.
    const FormatCase cases[] = {
        {"version 2", info("Version=2\r\n") + "Ball0" + kLine, true, "Ann", {}, 0},
        {"version 1.0", info("Version=1.0\r\n") + "Ball0" + kLine, true, "Ann", {}, 0},
        {"version missing", info("") + "Ball0" + kLine, true, "Ann", {}, 0},
        {"version with blanks", info("Version = 1 \r\n") + "Ball0" + kLine, false, "Ann", {10}, 0},
        {"gap ends the list", info(kV1) + "Ball0" + kLine + "Ball1=11,0,1,0,5,-1,0,-1,-1,-1\r\nBall3" + kLine,
         false, "Ann", {10, 11}, 0},
        {"empty value ends the list", info(kV1) + "Ball0=\r\nBall1" + kLine, false, "Ann", {}, 0},
        {"11 fields, 9 fields", info(kV1) + "Ball0=12,0,0,1,5,-1,0,-1,-1,-1,99\r\nBall1=13,0,0,1,5,-1,0,-1,-1\r\n"
                                "Ball2" + kLine, false, "Ann", {12, 10}, 1},
        {"blanks and TABs as separators", info(kV1) + "Ball0=14 0.6 -0.8\t0 45 -1 0 -1 -1 -1\r\n", false, "Ann",
         {14}, 0},
        {"not numbers", info(kV1) + "Ball0=x,0,0,1,5,-1,0,-1,-1,-1\r\nBall1=1,0,y,1,5,-1,0,-1,-1,-1\r\nBall2" +
                            kLine, false, "Ann", {10}, 2},
        {"hostile values", info(kV1) +
                               "Ball0=1001,0,0,1,5,-1,0,-1,-1,-1\r\n"
                               "Ball1=-1,0,0,1,5,-1,0,-1,-1,-1\r\n"
                               "Ball2=10,1E39,0,1,5,-1,0,-1,-1,-1\r\n"
                               "Ball3=10,nan,0,1,5,-1,0,-1,-1,-1\r\n"
                               "Ball4=10,0,0,1,256,-1,0,-1,-1,-1\r\n"
                               "Ball5=10,0,0,1,5,-2,0,-1,-1,-1\r\n"
                               "Ball6=1000,0,0,1,255,-1,0,-1,-1,-1\r\n"
                               "Ball7=0,0,0,0,-1,255,0,-1,-1,-1\r\n",
         false, "Ann", {1000, 0}, 6},
        {"quoted value, lower-case keys", "[info]\r\nauthor=\"Bo\"\r\nversion=1\r\n[DATA]\r\nball0=\"10,0,1,0,1,2,3,4,5,6\"\r\n",
         false, "Bo", {10}, 0},
        {"long values are cut", "[Info]\r\nAuthor=" + std::string(2047, 'a') + "TAIL\r\nVersion=1\r\n[Data]\r\nBall0" +
                                    kLine.substr(0, kLine.size() - 2) + std::string(2100, ' ') + ",x\r\n",
         false, nullptr, {10}, 0},
        {"no file text at all", "", true, "", {}, 0},
        {"binary junk", std::string("\0\xff[\x01]=\r\r\n=", 10), true, "", {}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TTattoo t;
        t.Items.push_back(std::make_unique<TLNZPaintball>());  // a load replaces the old contents
        TattooLoadResult r;
        if (c.versionError) {
            // The load throws after it has read the author and dropped the old list: the checks
            // below still expect "Ann" and no items. The counts in r then keep their initial
            // values.
            EXPECT_THROW(t.LoadFromFile(write("case.tat", c.file)), ETattooVersion);
        } else {
            r = t.LoadFromFile(write("case.tat", c.file));
        }
        // Values are cut at 2047 characters. The author thus loses "TAIL", and the long Ball0 line
        // loses its ",x" behind 2100 blanks and still loads.
        EXPECT_EQ(t.Author, c.author ? std::string(c.author) : std::string(2047, 'a'));
        std::vector<int> diameters;
        for (const auto& p : t.Items) {
            diameters.push_back(p->Diameter);
            // A data line holds no base ball, so a loaded spot has 0 until it is placed.
            EXPECT_EQ(p->BaseBall, 0);
        }
        EXPECT_EQ(diameters, c.diameters);
        EXPECT_EQ(r.Skipped, c.skipped);
        EXPECT_EQ(r.Loaded, static_cast<int>(c.diameters.size()));
    }
}

TEST_F(TattooFileTest, MissingOrUnreadableFileSaysSo) {
    TTattoo t;
    try {
        t.LoadFromFile(dir_ / "none.tat");
        FAIL();
    } catch (const ETattooVersion&) {
        // This handler stands first so that a version error gets its own message.
        FAIL() << "a missing file is not a version problem";
    } catch (const IoError& e) {
        EXPECT_NE(std::string(e.what()).find("does not exist"), std::string::npos) << e.what();
    }
    EXPECT_THROW(t.LoadFromFile(""), IoError);
    EXPECT_THROW(t.LoadFromFile(dir_), IoError);
    // Root may read a file whatever its permission bits say, so the load would succeed.
    if (::geteuid() != 0) {
        const fs::path locked = write("locked.tat", info(kV1));
        fs::permissions(locked, fs::perms::none);
        EXPECT_THROW(t.LoadFromFile(locked), IoError);
    }
}

TEST_F(TattooFileTest, SavedTattooReadsBack) {
    TTattoo t;
    // Text is UTF-8 in memory and Windows-1252 in a new file, so "ë" becomes the single byte EB.
    // The line break is dropped, as it would split the value into two lines.
    t.Author = "Zoë\r\nSmith";
    t.Website = "example.org";
    // Blanks at the ends make the save put quotes round the value; they come back on loading.
    t.Description = "  three spots  ";
    // Add returns the stored record, so this sets the base ball in the tattoo itself. It must not
    // show up in the file.
    t.Add(spot(30, 0.6f, -0.8f, 0, 45)).BaseBall = 7;
    TLNZPaintball full = spot(15, -0.70710678f, 0.70710678f, 0, -1);
    full.OutlineColor = 244;
    full.Fuzz = 3;
    full.Outline = 2;
    full.Group = 4;
    full.Texture = 1;
    full.BaseBall = 9;
    t.Add(full);
    t.Add(spot(0, 0, 0, 0, 0));
    const fs::path file = dir_ / "round.tat";
    t.SaveToFile(file);

    const std::string text = read(file);
    EXPECT_EQ(text,
              "[Info]\r\nAuthor=Zo\xebSmith\r\nWebsite=example.org\r\nDescription=\"  three spots  \"\r\nVersion=1\r\n"
              "[Data]\r\nBall0=30,0.60000,-0.80000,0.00000,45,-1,0,-1,-1,-1\r\n"
              "Ball1=15,-0.70711,0.70711,0.00000,-1,244,3,2,4,1\r\nBall2=0,0.00000,0.00000,0.00000,0,-1,0,-1,-1,-1\r\n");

    TTattoo back;
    EXPECT_EQ(back.LoadFromFile(file).Loaded, 3);
    EXPECT_EQ(back.Author, "ZoëSmith");
    EXPECT_EQ(back.Description, "  three spots  ");
    ASSERT_EQ(back.Count(), 3);
    // Five decimals lose digits: -0.70710678 comes back as -0.70711. Comparing the written lines
    // allows for that, where comparing floats would fail.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(tattooDataLine(back[i]), tattooDataLine(t[i]));
    EXPECT_EQ(back[1].BaseBall, 0);
}

TEST_F(TattooFileTest, SaveOverAnExistingFileKeepsForeignKeysAndDropsStaleBalls) {
    const fs::path file = write("old.tat",
                                "; shared with another program\r\n[Info]\r\nAUTHOR=old\r\nLicence=CC0\r\nversion=1\r\n"
                                "\r\n[Data]\r\nBall0=1,0,1,0,1,-1,0,-1,-1,-1\r\nBall1=2,0,1,0,1,-1,0,-1,-1,-1\r\n"
                                "Ball2=3,0,1,0,1,-1,0,-1,-1,-1\r\n[Extra]\r\nkey=value\r\n");
    TTattoo t;
    t.Author = "new";
    t.Add(spot(5, 0, 1, 0, 2));
    t.SaveToFile(file);
    // Keys are matched without regard to case and keep their spelling, so "AUTHOR" just gets a new
    // value. Missing keys go after the last line of "Info", before the blank line. "Data" is
    // removed whole and written again at the end, behind "Extra"; otherwise the old Ball1 and
    // Ball2 would follow the new Ball0 and load with it.
    EXPECT_EQ(read(file),
              "; shared with another program\r\n[Info]\r\nAUTHOR=new\r\nLicence=CC0\r\nversion=1\r\nWebsite=\r\n"
              "Description=\r\n\r\n[Extra]\r\nkey=value\r\n[Data]\r\nBall0=5,0.00000,1.00000,0.00000,2,-1,0,-1,-1,-1\r\n");

    // No paint balls: "Info" only, and an empty list back.
    TTattoo empty;
    empty.SaveToFile(file);
    EXPECT_EQ(read(file).find("[Data]"), std::string::npos);
    TTattoo back;
    EXPECT_EQ(back.LoadFromFile(file).Loaded, 0);
    EXPECT_EQ(back.Count(), 0);
}

TEST_F(TattooFileTest, FileOfTheWideProfileFunctionsReads) {
    const std::string narrow = "[Info]\r\nAuthor=Ren\xe9\r\nVersion=1\r\n[Data]\r\nBall0=7,0,1,0,3,-1,0,-1,-1,-1\r\n";
    std::string wide = "\xff\xfe";
    for (char c : narrow) {
        const unsigned char u = static_cast<unsigned char>(c);
        // A zero high byte is enough here, since E9 is "é" in Windows-1252 and U+00E9 in Unicode.
        // Bytes 80 to 9F would need a table.
        wide += static_cast<char>(u);
        wide += '\0';
    }
    TTattoo t;
    EXPECT_EQ(t.LoadFromFile(write("wide.tat", wide)).Loaded, 1);
    EXPECT_EQ(t.Author, "René");
}

// Tattoo files as other programs write them: UTF-8 with a byte-order mark and
// UTF-16 in either byte order read, and saving over one keeps its encoding,
// so characters outside Windows-1252 survive.
TEST_F(TattooFileTest, UnicodeFilesReadAndKeepTheirEncoding) {
    // Turns UTF-8 text into the encoding that the byte-order mark names. For U+4E2D the mark FE FF
    // gives 4E 2D, and FF FE gives 2D 4E.
    const auto encoded = [](const std::string& utf8, const std::string& mark) {
        if (mark == "\xEF\xBB\xBF") return mark + utf8;
        std::string out = mark;
        for (char16_t unit : utf8ToUtf16(utf8)) {
            const char high = static_cast<char>(unit >> 8), low = static_cast<char>(unit & 0xFF);
            out += mark == "\xFE\xFF" ? high : low;
            out += mark == "\xFE\xFF" ? low : high;
        }
        return out;
    };
    const std::string author = "Zoë Ωmega 中文";
    const std::string before = "[Info]\r\nAuthor=" + author + "\r\nVersion=1\r\n[Data]\r\nBall0=7,0,1,0,3,-1,0,-1,-1,-1\r\n";
    const std::string after = "[Info]\r\nAuthor=" + author + "\r\nVersion=1\r\nWebsite=Ωmega.example\r\nDescription=\r\n"
                              "[Data]\r\nBall0=7,0.00000,1.00000,0.00000,3,-1,0,-1,-1,-1\r\n";
    for (const std::string mark : {"\xEF\xBB\xBF", "\xFF\xFE", "\xFE\xFF"}) {
        SCOPED_TRACE(::testing::PrintToString(mark));
        const fs::path file = write("unicode.tat", encoded(before, mark));
        TTattoo t;
        EXPECT_EQ(t.LoadFromFile(file).Loaded, 1);
        EXPECT_EQ(t.Author, author);
        // The new value has a character outside Windows-1252 too, so text added by the save is
        // tested as well as text that was already there.
        t.Website = "Ωmega.example";
        t.SaveToFile(file);
        EXPECT_EQ(read(file), encoded(after, mark));
        TTattoo back;
        back.LoadFromFile(file);
        EXPECT_EQ(back.Website, "Ωmega.example");
    }
}

TEST_F(TattooFileTest, FailedSaveNamesTheFileAndLeavesItAlone) {
    const fs::path file = write("keep.tat", "[Info]\r\nVersion=1\r\n");
    TTattoo t;
    t.Add(spot(5, 0, 1, 0, 2));
    if (::geteuid() != 0) {
        // The file itself stays writable and just its directory does not. A save that overwrote
        // the file in place would succeed and reach FAIL.
        fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec);
        try {
            t.SaveToFile(file);
            FAIL();
        } catch (const IoError& e) {
            // A result of 0 from rfind with start 0 means that the message begins with this text;
            // the reason may follow it.
            EXPECT_EQ(std::string(e.what()).rfind("Unable to write to " + file.string(), 0), 0u) << e.what();
        }
        fs::permissions(dir_, fs::perms::owner_all);
        EXPECT_EQ(read(file), "[Info]\r\nVersion=1\r\n");
    }
    EXPECT_THROW(t.SaveToFile(dir_ / "no such folder" / "x.tat"), IoError);
}

}  // namespace
}  // namespace furloom
