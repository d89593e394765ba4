#include "cpp/defaultpkg/AppNorvikVesk/flow/ScreenTrace.h"

#include <cstdio>
#include <cstdlib>

#include "cpp/defaultpkg/AppNorvikVesk/core/GameStatics.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/StartupStages.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/Languages.h"
#include "cpp/defaultpkg/MmapiAudioPlayer/SoundManager.h"

namespace ScreenTrace {

namespace {

constexpr int32_t kMusicChannel = 1;
constexpr int32_t kEffectsChannel = 0;

int32_t lastTracedScreen = 0;

// The trace file named by the environment, or null when tracing is off.
const char* tracePath() {
    static const char* const path = std::getenv(ENVIRONMENT_VARIABLE);
    return path != nullptr && *path != 0 ? path : nullptr;
}

void appendLine(const char* path, const std::string& line) {
    if (std::FILE* file = std::fopen(path, "a")) {
        std::fputs((line + "\n").c_str(), file);
        std::fclose(file);
    }
}

int32_t flowTime() {
    const MainStatics& s = mainStatics();
    return s.flowClock ? s.flowClock->time : 0;
}

std::string asciiOf(const StringRef& text) {
    if (!text) return "-";
    std::string out;
    for (int32_t i = 0; i < text->length(); ++i) {
        const char16_t c = text->charAt(i);
        out.push_back(c >= 0x20 && c < 0x7F ? static_cast<char>(c) : '?');
    }
    return out;
}

}  // namespace

std::string describeCurrentScreen(int32_t previousScreen) {
    MainStatics& s = mainStatics();
    const int32_t time = s.flowClock ? s.flowClock->time : 0;
    std::string line =
        "screen=" + std::to_string(s.currentScreen) + " from=" + std::to_string(previousScreen);
    line += " time=" + std::to_string(time);
    line += " stage=" + std::to_string(StartupStages::statics().loadingStage);
    line += " loaded=" + std::to_string(s.startupLoaded != 0 ? 1 : 0);
    line += " startupDone=" + std::to_string(s.startupDoneFlag != 0 ? 1 : 0);
    line += " language=" + asciiOf(Languages::statics().currentLanguageCode);
    line += " music=" + std::to_string(SoundManager::isChannelEnabled(kMusicChannel) ? 1 : 0);
    line += " effects=" + std::to_string(SoundManager::isChannelEnabled(kEffectsChannel) ? 1 : 0);
    return line;
}

void noteScreenChange() {
    const char* path = tracePath();
    if (path == nullptr) return;
    const int32_t screen = mainStatics().currentScreen;
    if (screen == lastTracedScreen) return;
    const std::string line = describeCurrentScreen(lastTracedScreen);
    lastTracedScreen = screen;
    appendLine(path, line);
}

void noteStageDone(int32_t stage) {
    if (const char* path = tracePath())
        appendLine(path, "stageDone=" + std::to_string(stage) + " time=" + std::to_string(flowTime()));
}

void reset() {
    lastTracedScreen = 0;
}

}  // namespace ScreenTrace
