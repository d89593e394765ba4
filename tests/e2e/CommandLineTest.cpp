// Starting the built program as a user does: the help, a mistyped option or a stray argument, no
// display at all, and a second start while a copy runs.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/e2e/BackgroundProgram.h"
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
        EXPECT_NE(run.out.find("Save folder: " + workDir.string() + "\n"), std::string::npos) << run.out;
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

// Whether the process holds the lock of the save folder, read from the kernel's account of its open
// files (/proc/PID/fdinfo) without touching the lock: a probe that took the lock for a moment could
// itself make a copy that is just starting find the folder taken.
bool holdsLock(pid_t process, const fs::path& saveFolder) {
    std::error_code error;
    const fs::path lockFile = fs::canonical(saveFolder / "vesk.lock", error);
    if (error) return false;
    const fs::path descriptors = "/proc/" + std::to_string(process) + "/fd";
    for (const fs::directory_entry& descriptor : fs::directory_iterator(descriptors, error)) {
        if (fs::read_symlink(descriptor.path(), error) != lockFile || error) continue;
        std::ifstream info(fs::path("/proc/" + std::to_string(process) + "/fdinfo") /
                           descriptor.path().filename());
        for (std::string line; std::getline(info, line);)
            if (line.starts_with("lock:") && line.find(" FLOCK ") != std::string::npos &&
                line.find(" WRITE ") != std::string::npos)
                return true;
    }
    return false;
}

// Whether any process holds the lock of the save folder (this takes it for a moment when it is free).
bool lockHeld(const fs::path& saveFolder) {
    const int file = ::open((saveFolder / "vesk.lock").c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0) return false;
    const bool held = ::flock(file, LOCK_EX | LOCK_NB) != 0;
    ::close(file);
    return held;
}

// A copy of the game running on an install folder in the background: in a window (SDL's invisible
// drivers) or headless over a script that outlasts the test, with its own runtime folder.
class RunningCopy {
public:
    RunningCopy(const fs::path& installDir, bool headless, const fs::path& workDir)
        : installDir_(installDir),
          errors_(workDir / "running-copy-stderr.txt"),
          program_(arguments(installDir, headless, workDir),
                   {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy",
                    "XDG_RUNTIME_DIR=" + runtimeFolder(workDir).string()},
                   errors_) {}

    std::string errors() const { return e2e::readWholeFile(errors_); }
    bool holdsTheLockOfItsSaveFolder() const { return holdsLock(program_.pid(), installDir_); }
    // SIGTERM ends it as a closed window does.
    int end() { return program_.endWith(SIGTERM); }

private:
    static fs::path runtimeFolder(const fs::path& workDir) {
        const fs::path folder = workDir / "runtime-of-the-running-copy";
        fs::create_directories(folder);
        return folder;
    }
    static std::vector<std::string> arguments(const fs::path& installDir, bool headless,
                                              const fs::path& workDir) {
        std::vector<std::string> words = {"--install-dir", installDir.string()};
        if (headless) {
            const fs::path script = workDir / "long-script.txt";
            std::ofstream(script) << "2000000000 end\n";
            words.insert(words.end(), {"--backend", "headless", "--script", script.string()});
        }
        return words;
    }

    fs::path installDir_;
    fs::path errors_;
    e2e::BackgroundProgram program_;
};

// A second start on the save folder of a running copy says so and ends with 0, whatever runtime
// folder either has, in a window or headless; a copy with another save folder starts beside it.
TEST_F(CommandLineTest, ASecondStartOnTheSameSaveFolderSaysTheGameRunsAndEndsWithZero) {
    // The socket of a windowed copy lives in its runtime folder, whose path must stay short (under
    // 108 bytes), as the real /run/user/ID is.
    const fs::path shortFolder = fs::temp_directory_path() / ("vesk-e2e-" + std::to_string(getpid()));
    struct Case {
        const char* name;
        bool firstHeadless;
        bool secondHeadless;
        const char* ending;  // what the second copy's line ends with
    };
    for (const Case& c :
         {Case{"WindowThenWindow", false, false, "; its window comes to the front\n"},
          Case{"WindowThenHeadless", false, true, "\n"}, Case{"HeadlessThenWindow", true, false, "\n"},
          Case{"HeadlessThenHeadless", true, true, "\n"}}) {
        SCOPED_TRACE(c.name);
        fs::remove_all(shortFolder);
        e2e::HeadlessGame player(workDir / c.name / "player");
        e2e::HeadlessGame tests(workDir / c.name / "tests");
        RunningCopy first(player.installDir(), c.firstHeadless, shortFolder);
        // A copy in a window writes the address where it listens into the lock file after it took
        // the lock; the second copy reads it there to ask for the window.
        ASSERT_TRUE(e2e::waitUntil([&] {
            return first.holdsTheLockOfItsSaveFolder() &&
                   (c.firstHeadless ||
                    e2e::readWholeFile(player.installDir() / "vesk.lock").ends_with(".sock\n"));
        })) << first.errors();

        std::vector<std::string> arguments = {"--install-dir", player.installDir().string()};
        if (c.secondHeadless)
            arguments.insert(arguments.end(), {"--backend", "headless", "--script", "/dev/null"});
        const e2e::ProgramOutput second =
            e2e::runBuiltProgram(workDir / c.name / "second", arguments,
                                 {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy",
                                  "XDG_RUNTIME_DIR=" + (workDir / c.name).string()});
        EXPECT_EQ(second.exitCode, 0);
        EXPECT_EQ(second.err, "vesk: the game already runs with the save folder " +
                                  player.installDir().string() + c.ending);

        // Another save folder has its own lock: that copy starts beside the first.
        {
            RunningCopy other(tests.installDir(), c.secondHeadless, workDir / c.name);
            EXPECT_TRUE(e2e::waitUntil([&] { return other.holdsTheLockOfItsSaveFolder(); }))
                << other.errors();
            EXPECT_EQ(other.end(), 0) << other.errors();
        }
        EXPECT_EQ(first.end(), 0) << first.errors();
        EXPECT_FALSE(lockHeld(player.installDir()));
    }
    fs::remove_all(shortFolder);
}

}  // namespace
