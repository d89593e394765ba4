// The game modes and their progress outside a single puzzle: which mode is played, the score,
// level and scenery variant of the three game slots, which slots hold a game that can be
// continued, and what the end of a puzzle makes of them (the next level, a high-score entry, the
// next adventure room).
//
// The stored owners are the game record's ProgressBlock (slots, in-progress bits, the fresh-progress
// flag) and the current mode in the game class's statics; this module keeps only the result of the
// last finished puzzle, which the tally reads.
#pragma once

#include <cstdint>

namespace GameModes {

// GameMode values. Modes 0 and 1 are the scored games, 2 the adventure, 3 the tutorial.
inline constexpr int32_t CLASSIC = 0;
inline constexpr int32_t CHALLENGE = 1;
inline constexpr int32_t ADVENTURE = 2;
inline constexpr int32_t TUTORIAL = 3;
inline constexpr int32_t SLOT_COUNT = 3;  // slots 0..2 belong to modes 0..2; the tutorial has none

struct Statics {
    int32_t resultLevel = 0;    // the slot's level at the end of the last puzzle
    bool newHighScore = false;  // the last finished game entered a high-score table
};

Statics& statics();
void resetStatics();

// The mode being played.
int32_t gameMode();
void setGameMode(int32_t mode);
bool isTutorialMode();

// Mode 3: false; mode 2: an adventure runs at a location (its phase is not 0); modes 0 and 1: the
// slot's in-progress bit. Any other number: false.
bool isModeInProgress(int32_t mode);
// Starts a game of the mode: the tutorial is switched on for mode 3; the adventure keeps its
// location and unlocks and only returns to phase 0; a scored mode's slot starts afresh. The mode's
// in-progress bit is set and the fresh-progress flag cleared.
void startMode(int32_t mode);
// Clears slot 0..2 (the adventure slot also its whole adventure); other numbers change nothing.
void resetModeSlot(int32_t slot);
// Resets slots 2, 1 and 0 in this order, as a new game does.
void resetAllSlots();

// In the tutorial 0; the adventure slot answers its room; otherwise the slot's level.
int32_t modeLevel(int32_t slot);
// In the tutorial 0; in the adventure the adventure score; otherwise the slot's score.
int32_t modeScore(int32_t slot);
// Adds points to a scored slot (nothing in the adventure or the tutorial); with `record` the new
// slot score is entered into the slot's high-score table and the answer is whether it entered.
bool addModeScore(int32_t slot, int32_t points, bool record);
// A won level: nothing in the tutorial; the adventure finishes its room; a scored slot moves to
// level + 1 and adds the points without a high-score entry. Answers whether a score was entered.
bool advanceMode(int32_t slot, int32_t level, int32_t points);

// The tally of the level that just ended starts: the result level, and for a failed scored game
// whether its total will enter the high scores, noted for the tally before the level end is
// committed (completeLevel and endModeGame run when the player leaves the result, and note the
// same values again).
void noteLevelResult();
// After a won level: the result level, then the slot advances by the level's points.
void completeLevel();
// After a failed level: the result level; a scored game enters its total into the high scores and
// its slot is reset (the game is over). The adventure's room is finished by the caller afterwards.
void endModeGame();

// The scenery set (0..2) of the next level of the current slot: a new variant, never the one
// before, at level 0 and every fifth level; otherwise the slot's variant. 0 in the tutorial.
int32_t levelSceneryVariant();

}  // namespace GameModes
