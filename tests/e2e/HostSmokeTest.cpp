// The program as a player starts it, headless: it runs a short script of virtual time, writes the
// frames asked for and ends with exit code 0.
#include <gtest/gtest.h>
#include <png.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct DecodedPng {
    bool ok = false;
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    std::vector<uint8_t> rgba;
};

DecodedPng readPng(const fs::path& path) {
    DecodedPng decoded;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return decoded;
    image.format = PNG_FORMAT_RGBA;
    decoded.rgba.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, decoded.rgba.data(), 0, nullptr)) return decoded;
    decoded.ok = true;
    decoded.width = image.width;
    decoded.height = image.height;
    return decoded;
}

class HostSmokeTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        workDir = fs::path(VESK_BINARY_DIR) / "e2e-host" / info->name();
        fs::remove_all(workDir);
        fs::create_directories(workDir / "frames");
    }

    // Runs the program headless over the script; answers its exit code (-1 when it did not end
    // normally).
    int runProgram(const std::string& script, const std::string& extraOptions = "") {
        const fs::path scriptPath = workDir / "script.txt";
        std::ofstream(scriptPath) << script;
        const std::string command = "timeout 60 '" + std::string(VESK_BINARY_DIR) +
                                    "/vesk' --backend headless" + " --script '" + scriptPath.string() +
                                    "' --frames-dir '" + (workDir / "frames").string() + "' " + extraOptions +
                                    " > '" + (workDir / "output.txt").string() + "' 2>&1";
        const int status = std::system(command.c_str());
        if (status == -1 || !WIFEXITED(status)) return -1;
        return WEXITSTATUS(status);
    }

    fs::path workDir;
};

TEST_F(HostSmokeTest, RunsAScriptWritesTheFrameAndExitsZero) {
    ASSERT_TRUE(fs::exists(fs::path(VESK_BINARY_DIR) / "vesk")) << "the program is not built";
    EXPECT_EQ(runProgram("1000 shot first\n+1000 key press left\n+1000 shot later\n+500 end\n"), 0);
    for (const char* name : {"first.png", "later.png"}) {
        SCOPED_TRACE(name);
        const DecodedPng frame = readPng(workDir / "frames" / name);
        ASSERT_TRUE(frame.ok);
        EXPECT_EQ(frame.width, 480u);
        EXPECT_EQ(frame.height, 800u);
        // Every present marks the top-left pixel with the colour 0x010101, which RGB565 keeps as
        // black (the 32-bit run below shows the colour itself).
        EXPECT_EQ(frame.rgba[0] | frame.rgba[1] | frame.rgba[2], 0);
    }
}

TEST_F(HostSmokeTest, AtThirtyTwoBitsTheTopLeftPixelShowsTheMarkerColour) {
    EXPECT_EQ(runProgram("500 shot deep\n+100 end\n", "--depth 32"), 0);
    const DecodedPng frame = readPng(workDir / "frames" / "deep.png");
    ASSERT_TRUE(frame.ok);
    EXPECT_EQ(frame.rgba[0], 1);
    EXPECT_EQ(frame.rgba[1], 1);
    EXPECT_EQ(frame.rgba[2], 1);
}

TEST_F(HostSmokeTest, PowerPhoneAndFocusEventsDoNotStopTheRun) {
    EXPECT_EQ(runProgram("500 power suspend\n+500 phone 0x10000\n+500 focus lost\n+500 focus gained\n"
                         "+500 key press soft1\n+500 shot resumed\n+500 end\n"),
              0);
    EXPECT_TRUE(readPng(workDir / "frames" / "resumed.png").ok);
}

TEST_F(HostSmokeTest, TheEndKeyEndsTheProgramWithExitCodeZero) {
    EXPECT_EQ(runProgram("500 key press end\n+60000 shot never\n"), 0);
    EXPECT_FALSE(fs::exists(workDir / "frames" / "never.png"));
}

TEST_F(HostSmokeTest, LandscapeFramesHaveTheLandscapeSize) {
    EXPECT_EQ(runProgram("500 shot wide\n+100 end\n", "--landscape"), 0);
    const DecodedPng frame = readPng(workDir / "frames" / "wide.png");
    ASSERT_TRUE(frame.ok);
    EXPECT_EQ(frame.width, 800u);
    EXPECT_EQ(frame.height, 480u);
}

}  // namespace
