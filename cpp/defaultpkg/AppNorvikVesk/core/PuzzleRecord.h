// The puzzle record of a game mode (store keys "sf", "af" and "rf", 603 bytes): the running
// puzzle's board state, board, goal, timing and level score, in their stored order.
#pragma once

#include <cstdint>

#include "cpp/defaultpkg/AppNorvikVesk/play/BoardBlock.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/BoardStateBlock.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/GoalBlock.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/PlayTimingBlock.h"
#include "runtime/lang/Array.h"

struct PuzzleRecord {
    static constexpr int32_t SIZE = BoardStateBlock::SIZE + BoardBlock::SIZE + GoalBlock::SIZE +
                                    PlayTimingBlock::SIZE + LevelScoreBlock::SIZE;

    BoardStateBlock boardState;
    BoardBlock board;
    GoalBlock goal;
    PlayTimingBlock timing;
    LevelScoreBlock levelScore;
};

// The game's live puzzle state: the puzzle rules work on these blocks directly.
PuzzleRecord& puzzleRecord();

// Each block of the live record written at, or read from, an offset; each answers the offset
// behind its block.
int32_t saveBoardBlock(ByteArray& buffer, int32_t offset);
int32_t loadBoardBlock(const ByteArray& buffer, int32_t offset);
int32_t saveGoalBlock(ByteArray& buffer, int32_t offset);
int32_t loadGoalBlock(const ByteArray& buffer, int32_t offset);
int32_t savePlayTimingBlock(ByteArray& buffer, int32_t offset);
int32_t loadPlayTimingBlock(const ByteArray& buffer, int32_t offset);
int32_t saveLevelScoreBlock(ByteArray& buffer, int32_t offset);
int32_t loadLevelScoreBlock(const ByteArray& buffer, int32_t offset);

// The five blocks in order; answers the offset behind them.
int32_t saveBoardState(ByteArray& buffer, int32_t offset);
// Reads the five blocks in order and runs the after-load hook (the screen flow's set-up marker is
// reset there so that the next once-per-entry hook sets up again). The sub-state's entry stamps
// are taken as 0: the play clock and the play frame start again when the level is played on.
int32_t loadBoardState(const ByteArray& buffer, int32_t offset);

// Called after a puzzle record was read; none until the screen flow installs one.
using PuzzleLoadedHook = void (*)();
PuzzleLoadedHook setPuzzleLoadedHook(PuzzleLoadedHook hook);
// Called before the puzzle record is written to its store; none until the level lifecycle
// installs one (it brings a moving figure or a running removal to its end, so that no record
// holds a step half done).
using PuzzleSavingHook = void (*)();
PuzzleSavingHook setPuzzleSavingHook(PuzzleSavingHook hook);

// The record of a game mode's puzzle store: the saving hook, then the five blocks.
int32_t writePuzzleRecord(ByteArray& buffer, int32_t offset);
inline int32_t readPuzzleRecord(const ByteArray& buffer, int32_t offset) {
    return loadBoardState(buffer, offset);
}
