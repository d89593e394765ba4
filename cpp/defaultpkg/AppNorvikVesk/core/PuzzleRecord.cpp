#include "cpp/defaultpkg/AppNorvikVesk/core/PuzzleRecord.h"

#include <utility>

namespace {

PuzzleLoadedHook puzzleLoadedHook = nullptr;

}  // namespace

PuzzleRecord& puzzleRecord() {
    static PuzzleRecord record;
    return record;
}

PuzzleLoadedHook setPuzzleLoadedHook(PuzzleLoadedHook hook) {
    return std::exchange(puzzleLoadedHook, hook);
}

int32_t saveBoardState(ByteArray& buffer, int32_t offset) {
    const PuzzleRecord& record = puzzleRecord();
    offset = record.boardState.write(buffer, offset);
    offset = record.board.write(buffer, offset);
    offset = record.goal.write(buffer, offset);
    offset = record.timing.write(buffer, offset);
    return record.levelScore.write(buffer, offset);
}

int32_t loadBoardState(const ByteArray& buffer, int32_t offset) {
    PuzzleRecord& record = puzzleRecord();
    offset = record.boardState.read(buffer, offset);
    offset = record.board.read(buffer, offset);
    offset = record.goal.read(buffer, offset);
    offset = record.timing.read(buffer, offset);
    offset = record.levelScore.read(buffer, offset);
    if (puzzleLoadedHook) puzzleLoadedHook();
    return offset;
}
