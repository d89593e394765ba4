// Choosing and starting the backend, and the running backend itself.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>

#include "platform/Backend.h"
#include "platform/GameFolders.h"
#include "platform/HeadlessBackend.h"
#include "platform/Options.h"
#include "platform/PlatformInternals.h"
#include "platform/ProgramEnd.h"
#include "platform/Registry.h"
#include "platform/SdlBackend.h"
#include "platform/Utf8Codec.h"

namespace platform {
namespace {

std::unique_ptr<Backend>& runningBackend() {
    static std::unique_ptr<Backend> running;
    return running;
}

std::recursive_mutex& backendLock() {
    static std::recursive_mutex lock;
    return lock;
}

// One copy of the game per save folder: the save folder of an installed game is made on its first
// start, then its lock is taken before anything else starts. Answers the exit code when the program
// must end: a save folder that cannot be made, or a copy that already runs with it.
std::optional<int> claimSaveFolder(const PlatformOptions& options) {
    const GameFolders folders = gameFoldersFor(options);
    std::string error;
    if (folders.installed && !createSaveFolder(folders.saves, error)) {
        std::fprintf(stderr, "vesk: %s\n", error.c_str());
        return kExitCannotStart;
    }
    const bool withWindow = options.backend != "headless";
    if (lockSaveFolder(folders.saves, withWindow) != SaveFolderLock::HeldByAnotherCopy) return std::nullopt;
    announceRunningCopy(folders.saves, withWindow && askRunningCopyToRaise(folders.saves));
    return kExitAlreadyRunning;
}

}  // namespace

Backend& backend() {
    std::lock_guard guard(backendLock());
    auto& running = runningBackend();
    if (!running) {
        // A handset call before the start-up step (or after the end) has no machine to run on;
        // answering with a stand-in would hide the missing step.
        std::fputs(
            "vesk: a platform call was made before the platform was started: platform::startPlatform "
            "(or platform::installBackend) must run first\n",
            stderr);
        std::abort();
    }
    return *running;
}

bool hasBackend() {
    std::lock_guard guard(backendLock());
    return runningBackend() != nullptr;
}

void installBackend(std::unique_ptr<Backend> backend) {
    std::unique_ptr<Backend> previous;
    {
        std::lock_guard guard(backendLock());
        previous = std::move(runningBackend());
        runningBackend() = std::move(backend);
    }
    // The previous backend ends outside the lock: its end may still ask for the time.
}

HeadlessBackend* headlessBackend() {
    if (!hasBackend()) return nullptr;
    return dynamic_cast<HeadlessBackend*>(&backend());
}

bool startPlatform(const PlatformOptions& options, std::string& error) {
    storePlatformOptions(options);
    clearStartFailed();
    setScreenSize(options.screenWidth, options.screenHeight);
    markMainThread();
    if (options.backend == "headless") {
        HeadlessSettings settings;
        if (!options.scriptPath.empty() &&
            loadHeadlessScript(options.scriptPath, settings.script, error) != ScriptStatus::Read) {
            error = escapedForMessage(options.scriptPath) + ": " + error;
            return false;
        }
        settings.framesDir = options.framesDir;
        if (!options.framesDir.empty()) {
            std::error_code failure;
            std::filesystem::create_directories(options.framesDir, failure);
            if (failure) {
                error = "cannot create the frames folder " + escapedForMessage(options.framesDir) + ": " +
                        failure.message();
                return false;
            }
        }
        settings.frameList = options.frameList;
        settings.frameEvery = options.frameEvery;
        settings.audioCapturePath = options.audioCapturePath;
        installBackend(std::make_unique<HeadlessBackend>(std::move(settings)));
    } else {
        auto sdl = std::make_unique<SdlBackend>(options);
        if (!sdl->start(error)) return false;
        installBackend(std::move(sdl));
    }
    resetRegistry();
    return true;
}

std::optional<int> startPlatform(int argc, const char* const* argv) {
    // A termination signal that comes before the backend can answer it waits for it, rather than
    // ending the program at once with the save folder locked and nothing shut down.
    holdTerminationSignals();
    PlatformOptions options;
    std::string error;
    if (!parsePlatformOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "vesk: %s\n\n%s", error.c_str(), programUsage(options).c_str());
        return kExitBadCommandLine;
    }
    if (options.showHelp) {
        std::fputs(programUsage(options).c_str(), stdout);
        return kExitHelpShown;
    }
    if (const std::optional<int> refused = claimSaveFolder(options)) return refused;
    if (!startPlatform(options, error)) {
        std::fprintf(stderr, "vesk: %s\n", error.c_str());
        return kExitCannotStart;
    }
    // A headless run has no window toolkit to turn these signals into a close request.
    if (options.backend == "headless") watchTerminationSignals();
    releaseTerminationSignals();
    return std::nullopt;
}

void stopPlatform() {
    if (HeadlessBackend* headless = headlessBackend()) headless->writeAudioCapture();
    installBackend(nullptr);
    releaseSaveFolderLock();
}

}  // namespace platform
