// The built program started in the background, as a player's copy runs beside the test: its
// arguments, environment settings and standard error file are given; the test waits for what it
// needs (a screen in the trace, a lock taken), then ends it with a signal and reads its exit code.
// A copy still running when the object goes is stopped with SIGKILL and waited for.
#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace e2e {

class BackgroundProgram {
public:
    // `environment` holds NAME=VALUE settings added to this process's own.
    BackgroundProgram(const std::vector<std::string>& arguments, const std::vector<std::string>& environment,
                      const std::filesystem::path& errorFile) {
        const std::string program = std::string(VESK_BINARY_DIR) + "/vesk";
        std::vector<std::string> words = {program};
        words.insert(words.end(), arguments.begin(), arguments.end());
        pid_ = ::fork();
        if (pid_ == 0) {
            for (const std::string& setting : environment)
                ::putenv(const_cast<char*>(setting.c_str()));
            if (std::freopen(errorFile.c_str(), "w", stderr) == nullptr) ::_exit(126);
            std::vector<char*> argv;
            for (std::string& word : words)
                argv.push_back(word.data());
            argv.push_back(nullptr);
            ::execv(program.c_str(), argv.data());
            ::_exit(127);
        }
    }
    ~BackgroundProgram() {
        if (pid_ <= 0 || exitStatus_) return;
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
    BackgroundProgram(const BackgroundProgram&) = delete;
    BackgroundProgram& operator=(const BackgroundProgram&) = delete;

    pid_t pid() const { return pid_; }

    // Whether the program still runs (false once it ended; its status is then kept).
    bool running() {
        if (exitStatus_) return false;
        int status = 0;
        if (::waitpid(pid_, &status, WNOHANG) != pid_) return true;
        exitStatus_ = status;
        return false;
    }

    // Sends the signal (when the program still runs) and waits for the end: the exit code, or -1
    // when a signal ended the program.
    int endWith(int signal) {
        if (running()) {
            ::kill(pid_, signal);
            int status = 0;
            ::waitpid(pid_, &status, 0);
            exitStatus_ = status;
        }
        return WIFEXITED(*exitStatus_) ? WEXITSTATUS(*exitStatus_) : -1;
    }

private:
    pid_t pid_ = -1;
    std::optional<int> exitStatus_;
};

// Polls until the condition holds; false when it still does not after a minute (a safety stop for a
// program that never gets there, not a limit the test measures).
inline bool waitUntil(const std::function<bool()>& condition) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > giveUp) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

}  // namespace e2e
