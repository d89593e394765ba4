/*
 * Turns the game's statics into single text lines and appends them to the trace file. The note
 * functions ask tracePath first and do nothing when it answers null; the describe functions build
 * strings without touching the file, so they work with tracing off too. noteScreenChange compares
 * the present screen and commands with two remembered values and writes when one differs. reset
 * clears those values and installs noteSound as the sound manager's watcher, so sound lines need a
 * reset made while tracing is on.
 */
#include "cpp/defaultpkg/AppNorvikVesk/flow/ScreenTrace.h"

#include <cstdio>
#include <cstdlib>

#include "cpp/defaultpkg/AppNorvikVesk/core/GameStatics.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/SaveRecord.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/StartupStages.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/ScreenCommands.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/ScreenContent.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/LevelTimer.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/PuzzleState.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/ScreenHookState.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/TutorialSteps.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/Languages.h"
#include "cpp/defaultpkg/MmapiAudioPlayer/SoundManager.h"

namespace ScreenTrace {

namespace {

constexpr int32_t kMusicChannel = 1;
constexpr int32_t kEffectsChannel = 0;
constexpr int32_t kEmptySlot = -128;

// Zero and an empty text are also the state after reset. A first call while the current screen is
// 0 therefore writes a commands line, not a screen line, since the text of the offered commands is
// never empty.
int32_t lastTracedScreen = 0;
std::string lastTracedCommands;

// The trace file named by the environment, or null when tracing is off.
const char* tracePath() {
    // Initialised on the first call, so the variable must be set before then; it is not looked up
    // again. An empty value counts as off.
    static const char* const path = std::getenv(ENVIRONMENT_VARIABLE);
    return path != nullptr && *path != 0 ? path : nullptr;
}

// The file is opened and closed for each line, so lines already written survive a later crash of
// the game. If it cannot be opened, the line is dropped and the game goes on.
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

// Keeps a value free of spaces, which separate the fields of a line: "a b" becomes "a?b". Each
// UTF-16 unit gives one character, so a surrogate pair gives two question marks. Null gives "-",
// an empty text gives nothing.
std::string asciiOf(const StringRef& text) {
    if (!text) return "-";
    std::string out;
    for (int32_t i = 0; i < text->length(); ++i) {
        const char16_t c = text->charAt(i);
        out.push_back(c > 0x20 && c < 0x7F ? static_cast<char>(c) : '?');
    }
    return out;
}

// The level and score of the game mode's slot: the room and the adventure's score in the
// adventure, nothing in the tutorial.
int32_t modeSlotLevel(int32_t mode) {
    const ProgressBlock& progress = saveRecord().progress;
    if (mode == GameModes::ADVENTURE) return progress.currentRoom;
    // The range test guards the array index: a negative mode or one above ADVENTURE gives 0.
    return mode >= 0 && mode < GameModes::ADVENTURE ? progress.modeLevels[static_cast<size_t>(mode)] : 0;
}

int32_t modeSlotScore(int32_t mode) {
    if (mode == GameModes::ADVENTURE) return saveRecord().highScores.adventureScore;
    const ProgressBlock& progress = saveRecord().progress;
    return mode >= 0 && mode < GameModes::ADVENTURE ? progress.modeScores[static_cast<size_t>(mode)] : 0;
}

// The signature is the one setSoundWatcher takes. The first argument becomes a std::string, so it
// must not be null.
void noteSound(const char* what, int32_t soundId) {
    if (const char* path = tracePath())
        appendLine(path, std::string("sound=") + what + " id=" + std::to_string(soundId) +
                             " time=" + std::to_string(flowTime()));
}

std::string commandText(int32_t command) {
    return command == kEmptySlot ? "-" : std::to_string(command);
}

}  // namespace

std::string describeOfferedCommands() {
    // Appended piece by piece: GCC 12 at -O3 reports a false overlap (-Wrestrict) in
    // "text" + std::string temporaries.
    std::string text = "slots=";
    for (int32_t slot = 0; slot < ScreenFlow::COMMAND_SLOT_COUNT; ++slot) {
        if (slot > 0) text += ',';
        text += commandText(ScreenFlow::commandInSlot(slot));
    }
    text += " list=";
    if (mainStatics().commandListCount <= 0) text += '-';
    for (int32_t row = 0; row < mainStatics().commandListCount; ++row) {
        if (row > 0) text += ',';
        text += commandText(ScreenFlow::listCommandAt(row));
    }
    text += " rows=";
    text += std::to_string(ScreenFlow::getListCount());
    text += " cursor=";
    text += std::to_string(ScreenFlow::getListSelection());
    return text;
}

std::string describeCurrentScreen(int32_t previousScreen) {
    MainStatics& s = mainStatics();
    const int32_t time = s.flowClock ? s.flowClock->time : 0;
    std::string line =
        "screen=" + std::to_string(s.currentScreen) + " from=" + std::to_string(previousScreen);
    line += " time=" + std::to_string(time);
    line += " stage=" + std::to_string(StartupStages::statics().loadingStage);
    // Any value other than 0 is traced as 1.
    line += " loaded=" + std::to_string(s.startupLoaded != 0 ? 1 : 0);
    line += " startupDone=" + std::to_string(screenHookState().startupDone ? 1 : 0);
    line += " language=" + asciiOf(Languages::statics().currentLanguageCode);
    line += " music=" + std::to_string(SoundManager::isChannelEnabled(kMusicChannel) ? 1 : 0);
    line += " effects=" + std::to_string(SoundManager::isChannelEnabled(kEffectsChannel) ? 1 : 0);
    line += ' ';  // appended apart, for the reason describeOfferedCommands gives
    line += describeOfferedCommands();
    line += " mode=" + std::to_string(s.GameMode);
    line += " phase=" + std::to_string(playTiming().playPhase);
    line += " timeLeft=" + std::to_string(playTiming().timeLeft);
    line += " shownTime=" + std::to_string(levelTimer().shownTime);
    line += " level=" + std::to_string(modeSlotLevel(s.GameMode));
    line += " score=" + std::to_string(modeSlotScore(s.GameMode));
    // The level's scenery set and the tutorial's step (or the adventure hint asked for, -1 none).
    line += " scenery=" + std::to_string(goals().scenerySet);
    line += " tutorialStep=" + std::to_string(TutorialSteps::statics().tutorialStep);
    return line;
}

void noteScreenChange() {
    const char* path = tracePath();
    if (path == nullptr) return;
    const int32_t screen = mainStatics().currentScreen;
    const std::string commands = describeOfferedCommands();
    // The screen is tested first because its line already contains the commands. When both
    // changed, one screen line covers them, and storing the commands as well keeps the next call
    // from adding a commands line for the same state.
    if (screen != lastTracedScreen) {
        // Built before lastTracedScreen is overwritten, since the old value supplies the "from"
        // field.
        const std::string line = describeCurrentScreen(lastTracedScreen);
        lastTracedScreen = screen;
        lastTracedCommands = commands;
        appendLine(path, line);
    } else if (commands != lastTracedCommands) {
        lastTracedCommands = commands;
        appendLine(path, "commands screen=" + std::to_string(screen) + " time=" + std::to_string(flowTime()) +
                             " " + commands);
    }
}

void noteStageDone(int32_t stage) {
    if (const char* path = tracePath())
        appendLine(path, "stageDone=" + std::to_string(stage) + " time=" + std::to_string(flowTime()));
}

void noteWebAddress(const StringRef& url) {
    if (const char* path = tracePath()) appendLine(path, "url=" + asciiOf(url));
}

void reset() {
    lastTracedScreen = 0;
    lastTracedCommands.clear();
    // With tracing off, the watcher is left as it was.
    if (tracePath() != nullptr) SoundManager::setSoundWatcher(&noteSound);
}

}  // namespace ScreenTrace
