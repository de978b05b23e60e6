// The command-line tool finds the game through the editor's saved settings
// unless the command line names the game itself.
#include <gtest/gtest.h>

#include <fstream>

#include "core/breedfile/pe_fixture.h"

namespace furloom {
namespace {

using testing::runCommand;
using testing::ScratchDir;

struct SettingsHome {
    SettingsHome(const ScratchDir& dir, const std::string& conf) : config(dir.path() / "config") {
        std::filesystem::create_directories(config / "Vandrel");
        std::ofstream(config / "Vandrel" / "Furloom.conf", std::ios::binary) << conf;
        game = dir.path() / "My Game";
        std::filesystem::create_directories(game / "Resource");
        std::ofstream(game / "Resource" / "DOGZ 5 REZ.DLL").put('x');
        std::ofstream(game / "Resource" / "Petz 5 Rez.dll").put('x');
    }
    testing::CommandResult installation(const std::string& extra = {}) const {
        return runCommand("XDG_CONFIG_HOME='" + config.string() + "' '" + FURLOOM_CLI + "' installation " + extra);
    }
    std::filesystem::path config;
    std::filesystem::path game;
};

TEST(EditorSettingsCli, TheEditorsGameFoldersAreUsedUnlessTheCommandLineNamesTheGame) {
    ScratchDir dir;
    // As the editor's settings store writes it: a quoted value, an empty
    // generation 4 folder and values of no concern here.
    const std::string folder = (dir.path() / "My Game").string();
    SettingsHome home(dir, "[General]\nAnimate=1\nPetz4path=\nPetz5path=\"" + folder +
                               "\"\nWinePrefix=\nRecentFiles=@ByteArray(\\0\\0\\0\\0)\n");
    const auto found = home.installation();
    EXPECT_EQ(found.status, 0) << found.out;
    EXPECT_NE(found.out.find("Using Dogz version 5"), std::string::npos) << found.out;

    // Any game option on the command line replaces the saved settings whole.
    const auto none = home.installation("--wine-prefix=");
    EXPECT_EQ(none.status, 1) << none.out;
    EXPECT_EQ(none.out.find("Using Dogz"), std::string::npos) << none.out;
}

TEST(EditorSettingsCli, EscapesInSavedValuesAreUndone) {
    ScratchDir dir;
    SettingsHome home(dir, "");
    // A folder whose name holds a backslash is written with it doubled.
    const auto game = dir.path() / "a\\b";
    std::filesystem::create_directories(game / "resource");
    std::ofstream(game / "resource" / "dogz 5 rez.dll").put('x');
    std::ofstream(game / "resource" / "petz 5 rez.dll").put('x');
    std::string escaped;
    for (char c : game.string()) escaped += c == '\\' ? std::string("\\\\") : std::string(1, c);
    std::ofstream(home.config / "Vandrel" / "Furloom.conf", std::ios::binary)
        << "[General]\nPetz5path=" << escaped << "\nWinePrefix=\n";
    const auto found = home.installation();
    EXPECT_EQ(found.status, 0) << found.out;
    EXPECT_NE(found.out.find("a\\b"), std::string::npos) << found.out;
}

}  // namespace
}  // namespace furloom
