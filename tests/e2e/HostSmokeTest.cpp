// The program as a player starts it, headless: it runs a short script of virtual time, writes the
// frames asked for and ends with exit code 0.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "GameNames.h"
#include "tests/e2e/FrameReference.h"
#include "tests/e2e/HeadlessGameRun.h"

namespace {

namespace fs = std::filesystem;

class HostSmokeTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        workDir = fs::path(VESK_BINARY_DIR) / "e2e-host" / info->name();
        fs::remove_all(workDir);
        fs::create_directories(workDir / "frames");
        // A copy of the pack of its own: one copy of the game runs per folder, and the tests run
        // side by side.
        fs::create_directories(workDir / "install");
        for (const char* file : {"vesk.res", "vesk.cfg"})
            fs::copy_file(fs::path(VESK_BINARY_DIR) / file, workDir / "install" / file);
    }

    // Runs the program headless over the script; answers its exit code (-1 when it did not end
    // normally).
    int runProgram(const std::string& script, const std::vector<std::string>& extraOptions = {},
                   const std::vector<std::string>& environment = {}) {
        const fs::path scriptPath = workDir / "script.txt";
        std::ofstream(scriptPath) << script;
        std::vector<std::string> arguments = {"--backend",     "headless",
                                              "--script",      scriptPath.string(),
                                              "--frames-dir",  (workDir / "frames").string(),
                                              "--install-dir", (workDir / "install").string()};
        arguments.insert(arguments.end(), extraOptions.begin(), extraOptions.end());
        return e2e::runBuiltProgram(workDir, arguments, environment).exitCode;
    }

    e2e::DecodedFrame frame(const std::string& name) const {
        return e2e::readFramePng(workDir / "frames" / (name + ".png"));
    }

    fs::path workDir;
};

TEST_F(HostSmokeTest, RunsAScriptWritesTheFrameAndExitsZero) {
    ASSERT_TRUE(fs::exists(fs::path(VESK_BINARY_DIR) / "vesk")) << "the program is not built";
    EXPECT_EQ(runProgram("1000 shot first\n+1000 key press left\n+1000 shot later\n+500 end\n"), 0);
    for (const char* name : {"first", "later"}) {
        SCOPED_TRACE(name);
        const e2e::DecodedFrame shot = frame(name);
        ASSERT_TRUE(shot.ok);
        EXPECT_EQ(shot.width, 480u);
        EXPECT_EQ(shot.height, 800u);
        // Every present marks the top-left pixel with the colour 0x010101, which RGB565 keeps as
        // black (the 32-bit run below shows the colour itself).
        EXPECT_EQ(shot.rgbAt(0, 0), 0u);
    }
}

TEST_F(HostSmokeTest, AtThirtyTwoBitsTheTopLeftPixelShowsTheMarkerColour) {
    EXPECT_EQ(runProgram("500 shot deep\n+100 end\n", {"--depth", "32"}), 0);
    const e2e::DecodedFrame deep = frame("deep");
    ASSERT_TRUE(deep.ok);
    EXPECT_EQ(deep.rgbAt(0, 0), 0x010101u);
}

TEST_F(HostSmokeTest, PowerPhoneAndFocusEventsDoNotStopTheRun) {
    EXPECT_EQ(runProgram("500 power suspend\n+500 phone 0x10000\n+500 focus lost\n+500 focus gained\n"
                         "+500 key press soft1\n+500 shot resumed\n+500 end\n"),
              0);
    EXPECT_TRUE(frame("resumed").ok);
}

TEST_F(HostSmokeTest, TheEndKeyEndsTheProgramWithExitCodeZero) {
    EXPECT_EQ(runProgram("500 key press end\n+60000 shot never\n"), 0);
    EXPECT_FALSE(fs::exists(workDir / "frames" / "never.png"));
}

TEST_F(HostSmokeTest, LandscapeFramesHaveTheLandscapeSize) {
    EXPECT_EQ(runProgram("500 shot wide\n+100 end\n", {"--landscape"}), 0);
    const e2e::DecodedFrame wide = frame("wide");
    ASSERT_TRUE(wide.ok);
    EXPECT_EQ(wide.width, 800u);
    EXPECT_EQ(wide.height, 480u);
}

// With VESK_PAINT_TIMES set, every paint of the live play screen adds one line with its time, that of
// a frame-buffer copy beside it and its processor time; screens before the play screen add none (no
// file is made).
TEST_F(HostSmokeTest, PaintTimesHoldOneLinePerLivePlayPaintWhenAsked) {
    // The first start's way into a Classic level: the language, the start-up notices, Play, Classic,
    // no tutorial.
    const std::string intoALevel =
        "8000 key press fire\n16300 key press fire\n24600 key press fire\n32900 key press down\n"
        "33200 key press fire\n41500 key press soft2\n49800 key press fire\n52000 key press down\n";
    struct Case {
        const char* name;  // also the stem of the run's files
        std::string script;
        bool playing;
    };
    const std::vector<Case> cases = {
        {"played", intoALevel + "53000 end\n", true},
        {"started", "8000 key press fire\n9000 end\n", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path times = workDir / (std::string(c.name) + "-times.txt");
        const fs::path trace = workDir / (std::string(c.name) + "-trace.txt");
        ASSERT_EQ(runProgram(c.script, {},
                             {"VESK_PAINT_TIMES=" + times.string(), "VESK_SCREEN_TRACE=" + trace.string()}),
                  0);
        bool reachedTheGame = false;
        for (const e2e::TracedScreen& screen : e2e::readScreenTrace(trace))
            reachedTheGame = reachedTheGame || screen.screen() == ScreenId::Game;
        ASSERT_EQ(reachedTheGame, c.playing) << "the script's way into a level no longer leads there";
        if (!c.playing) {
            EXPECT_FALSE(fs::exists(times));
            continue;
        }
        std::istringstream lines(e2e::readWholeFile(times));
        const std::regex format(
            R"(playPaint us=[0-9]+\.[0-9] copyUs=[0-9]+\.[0-9] copyBytes=768000 cpuUs=[0-9]+\.[0-9])");
        int count = 0;
        for (std::string line; std::getline(lines, line); ++count)
            EXPECT_TRUE(std::regex_match(line, format)) << line;
        // The level shows for about three seconds, many frames.
        EXPECT_GT(count, 5);
    }
}

}  // namespace
