#include "cpp/defaultpkg/AppNorvikVesk/flow/ScreenPaintHooks.h"

namespace {

// The defaults of the modules that have not installed their part yet.
void noPlayScreen(bool, bool) {}
void noScene() {}
void noAdventureRoom(bool, bool) {}

}  // namespace

ScreenPaintHooks defaultScreenPaintHooks() {
    ScreenPaintHooks hooks;
    hooks.paintPlayScreen = &noPlayScreen;
    hooks.paintTally = &noScene;
    hooks.paintAdventureRoom = &noAdventureRoom;
    hooks.paintAdventureResultScene = &noScene;
    hooks.paintKeyGemScene = &noScene;
    hooks.paintTreasureShower = &noScene;
    return hooks;
}

ScreenPaintHooks& screenPaintHooks() {
    static ScreenPaintHooks hooks = defaultScreenPaintHooks();
    return hooks;
}
