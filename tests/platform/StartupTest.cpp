// Starting the platform from the program's options.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/Clock.h"
#include "platform/HeadlessBackend.h"
#include "platform/Options.h"
#include "platform/PlatformInternals.h"
#include "platform/Registry.h"
#include "platform/Windows.h"

namespace {

// Each test gets a fresh temporary folder for its script and output. TearDown stops the platform
// even after a refused or failed start, so that no test inherits a running one.
class StartupTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() / ("vesk-startup-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
    }
    void TearDown() override {
        platform::stopPlatform();
        platform::resetWindowsAndMessages();
        std::filesystem::remove_all(folder);
    }
    std::string writeScript(const std::string& text) {
        std::string path = (folder / "script.txt").string();
        // The stream is a temporary that closes at the end of this statement, so the script is
        // complete on disk before its path is handed out.
        std::ofstream(path) << text;
        return path;
    }
    std::filesystem::path folder;
};

TEST_F(StartupTest, HeadlessStartTakesTheScreenScriptAndInstallFolder) {
    std::string script = writeScript("100 key down up\n");
    // Neither of the two nested folders exists yet, so the check below shows that the start
    // creates them.
    std::string frames = (folder / "frames" / "deeper").string();
    std::string installDir = folder.string();
    std::vector<std::string> words = {"vesk", "--backend",    "headless", "--landscape",   "--script",
                                      script, "--frames-dir", frames,     "--install-dir", installDir};
    std::vector<const char*> argv;
    for (const std::string& word : words)
        argv.push_back(word.c_str());
    // The list ends with a null pointer, as the argv of main does, and the count passed below
    // leaves it out: 10 words, 11 pointers.
    argv.push_back(nullptr);
    ASSERT_EQ(platform::startPlatform(static_cast<int>(words.size()), argv.data()), std::nullopt);
    ASSERT_NE(platform::headlessBackend(), nullptr);
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 800);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 480);
    EXPECT_EQ(GetTickCount(), 0u);
    EXPECT_TRUE(std::filesystem::is_directory(frames));
    EXPECT_EQ(platform::installDirectory(), installDir);
    // The clock still stands at 0 and the only command is due at 100, so the script cannot be
    // finished.
    EXPECT_FALSE(platform::headlessBackend()->scriptDone());
}

TEST_F(StartupTest, ABadScriptStopsTheStartWithItsLine) {
    platform::PlatformOptions options;
    options.backend = "headless";
    options.scriptPath = writeScript("100 key down up\n200 fly away\n");
    std::string error;
    EXPECT_FALSE(platform::startPlatform(options, error));
    EXPECT_NE(error.find("line 2: unknown command 'fly'"), std::string::npos) << error;
}

}  // namespace
