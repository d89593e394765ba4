// Where the game keeps its files, as a packager and a player meet it: a game installed with
// `cmake --install` into a staging folder starts from there, reads its data from share/vesk and
// keeps its saves in the user's data folder, made on the first start; and an install folder of any
// name the file system accepts works, its name printed whole in messages.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/e2e/HeadlessGameRun.h"

namespace {

namespace fs = std::filesystem;

constexpr int kLanguageQuestion = 44;

// The first start's way: the language question answered, then on to the sound question.
const char* const kChooseLanguage = "8000 key press fire\n+4000 key press fire\n+4000 end\n";

std::vector<int> screensOf(const fs::path& trace) {
    std::vector<int> screens;
    for (const e2e::TracedScreen& entry : e2e::readScreenTrace(trace))
        screens.push_back(entry.screen());
    return screens;
}

std::vector<std::string> namesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Each test stages its own install (ctest runs the tests side by side).
class InstalledGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        runDir = fs::path(VESK_BINARY_DIR) / "e2e-installed-game" / info->name();
        fs::remove_all(runDir);
        fs::create_directories(runDir / "home");
        std::ofstream(runDir / "script.txt") << kChooseLanguage;
        const std::string install = e2e::shellQuoted(VESK_CMAKE_COMMAND) + " --install " +
                                    e2e::shellQuoted(VESK_BINARY_DIR) + " --prefix " +
                                    e2e::shellQuoted(stage().string()) + " > " +
                                    e2e::shellQuoted((runDir / "install.txt").string()) + " 2>&1";
        ASSERT_EQ(std::system(install.c_str()), 0) << e2e::readWholeFile(runDir / "install.txt");
    }

    fs::path stage() const { return runDir / "stage"; }

    // Runs the staged program headless over the script with HOME pointed into the run's folder,
    // XDG_DATA_HOME as given (empty: unset); the screen trace goes to trace.txt.
    e2e::ProgramOutput runStaged(const std::string& dataHome,
                                 const std::vector<std::string>& arguments = {}) {
        const fs::path program = stage() / "bin/vesk";
        std::string command =
            "env -u XDG_DATA_HOME -u VESK_INSTALL_DIR HOME=" + e2e::shellQuoted((runDir / "home").string());
        if (!dataHome.empty()) command += " XDG_DATA_HOME=" + e2e::shellQuoted(dataHome);
        command += " VESK_SCREEN_TRACE=" + e2e::shellQuoted((runDir / "trace.txt").string());
        command += " timeout 120 " + e2e::shellQuoted(program.string());
        const std::vector<std::string> words =
            arguments.empty() ? std::vector<std::string>{"--backend", "headless", "--script",
                                                         (runDir / "script.txt").string()}
                              : arguments;
        for (const std::string& word : words)
            command.append(" ").append(e2e::shellQuoted(word));
        command += " > " + e2e::shellQuoted((runDir / "out.txt").string()) + " 2> " +
                   e2e::shellQuoted((runDir / "err.txt").string());
        fs::remove(runDir / "trace.txt");
        const int status = std::system(command.c_str());
        e2e::ProgramOutput result;
        if (status != -1 && WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
        result.out = e2e::readWholeFile(runDir / "out.txt");
        result.err = e2e::readWholeFile(runDir / "err.txt");
        return result;
    }

    fs::path runDir;
};

