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
// reset there so that the next once-per-entry hook sets up again).
int32_t loadBoardState(const ByteArray& buffer, int32_t offset);

// Called after a puzzle record was read; none until the screen flow installs one.
using PuzzleLoadedHook = void (*)();
PuzzleLoadedHook setPuzzleLoadedHook(PuzzleLoadedHook hook);

inline int32_t writePuzzleRecord(ByteArray& buffer, int32_t offset) {
    return saveBoardState(buffer, offset);
}
inline int32_t readPuzzleRecord(const ByteArray& buffer, int32_t offset) {
    return loadBoardState(buffer, offset);
}
