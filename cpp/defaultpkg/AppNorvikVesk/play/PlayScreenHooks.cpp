/*
 * Writes the play screen's functions into three hook tables: the game-data set-up, the canvas
 * resize and the puzzle rules. Only single entries are assigned, so the rest of each table keeps
 * what it held. The small functions here adapt layout and timer state to the signatures that the
 * rules' table expects.
 */
#include "cpp/defaultpkg/AppNorvikVesk/play/PlayScreenHooks.h"

#include "cpp/defaultpkg/AppNorvikVesk/core/GameStores.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/MainCanvas.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/BoardLayout.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/EffectPool.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/HudLayout.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/HudValues.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/LevelTimer.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/PlayRuleHooks.h"

namespace {

// Looks the box up at each call, so the rules see the latest HUD layout.
LayoutBox playArea() {
    return hudLayout().playArea;
}

int32_t messageBoxSize() {
    return hudLayout().messageBox.size;
}

// The hook takes no argument, so the level timer's shown time is passed on here.
void refreshTimerText() {
    updateTimerText(levelTimer().shownTime);
}

}  // namespace

void installPlayScreenHooks() {
    GameStores::GameDataSetUpHooks& setUp = GameStores::gameDataSetUpHooks();
    setUp.layoutPlayScreen = &layoutPlayScreen;
    setUp.resetHudValues = &resetHudValues;
    setUp.initEffectPool = &initEffectPool;
    setUp.unblockHudLayout = &unblockHudLayout;
    MainCanvas::resizeHooks().layoutPlayScreen = &layoutPlayScreen;
    PlayRuleHooks& rules = playRuleHooks();
    rules.layoutHud = &layoutHud;
    rules.playArea = &playArea;
    rules.messageBoxSize = &messageBoxSize;
    rules.refreshTimerText = &refreshTimerText;
}