TEST_F(InstalledGameTest, TheStagedInstallHoldsTheGameItsDataTheDesktopEntryAndTheIcon) {
    EXPECT_EQ(namesIn(stage() / "bin"), std::vector<std::string>{"vesk"});
    EXPECT_EQ(namesIn(stage() / "share/vesk"), (std::vector<std::string>{"vesk.cfg", "vesk.res"}));
    EXPECT_EQ(e2e::readWholeFile(stage() / "share/vesk/vesk.res"),
              e2e::readWholeFile(fs::path(VESK_BINARY_DIR) / "vesk.res"));
    const std::string entry = e2e::readWholeFile(stage() / "share/applications/vesk.desktop");
    EXPECT_NE(entry.find("\nExec=vesk\n"), std::string::npos) << entry;
    EXPECT_NE(entry.find("\nIcon=vesk\n"), std::string::npos) << entry;
    const std::string icon = e2e::readWholeFile(stage() / "share/icons/hicolor/256x256/apps/vesk.png");
    EXPECT_EQ(icon.substr(0, 8), "\x89PNG\r\n\x1a\n");

    const e2e::ProgramOutput help = runStaged("", {"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("Install folder: " + (stage() / "share/vesk").string() + "\n"), std::string::npos)
        << help.out;
    EXPECT_NE(help.out.find("Save folder: " + (runDir / "home/.local/share/vesk").string() + "\n"),
              std::string::npos)
        << help.out;
}

// The first start makes ~/.local/share/vesk (private to the user) and saves there; the next start
// reads those saves (the language question is not asked again). The staged data stays untouched.
TEST_F(InstalledGameTest, AnInstalledGameSavesInTheUsersDataFolderMadeOnItsFirstStart) {
    const fs::path saves = runDir / "home/.local/share/vesk";
    const e2e::ProgramOutput first = runStaged("");
    EXPECT_EQ(first.exitCode, 0) << first.err;
    EXPECT_EQ(first.err, "");
    const std::vector<int> firstScreens = screensOf(runDir / "trace.txt");
    EXPECT_NE(std::find(firstScreens.begin(), firstScreens.end(), kLanguageQuestion), firstScreens.end());
    ASSERT_TRUE(fs::is_directory(saves));
    EXPECT_EQ(fs::status(saves).permissions() & fs::perms::all, fs::perms::owner_all);
    const std::vector<std::string> saved = namesIn(saves);
    EXPECT_NE(std::find(saved.begin(), saved.end(), "veskla.rs"), saved.end())
        << ::testing::PrintToString(saved);
    EXPECT_EQ(namesIn(stage() / "share/vesk"), (std::vector<std::string>{"vesk.cfg", "vesk.res"}));

    const e2e::ProgramOutput second = runStaged("");
    EXPECT_EQ(second.exitCode, 0) << second.err;
    const std::vector<int> secondScreens = screensOf(runDir / "trace.txt");
    EXPECT_EQ(std::find(secondScreens.begin(), secondScreens.end(), kLanguageQuestion), secondScreens.end());
}

// An absolute XDG_DATA_HOME names the user's data folder; a relative one is ignored, as the XDG
// base directory rules ask.
TEST_F(InstalledGameTest, XdgDataHomeNamesTheDataFolderWhenItIsAbsolute) {
    const fs::path dataHome = runDir / "data";
    EXPECT_EQ(runStaged(dataHome.string()).exitCode, 0);
    EXPECT_TRUE(fs::exists(dataHome / "vesk/veskla.rs"));
    EXPECT_FALSE(fs::exists(runDir / "home/.local"));

    EXPECT_EQ(runStaged("relative/data").exitCode, 0);
    EXPECT_TRUE(fs::exists(runDir / "home/.local/share/vesk/veskla.rs"));
}

// A save folder that cannot be made is a failed start: exit code 1 and one line that names it.
TEST_F(InstalledGameTest, ASaveFolderThatCannotBeMadeEndsTheStartWithOne) {
    const fs::path notAFolder = runDir / "a-file";
    std::ofstream(notAFolder) << "x";
    const e2e::ProgramOutput run = runStaged(notAFolder.string());
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err,
              "vesk: cannot create the save folder " + notAFolder.string() + "/vesk: Not a directory\n");
    EXPECT_FALSE(fs::exists(runDir / "trace.txt"));  // the game never ran
}

// Install folders named with bytes that are no UTF-8, control characters, a backslash or a quote:
// the game starts there and saves there, and the line for a missing pack prints the name whole,
// escaped where it cannot be printed.
TEST(InstallFolderNameTest, AFolderOfAnyNameWorksAndIsPrintedEscaped) {
    struct Case {
        std::string name;
        std::string printed;
    };
    const std::vector<Case> cases = {
        {"latin1-\xe9t\xe9", "latin1-\\xe9t\\xe9"},
        {"bytes-\xff\xfe", "bytes-\\xff\\xfe"},
        {"control-\x01-tab\t", "control-\\x01-tab\\x09"},
        {"back\\slash \"quoted\"", "back\\\\slash \\\"quoted\\\""},
        {"caf\xc3\xa9", "caf\xc3\xa9"},
    };
    const fs::path base = fs::path(VESK_BINARY_DIR) / "e2e-folder-names";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.printed);
        e2e::HeadlessGame game(base / c.name);
        const e2e::GameRunResult run =
            game.run("start", {"8000 key press fire", "+4000 key press fire", "+4000 end"});
        EXPECT_EQ(run.exitCode, 0) << run.output;
        EXPECT_EQ(run.output, "");
        const std::vector<int> screens = run.screenOrder();
        EXPECT_NE(std::find(screens.begin(), screens.end(), kLanguageQuestion), screens.end());
        EXPECT_TRUE(fs::exists(game.installDir() / "veskla.rs"));

        fs::remove(game.installDir() / "vesk.res");
        const e2e::GameRunResult missing = game.run("missing", {"2000 end"});
        EXPECT_EQ(missing.exitCode, 1);
        const std::string printedFolder = base.string() + "/" + c.printed + "/install";
        EXPECT_EQ(missing.output,
                  "vesk: " + printedFolder +
                      "/vesk.res: the file is missing; the game's data must be installed again\n");
    }
}

}  // namespace
