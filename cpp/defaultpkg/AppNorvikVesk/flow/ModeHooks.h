// The screen hooks that choose and start a game mode and its puzzle, and the load jobs that start
// the puzzle and read the board layouts.
#pragma once

#include <cstdint>

#include "cpp/defaultpkg/AppNorvikVesk/flow/HookContext.h"

namespace ModeHooks {

inline constexpr int32_t CLASSIC_MODE = 0;
inline constexpr int32_t CHALLENGE_MODE = 1;
inline constexpr int32_t ADVENTURE_MODE = 2;
inline constexpr int32_t TUTORIAL_MODE = 3;

// Action 1: game mode 0 with its score at 0.
int32_t resetModeZero(HookContext& context);
// Action 5: the tutorial mode switched on.
int32_t enterTutorialMode(HookContext& context);
// Action 8: action 1, then a fresh puzzle (not the stored board).
int32_t startModeZeroPuzzle(HookContext& context);
// Action 62: a game of the current mode starts.
int32_t startSelectedMode(HookContext& context);
// Action 74: the prepared puzzle starts.
int32_t startPuzzle(HookContext& context);
// Action 75: the tutorial's play stops and the tutorial ends.
int32_t endTutorial(HookContext& context);
// Action 103: in the adventure, its start flag is cleared.
int32_t clearNewAdventureFlag(HookContext& context);

// Load job 4: a fresh puzzle starts; true once it has. Load job 13: the board layouts are read;
// true once they are.
bool runStartPuzzleJob();
bool runLoadLayoutsJob();

// Condition 6: the progress is fresh (the game data were set up or all progress reset, and no
// mode was started since).
bool isGameInitialised(HookContext& context);
// Conditions 7 and 10: the tutorial mode, the adventure mode.
bool isTutorialMode(HookContext& context);
bool isAdventureMode(HookContext& context);
// Condition 34: the current mode holds a game that can be continued.
bool isSelectedModeInProgress(HookContext& context);
// Condition 53: the adventure mode at the start of a new adventure.
bool isNewAdventure(HookContext& context);

}  // namespace ModeHooks
