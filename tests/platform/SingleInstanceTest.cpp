// One copy of the game per save folder: the lock lives in the save folder itself, so a copy started
// with another runtime folder (XDG_RUNTIME_DIR) still finds it, while a copy with another save
// folder neither sees the running one nor blocks it.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "platform/PlatformInternals.h"

namespace {

namespace fs = std::filesystem;
using platform::SaveFolderLock;

class SingleInstanceTest : public ::testing::Test {
protected:
    void SetUp() override {
        base = fs::temp_directory_path() / ("vesk-instance-" + std::to_string(getpid()));
        fs::create_directories(base / "runtime");
        fs::create_directories(base / "saves");
        fs::create_directories(base / "other-saves");
        setenv("XDG_RUNTIME_DIR", (base / "runtime").c_str(), 1);
    }
    void TearDown() override {
        platform::releaseSaveFolderLock();
        fs::remove_all(base);
    }

    // What lockSaveFolder answers in another process with its own runtime folder.
    SaveFolderLock lockInAnotherProcess(const fs::path& folder) const {
        const fs::path otherRuntime = base / "other-runtime";
        fs::create_directories(otherRuntime);
        const pid_t child = fork();
        if (child == 0) {
            setenv("XDG_RUNTIME_DIR", otherRuntime.c_str(), 1);
            _exit(static_cast<int>(platform::lockSaveFolder(folder.string(), false)));
        }
        int status = 0;
        waitpid(child, &status, 0);
        return static_cast<SaveFolderLock>(WEXITSTATUS(status));
    }

    fs::path base;
};

TEST_F(SingleInstanceTest, TheLockOfASaveFolderHoldsWhateverTheRuntimeFolderAndLeavesOthersFree) {
    EXPECT_EQ(lockInAnotherProcess(base / "saves"), SaveFolderLock::Taken);  // let go when it ended
    ASSERT_EQ(platform::lockSaveFolder((base / "saves").string(), false), SaveFolderLock::Taken);
    EXPECT_EQ(lockInAnotherProcess(base / "saves"), SaveFolderLock::HeldByAnotherCopy);
    // The same folder written another way is the same folder.
    EXPECT_EQ(lockInAnotherProcess(base / "runtime/../saves/"), SaveFolderLock::HeldByAnotherCopy);
    EXPECT_EQ(lockInAnotherProcess(base / "other-saves"), SaveFolderLock::Taken);
    EXPECT_EQ(lockInAnotherProcess(base / "no-such-folder"), SaveFolderLock::Unavailable);

    platform::releaseSaveFolderLock();
    EXPECT_EQ(lockInAnotherProcess(base / "saves"), SaveFolderLock::Taken);
}

// Temporary files of store writers that were killed before their rename are stale once the lock is
// held; they are removed, and nothing else is.
TEST_F(SingleInstanceTest, TakingTheLockRemovesWhatKilledStoreWritersLeftBehind) {
    const fs::path saves = base / "saves";
    for (const char* name :
         {"veskgd.rs", "veskgd.rs.4242.tmp", "vesksf.rs.17.tmp", "notes.tmp", "veskgd.rs.tmp"})
        std::ofstream(saves / name) << "x";
    fs::create_directory(saves / "kept.rs.9.tmp");
    ASSERT_EQ(platform::lockSaveFolder(saves.string(), false), SaveFolderLock::Taken);
    EXPECT_TRUE(fs::exists(saves / "veskgd.rs"));
    EXPECT_FALSE(fs::exists(saves / "veskgd.rs.4242.tmp"));
    EXPECT_FALSE(fs::exists(saves / "vesksf.rs.17.tmp"));
    EXPECT_TRUE(fs::exists(saves / "notes.tmp"));
    EXPECT_TRUE(fs::exists(saves / "veskgd.rs.tmp"));
    EXPECT_TRUE(fs::is_directory(saves / "kept.rs.9.tmp"));
}

}  // namespace
