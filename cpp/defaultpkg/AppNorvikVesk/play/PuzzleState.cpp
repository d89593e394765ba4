/*
 * Reads the game mode and the play clock from the main statics at each call, so no copy can fall
 * behind.
 */
#include "cpp/defaultpkg/AppNorvikVesk/play/PuzzleState.h"

#include "cpp/defaultpkg/AppNorvikVesk/core/GameStatics.h"

int32_t currentGameMode() {
    return mainStatics().GameMode;
}

bool inTutorial() {
    return currentGameMode() == GameModes::TUTORIAL;
}

int32_t playClockTime() {
    const GameClockRef& clock = mainStatics().playClock;
    return clock ? clock->time : 0;
}
