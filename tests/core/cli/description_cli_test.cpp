#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

struct CliRun {
    int status;
    std::string out;
    std::string err;
};

std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void writeAll(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary);
    out << bytes;
}

fs::path workDir() {
    fs::path dir = fs::path(FURLOOM_FIXTURE_DIR) / "description_cli";
    fs::create_directories(dir);
    return dir;
}

CliRun cli(const std::string& args) {
    const fs::path errFile = workDir() / "stderr.txt";
    const std::string command = std::string("'") + FURLOOM_CLI + "' " + args + " 2>'" + errFile.string() + "'";
    CliRun r{};
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return {-1, "", "popen failed"};
    char buf[4096];
    std::size_t n = 0;
    while ((n = fread(buf, 1, sizeof buf, pipe)) > 0) r.out.append(buf, n);
    int raw = pclose(pipe);
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.err = readAll(errFile);
    return r;
}

std::string quoted(const fs::path& p) { return "'" + p.string() + "'"; }

const fs::path kExample = fs::path(FURLOOM_SOURCE_DIR) / "examples" / "example.lnz";

TEST(CliCheck, ReportsTheExampleInTheLogForm) {
    CliRun r = cli("check " + quoted(kExample));
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out,
              "[Error] Ballz Info(37): Wrong number of parameters: 7 found, 8 required.\n"
              "[Error] Linez(55): Line is corrupt!\n"
              "[Error] Line 57: Unknown section name \"Omisions\". Did you mean \"Omissions\"?\n");
}

TEST(CliCheck, ExitStatus) {
    const fs::path dir = workDir();
    writeAll(dir / "clean.lnz", "[Eyes]\r\n1\r\n");
    writeAll(dir / "warned.lnz", "[Eyes]\n#3\n1\n#2\n2\n##\n");
    writeAll(dir / "stops.lnz", "[Eyes]\n#2\n1\n#- ;no number\n2\n##\n");
    struct Case {
        std::string args;
        int status;
        std::string out;
    };
    const Case cases[] = {
        {"check " + quoted(dir / "clean.lnz"), 0, ""},
        {"check " + quoted(dir / "warned.lnz"), 0, "[Warning] Line 6: Variations missing\n"},
        {"check " + quoted(dir / "stops.lnz"), 1, "[Error] Line 4: '-' is not a valid integer value\n"},
        {"check " + quoted(dir / "absent.lnz"), 2, ""},
        {"check", 2, ""},
        {"check a b", 2, ""},
    };
    for (const auto& c : cases) {
        CliRun r = cli(c.args);
        EXPECT_EQ(r.status, c.status) << c.args;
        EXPECT_EQ(r.out, c.out) << c.args;
        if (c.status == 2) {
            EXPECT_FALSE(r.err.empty()) << c.args;
        }
    }
}

TEST(CliFmt, WritesTheSavedFormStablyAndInPlace) {
    const fs::path dir = workDir();
    CliRun first = cli("fmt " + quoted(kExample));
    ASSERT_EQ(first.status, 0);
    EXPECT_NE(first.err.find("[Error] Linez(55): Line is corrupt!"), std::string::npos);
    EXPECT_EQ(first.out.find("\n"), first.out.find("\r\n") + 1);  // every line ends in CR LF
    EXPECT_EQ(first.out.substr(first.out.size() - 2), "\r\n");

    writeAll(dir / "once.lnz", first.out);
    CliRun second = cli("fmt " + quoted(dir / "once.lnz"));
    EXPECT_EQ(second.status, 0);
    EXPECT_EQ(second.out, first.out);

    writeAll(dir / "inplace.lnz", readAll(kExample));
    CliRun inPlace = cli("fmt -i " + quoted(dir / "inplace.lnz"));
    EXPECT_EQ(inPlace.status, 0);
    EXPECT_EQ(inPlace.out, "");
    EXPECT_EQ(readAll(dir / "inplace.lnz"), first.out);

    writeAll(dir / "stops.lnz", "[Eyes]\n#-\n##\n");
    CliRun stopped = cli("fmt -i " + quoted(dir / "stops.lnz"));
    EXPECT_EQ(stopped.status, 1);
    EXPECT_EQ(readAll(dir / "stops.lnz"), "[Eyes]\n#-\n##\n");  // left as it was
}

TEST(CliHelp, EachCommandExplainsItself) {
    for (const char* command : {"check", "fmt"}) {
        CliRun r = cli(std::string(command) + " --help");
        EXPECT_EQ(r.status, 0);
        EXPECT_NE(r.out.find(std::string("Usage: furloom-cli ") + command), std::string::npos);
    }
    CliRun tool = cli("--help");
    EXPECT_NE(tool.out.find("check"), std::string::npos);
    EXPECT_NE(tool.out.find("fmt"), std::string::npos);
}

}  // namespace
