#include "cpp/defaultpkg/AppNorvikVesk/flow/ModeHooks.h"

#include "cpp/defaultpkg/AppNorvikVesk/core/GameStatics.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/GameStores.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/SaveRecord.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/ScreenFlow.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/GameModes.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/LevelLayouts.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/LevelStart.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/ScreenHookState.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/TutorialSteps.h"

namespace ModeHooks {

namespace {

int32_t& gameMode() {
    return mainStatics().GameMode;
}

}  // namespace

int32_t resetModeZero(HookContext&) {
    gameMode() = CLASSIC_MODE;
    saveRecord().progress.modeScores[CLASSIC_MODE] = 0;
    return 0;
}

int32_t enterTutorialMode(HookContext&) {
    TutorialSteps::setTutorialMode(true);
    return 0;
}

int32_t startModeZeroPuzzle(HookContext& context) {
    resetModeZero(context);
    runStartPuzzleJob();
    return 0;
}

int32_t startSelectedMode(HookContext&) {
    GameModes::startMode(gameMode());
    return 0;
}

// The next level after a win and Restart Level: a new puzzle, so a board restored by Continue Game
// no longer stands, and the level start draws its own music instead of keeping the restored one.
int32_t startPuzzle(HookContext&) {
    GameStores::statics().boardRestored = false;
    ::startPuzzle();
    return 0;
}

int32_t endTutorial(HookContext&) {
    stopPlay();
    TutorialSteps::endTutorial();
    return 0;
}

int32_t clearNewAdventureFlag(HookContext&) {
    if (gameMode() == ADVENTURE_MODE) saveRecord().progress.newAdventure = false;
    return 0;
}

bool runStartPuzzleJob() {
    GameStores::statics().boardRestored = false;
    return ::startPuzzle();
}

bool runLoadLayoutsJob() {
    // A missing or damaged layout resource is no reason to hold the load: the levels then fill
    // their boards with random colours, and the reason is named on standard error.
    if (!LevelLayouts::loadLayouts()) LevelLayouts::reportRefusal();
    return true;
}

bool isGameInitialised(HookContext&) {
    return saveRecord().progress.freshProgress;
}

bool isTutorialMode(HookContext&) {
    return gameMode() == TUTORIAL_MODE;
}

bool isAdventureMode(HookContext&) {
    return gameMode() == ADVENTURE_MODE;
}

bool isSelectedModeInProgress(HookContext&) {
    return GameModes::isModeInProgress(gameMode());
}

bool isNewAdventure(HookContext&) {
    return gameMode() == ADVENTURE_MODE && saveRecord().progress.newAdventure;
}

}  // namespace ModeHooks
