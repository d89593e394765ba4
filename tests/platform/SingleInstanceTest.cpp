// The single-instance lock belongs to the install folder: a copy of the program with another
// install folder neither sees the running one nor blocks it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "platform/Options.h"
#include "platform/PlatformInternals.h"

namespace {

class SingleInstanceTest : public ::testing::Test {
protected:
    void SetUp() override {
        runtimeFolder =
            std::filesystem::temp_directory_path() / ("vesk-instance-" + std::to_string(getpid()));
        std::filesystem::create_directories(runtimeFolder);
        setenv("XDG_RUNTIME_DIR", runtimeFolder.c_str(), 1);
    }
    void TearDown() override {
        platform::releaseInstanceLock();
        platform::storePlatformOptions({});
        std::filesystem::remove_all(runtimeFolder);
    }
    static void useInstallFolder(const std::string& folder) {
        platform::PlatformOptions options;
        options.installDir = folder;
        platform::storePlatformOptions(options);
    }
    std::filesystem::path runtimeFolder;
};

TEST_F(SingleInstanceTest, TheLockOfOneInstallFolderLeavesAnotherFree) {
    useInstallFolder("/games/player");
    ASSERT_TRUE(platform::claimInstanceLock(u"vesk"));
    EXPECT_TRUE(platform::otherInstanceRunning(u"vesk"));

    useInstallFolder("/build/tests/install");
    EXPECT_FALSE(platform::otherInstanceRunning(u"vesk"));
    // The same folder written another way is the same folder.
    useInstallFolder("/games/./player/");
    EXPECT_TRUE(platform::otherInstanceRunning(u"vesk"));

    platform::releaseInstanceLock();
    EXPECT_FALSE(platform::otherInstanceRunning(u"vesk"));
}

}  // namespace
