// The live state of the running puzzle. Its stored part is the puzzle record's five blocks, and the
// rules work on those blocks directly, so saving and loading a puzzle is just writing and reading
// them: there is no second copy to keep in step. What the blocks do not store (the figure's move,
// the layout, the removal animation, treasure steps, messages and popups, ...) lives in the module
// that owns it.
#pragma once

#include <cstdint>

#include "cpp/defaultpkg/AppNorvikVesk/core/PuzzleRecord.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/GameModes.h"

// The blocks of the running puzzle.
inline BoardStateBlock& boardState() {
    return puzzleRecord().boardState;
}
inline BoardBlock& board() {
    return puzzleRecord().board;
}
inline GoalBlock& goals() {
    return puzzleRecord().goal;
}
inline PlayTimingBlock& playTiming() {
    return puzzleRecord().timing;
}
inline LevelScoreBlock& levelScores() {
    return puzzleRecord().levelScore;
}

// The game mode being played: 0 and 1 the scored games, 2 the adventure, 3 the tutorial.
int32_t currentGameMode();
bool inTutorial();

// Board sub-states.
namespace BoardSubState {
inline constexpr int32_t IDLE = 0;
inline constexpr int32_t INPUT = 1;
inline constexpr int32_t MOVING = 2;
inline constexpr int32_t REMOVAL = 3;
inline constexpr int32_t LEVEL_END_FADE = 4;
}  // namespace BoardSubState

// Play phases.
namespace PlayPhase {
inline constexpr int32_t IDLE = 0;
inline constexpr int32_t INTRO = 1;
inline constexpr int32_t PLAY = 2;
inline constexpr int32_t SUSPENDED = 3;
}  // namespace PlayPhase

// The play clock's reading (0 before the statics exist).
int32_t playClockTime();
