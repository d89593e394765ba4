/*
 * Saves and loads the running puzzle as five blocks laid end to end. Each block function returns
 * the offset behind its block, and the next block starts there, so the save chain and the load
 * chain must keep the same order. Both work on one static record, created at the first
 * puzzleRecord call. The hooks sit at opposite ends: the saving hook runs before the first byte is
 * written, the loaded hook after the last block is read.
 */
#include "cpp/defaultpkg/AppNorvikVesk/core/PuzzleRecord.h"

#include <utility>

namespace {

PuzzleLoadedHook puzzleLoadedHook = nullptr;
PuzzleSavingHook puzzleSavingHook = nullptr;

}  // namespace

PuzzleRecord& puzzleRecord() {
    static PuzzleRecord record;
    return record;
}

// Returns the hook it replaces, so a caller can put that one back later; null switches the hook
// off.
PuzzleLoadedHook setPuzzleLoadedHook(PuzzleLoadedHook hook) {
    return std::exchange(puzzleLoadedHook, hook);
}

PuzzleSavingHook setPuzzleSavingHook(PuzzleSavingHook hook) {
    return std::exchange(puzzleSavingHook, hook);
}

int32_t saveBoardBlock(ByteArray& buffer, int32_t offset) {
    return puzzleRecord().board.write(buffer, offset);
}
int32_t loadBoardBlock(const ByteArray& buffer, int32_t offset) {
    return puzzleRecord().board.read(buffer, offset);
}
int32_t saveGoalBlock(ByteArray& buffer, int32_t offset) {
    return puzzleRecord().goal.write(buffer, offset);
}
int32_t loadGoalBlock(const ByteArray& buffer, int32_t offset) {
    return puzzleRecord().goal.read(buffer, offset);
}
int32_t savePlayTimingBlock(ByteArray& buffer, int32_t offset) {
    return puzzleRecord().timing.write(buffer, offset);
}
int32_t loadPlayTimingBlock(const ByteArray& buffer, int32_t offset) {
    return puzzleRecord().timing.read(buffer, offset);
}
int32_t saveLevelScoreBlock(ByteArray& buffer, int32_t offset) {
    return puzzleRecord().levelScore.write(buffer, offset);
}
int32_t loadLevelScoreBlock(const ByteArray& buffer, int32_t offset) {
    return puzzleRecord().levelScore.read(buffer, offset);
}

int32_t saveBoardState(ByteArray& buffer, int32_t offset) {
    offset = puzzleRecord().boardState.write(buffer, offset);
    offset = saveBoardBlock(buffer, offset);
    offset = saveGoalBlock(buffer, offset);
    offset = savePlayTimingBlock(buffer, offset);
    return saveLevelScoreBlock(buffer, offset);
}

int32_t loadBoardState(const ByteArray& buffer, int32_t offset) {
    offset = puzzleRecord().boardState.read(buffer, offset);
    offset = loadBoardBlock(buffer, offset);
    offset = loadGoalBlock(buffer, offset);
    offset = loadPlayTimingBlock(buffer, offset);
    offset = loadLevelScoreBlock(buffer, offset);
    BoardStateBlock& state = puzzleRecord().boardState;
    // Zeroed before the loaded hook runs, so the hook already sees the fresh stamps.
    state.subStateTime = 0;
    state.subStateFrame = 0;
    if (puzzleLoadedHook) puzzleLoadedHook();
    return offset;
}

int32_t writePuzzleRecord(ByteArray& buffer, int32_t offset) {
    // Has to come first: what the hook changes in the live record must be in the bytes written
    // below. Calling saveBoardState directly skips it.
    if (puzzleSavingHook) puzzleSavingHook();
    return saveBoardState(buffer, offset);
}
