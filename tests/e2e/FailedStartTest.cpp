// Every start that fails ends the program with exit code 1 and one line on standard error that
// names the file and what is wrong with it, in both backends and however the failure screen is
// left: a key (DamagedPackTest), the end of the script, the window closed, or a termination signal.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/e2e/BackgroundProgram.h"
#include "tests/e2e/HeadlessGameRun.h"

namespace {

namespace fs = std::filesystem;

constexpr int kStartup = 83;
constexpr int kInitializationFailed = 21;

class FailedStartTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fs::exists(fs::path(VESK_BINARY_DIR) / "vesk")) << "the program is not built";
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        workDir = fs::path(VESK_BINARY_DIR) / "e2e-failed-start" / info->name();
    }

    // The line a missing pack gives.
    std::string missingPackLine(const e2e::HeadlessGame& game) const {
        return "vesk: " + (game.installDir() / "vesk.res").string() +
               ": the file is missing; the game's data must be installed again\n";
    }

    fs::path workDir;
};

// The failure screen left without a key: the script runs out, or closes the window.
TEST_F(FailedStartTest, TheFailureScreenLeftByTheScriptsEndOrAClosedWindowEndsWithOne) {
    const std::vector<std::pair<const char*, std::vector<std::string>>> endings = {
        {"ScriptRunsOut", {"2000 shot failure"}},
        {"ScriptEnds", {"2000 end"}},
        {"WindowClosed", {"2000 close", "+5000 shot late"}},
    };
    for (const auto& [name, script] : endings) {
        SCOPED_TRACE(name);
        e2e::HeadlessGame game(workDir / name);
        fs::remove(game.installDir() / "vesk.res");
        const e2e::GameRunResult run = game.run("missing", script);
        EXPECT_EQ(run.screenOrder(), (std::vector<int>{kStartup, kInitializationFailed}));
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.output, missingPackLine(game));
    }
}

// SIGTERM or SIGINT on the failure screen: a headless run and a window (SDL's invisible drivers)
// both end as a closed window does, with exit code 1. An intact start ended so ends with 0.
TEST_F(FailedStartTest, ATerminationSignalOnTheFailureScreenEndsWithOne) {
    struct Case {
        const char* name;
        bool headless;
        int signal;
        bool packMissing;
        int exitCode;
    };
    for (const Case& c :
         {Case{"HeadlessTerm", true, SIGTERM, true, 1}, Case{"HeadlessInt", true, SIGINT, true, 1},
          Case{"WindowTerm", false, SIGTERM, true, 1}, Case{"HeadlessTermIntact", true, SIGTERM, false, 0}}) {
        SCOPED_TRACE(c.name);
        e2e::HeadlessGame game(workDir / c.name);
        if (c.packMissing) fs::remove(game.installDir() / "vesk.res");
        const fs::path trace = game.tracePath("signalled");
        std::vector<std::string> arguments = {"--install-dir", game.installDir().string()};
        if (c.headless) {
            // A script that lasts far longer than the test waits: only the signal ends the run.
            const fs::path script = workDir / c.name / "script.txt";
            std::ofstream(script) << "2000000000 end\n";
            arguments.insert(arguments.end(), {"--backend", "headless", "--script", script.string()});
        }
        const fs::path errors = workDir / c.name / "stderr.txt";
        e2e::BackgroundProgram program(
            arguments,
            {"VESK_SCREEN_TRACE=" + trace.string(), "SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"},
            errors);
        const int reached = c.packMissing ? kInitializationFailed : kStartup;
        ASSERT_TRUE(e2e::waitUntil([&] {
            const std::vector<e2e::TracedScreen> screens = e2e::readScreenTrace(trace);
            return std::any_of(screens.begin(), screens.end(),
                               [&](const e2e::TracedScreen& s) { return s.screen() == reached; });
        })) << e2e::readWholeFile(errors);
        EXPECT_EQ(program.endWith(c.signal), c.exitCode);
        EXPECT_EQ(e2e::readWholeFile(errors), c.packMissing ? missingPackLine(game) : "");
    }
}

// A damaged entry's name is printed whole: a zero character (two bytes in the archive's name form)
// and a quote in it are escaped, and the line still ends with its closing quote and bracket.
TEST_F(FailedStartTest, TheNameOfADamagedEntryIsPrintedWhole) {
    e2e::HeadlessGame game(workDir / "game");
    const std::string name = std::string("bad\xc0\x80name\"x");
    std::string entry;
    entry += static_cast<char>(name.size() >> 8);
    entry += static_cast<char>(name.size() & 0xFF);
    entry += name;
    entry += std::string("\x00\x00\x03\xe8", 4);  // 1000 bytes declared, 3 there
    entry += "abc";
    std::ofstream(game.installDir() / "vesk.res", std::ios::binary | std::ios::app) << entry;
    const e2e::GameRunResult run = game.run("damaged", {"2000 end"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.output,
              "vesk: " + (game.installDir() / "vesk.res").string() +
                  ": the file is cut short inside an entry (entry \"bad\\x00name\\\"x\"); the game's "
                  "data must be installed again\n");
}

// A start that fails before the game runs names the file too.
TEST_F(FailedStartTest, AScriptOrFramesFolderThatCannotBeUsedEndsWithOne) {
    e2e::HeadlessGame game(workDir / "game");
    const fs::path missingScript = workDir / "no-such-script.txt";
    const fs::path blocker = workDir / "a-file";
    std::ofstream(blocker) << "x";
    std::ofstream(workDir / "script.txt") << "100 end\n";
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--script", missingScript.string()}, "vesk: " + missingScript.string() + ": "},
        {{"--script", (workDir / "script.txt").string(), "--frames-dir", (blocker / "frames").string()},
         "vesk: cannot create the frames folder " + (blocker / "frames").string() + ": "},
    };
    for (const auto& [options, lineStart] : cases) {
        SCOPED_TRACE(lineStart);
        std::vector<std::string> arguments = {"--backend", "headless", "--install-dir",
                                              game.installDir().string()};
        arguments.insert(arguments.end(), options.begin(), options.end());
        const e2e::ProgramOutput run = e2e::runBuiltProgram(workDir / "run", arguments);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.err.rfind(lineStart, 0), 0u) << run.err;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    }
}

}  // namespace
