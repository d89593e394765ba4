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
    static const char* const path = std::getenv(ENVIRONMENT_VARIABLE);
    if (path == nullptr || *path == 0) return;
    const int32_t screen = mainStatics().currentScreen;
    if (screen == lastTracedScreen) return;
    const std::string line = describeCurrentScreen(lastTracedScreen) + "\n";
    lastTracedScreen = screen;
    if (std::FILE* file = std::fopen(path, "a")) {
        std::fputs(line.c_str(), file);
        std::fclose(file);
    }
}

void reset() {
    lastTracedScreen = 0;
}

}  // namespace ScreenTrace
