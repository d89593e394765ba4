// Choosing and starting the backend, and the running backend itself.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <mutex>

#include "platform/Backend.h"
#include "platform/HeadlessBackend.h"
#include "platform/Options.h"
#include "platform/PlatformInternals.h"
#include "platform/Registry.h"
#include "platform/SdlBackend.h"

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

}  // namespace

Backend& backend() {
    std::lock_guard guard(backendLock());
    auto& running = runningBackend();
    if (!running) {
        HeadlessSettings settings;
        settings.endWhenScriptDone = false;
        running = std::make_unique<HeadlessBackend>(std::move(settings));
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
    setScreenSize(options.screenWidth, options.screenHeight);
    markMainThread();
    if (options.backend == "headless") {
        HeadlessSettings settings;
        if (!options.scriptPath.empty() && !loadHeadlessScript(options.scriptPath, settings.script, error)) {
            error = options.scriptPath + ": " + error;
            return false;
        }
        settings.framesDir = options.framesDir;
        if (!options.framesDir.empty()) {
            std::error_code failure;
            std::filesystem::create_directories(options.framesDir, failure);
            if (failure) {
                error = "cannot create the frames folder " + options.framesDir + ": " + failure.message();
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

bool startPlatform(int& argc, char** argv) {
    PlatformOptions options;
    std::string error;
    if (!parsePlatformOptions(argc, argv, options, error) || !startPlatform(options, error)) {
        std::fprintf(stderr, "%s\n%s", error.c_str(), platformUsage());
        return false;
    }
    return true;
}

void stopPlatform() {
    if (HeadlessBackend* headless = headlessBackend()) headless->writeAudioCapture();
    installBackend(nullptr);
}

}  // namespace platform
