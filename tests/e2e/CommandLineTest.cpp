// Starting the built program as a user does: the help, a mistyped option or a stray argument, no
// display at all, and a second start while a copy runs.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "tests/e2e/HeadlessGameRun.h"

namespace {

namespace fs = std::filesystem;

// The first line of a text.
std::string firstLine(const std::string& text) {
    return text.substr(0, text.find('\n'));
}

class CommandLineTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fs::exists(fs::path(VESK_BINARY_DIR) / "vesk")) << "the program is not built";
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        workDir = fs::path(VESK_BINARY_DIR) / "e2e-command-line" / info->name();
        fs::remove_all(workDir);
        fs::create_directories(workDir);
    }

    fs::path workDir;
};

TEST_F(CommandLineTest, HelpPrintsTheUsageAndEndsWithZero) {
    for (const char* spelling : {"--help", "-h"}) {
        SCOPED_TRACE(spelling);
        const e2e::ProgramOutput run =
            e2e::runBuiltProgram(workDir / spelling, {spelling, "--install-dir", workDir.string()},
                                 {"-u DISPLAY", "-u WAYLAND_DISPLAY"});
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(firstLine(run.out), "Usage: vesk [OPTION]...");
        EXPECT_NE(run.out.find("Controls:"), std::string::npos) << run.out;
        EXPECT_NE(run.out.find("Install folder: " + workDir.string() + "\n"), std::string::npos) << run.out;
        EXPECT_EQ(run.err, "");
    }
}

// A typo or a stray word must not start the game as if nothing were wrong: one line says what is
// wrong, the usage follows, and the exit code is 2. No display is needed to be told.
TEST_F(CommandLineTest, AnUnknownOptionOrAStrayArgumentIsRefusedWithExitCodeTwo) {
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--landscpe"}, "vesk: unknown option '--landscpe'"},
        {{"--landscape", "2"}, "vesk: unexpected argument '2'"},
        {{"--scale"}, "vesk: --scale needs a value"},
    };
    for (const auto& [arguments, expected] : cases) {
        SCOPED_TRACE(expected);
        const e2e::ProgramOutput run =
            e2e::runBuiltProgram(workDir / "refused", arguments, {"-u DISPLAY", "-u WAYLAND_DISPLAY"});
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(firstLine(run.err), expected);
        EXPECT_NE(run.err.find("Usage: vesk"), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "");
    }
}

// Without any display the window backend ends at once with a clear error instead of running
// where nobody can see it; a video driver chosen through SDL's own setting is still taken.
TEST_F(CommandLineTest, WithoutADisplayTheWindowBackendEndsWithAClearError) {
    const e2e::ProgramOutput run = e2e::runBuiltProgram(
        workDir, {"--install-dir", workDir.string()},
        {"-u DISPLAY", "-u WAYLAND_DISPLAY", "-u SDL_VIDEODRIVER", "SDL_AUDIODRIVER=dummy"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(firstLine(run.err).rfind("vesk: cannot open the display", 0), 0u) << run.err;
}

// A copy of the program started in the background with SDL's invisible drivers; ended (and
// waited for) when the object goes.
class BackgroundCopy {
public:
    BackgroundCopy(const fs::path& runtimeFolder, const fs::path& installDir, const fs::path& logFile) {
        pid_ = fork();
        if (pid_ == 0) {
            setenv("SDL_VIDEODRIVER", "dummy", 1);
            setenv("SDL_AUDIODRIVER", "dummy", 1);
            setenv("XDG_RUNTIME_DIR", runtimeFolder.c_str(), 1);
            freopen(logFile.c_str(), "w", stderr);
            const std::string program = std::string(VESK_BINARY_DIR) + "/vesk";
            execl(program.c_str(), program.c_str(), "--install-dir", installDir.c_str(),
                  static_cast<char*>(nullptr));
            _exit(127);
        }
    }
    ~BackgroundCopy() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        int status = 0;
        waitpid(pid_, &status, 0);
    }
    BackgroundCopy(const BackgroundCopy&) = delete;
    BackgroundCopy& operator=(const BackgroundCopy&) = delete;

private:
    pid_t pid_ = -1;
};

// The sockets the running copies listen on, one per install folder.
std::vector<fs::path> listeningCopies(const fs::path& runtimeFolder) {
    std::vector<fs::path> sockets;
    for (const auto& entry : fs::directory_iterator(runtimeFolder))
        if (entry.path().extension() == ".sock") sockets.push_back(entry.path());
    return sockets;
}

// Waits (without a limit that a test asserts on) until `count` copies listen; false after a minute.
bool waitForListeningCopies(const fs::path& runtimeFolder, size_t count) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (listeningCopies(runtimeFolder).size() < count) {
        if (std::chrono::steady_clock::now() > giveUp) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
}

TEST_F(CommandLineTest, ASecondStartSaysTheGameIsRunningAndACopyWithAnotherInstallFolderStarts) {
    // The copies' sockets live in the runtime folder; a socket's path must stay short (under 108
    // bytes), as in the real runtime folder /run/user/ID.
    const fs::path runtimeFolder = fs::temp_directory_path() / ("vesk-e2e-" + std::to_string(getpid()));
    fs::remove_all(runtimeFolder);
    fs::create_directories(runtimeFolder);
    e2e::HeadlessGame player(workDir / "player");
    e2e::HeadlessGame tests(workDir / "tests");
    BackgroundCopy first(runtimeFolder, player.installDir(), workDir / "first-stderr.txt");
    ASSERT_TRUE(waitForListeningCopies(runtimeFolder, 1)) << e2e::readWholeFile(workDir / "first-stderr.txt");

    const std::vector<std::string> sdlDummy = {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy",
                                               "XDG_RUNTIME_DIR=" + runtimeFolder.string()};
    const e2e::ProgramOutput second =
        e2e::runBuiltProgram(workDir / "second", {"--install-dir", player.installDir().string()}, sdlDummy);
    EXPECT_EQ(second.exitCode, 0);
    EXPECT_EQ(second.err, "vesk: the game is already running with the install folder " +
                              player.installDir().string() + "; its window comes to the front\n");

    // Another install folder has its own lock: that copy starts and listens beside the first.
    {
        BackgroundCopy other(runtimeFolder, tests.installDir(), workDir / "other-stderr.txt");
        EXPECT_TRUE(waitForListeningCopies(runtimeFolder, 2))
            << e2e::readWholeFile(workDir / "other-stderr.txt");
    }
    fs::remove_all(runtimeFolder);
}

}  // namespace
