#include "cpp/defaultpkg/AppNorvikVesk/flow/ScreenPaintHooks.h"

namespace {

// The defaults of the modules that have not installed their part yet.
void noPlayScreen(bool, bool) {}
void noScene() {}
void noHighScores(int32_t) {}
void noAdventureRoom(bool, bool) {}
StringRef noSummary() {
    return nullptr;
}
bool pageUnlocked(int32_t) {
    return false;
}

}  // namespace

ScreenPaintHooks defaultScreenPaintHooks() {
    ScreenPaintHooks hooks;
    hooks.paintPlayScreen = &noPlayScreen;
    hooks.paintTally = &noScene;
    hooks.paintHighScores = &noHighScores;
    hooks.paintAdventureRoom = &noAdventureRoom;
    hooks.paintAdventureResultScene = &noScene;
    hooks.paintKeyGemScene = &noScene;
    hooks.paintTreasureShower = &noScene;
    hooks.experiencesSummaryText = &noSummary;
    hooks.isExperiencePageLocked = &pageUnlocked;
    return hooks;
}

ScreenPaintHooks& screenPaintHooks() {
    static ScreenPaintHooks hooks = defaultScreenPaintHooks();
    return hooks;
}
