// The program as a player starts it, headless: it runs a short script of virtual time, writes the
// frames asked for and ends with exit code 0.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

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
    int runProgram(const std::string& script, const std::vector<std::string>& extraOptions = {}) {
        const fs::path scriptPath = workDir / "script.txt";
        std::ofstream(scriptPath) << script;
        std::vector<std::string> arguments = {"--backend",     "headless",
                                              "--script",      scriptPath.string(),
                                              "--frames-dir",  (workDir / "frames").string(),
                                              "--install-dir", (workDir / "install").string()};
        arguments.insert(arguments.end(), extraOptions.begin(), extraOptions.end());
        return e2e::runBuiltProgram(workDir, arguments).exitCode;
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

}  // namespace
