#include "cpp/defaultpkg/AppNorvikVesk/play/BoardStateBlock.h"

#include "cpp/defaultpkg/AppNorvikVesk/core/RecordCursor.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/CellCodes.h"

namespace {

constexpr uint64_t kBoardCells = (uint64_t{1} << BoardStateBlock::CELL_COUNT) - 1;
constexpr int32_t kLastColumn = 5;

// A cell mask read from a save holds board cells only.
uint64_t cellMask(RecordReader& in) {
    return in.getMask() & kBoardCells;
}

}  // namespace

int32_t BoardStateBlock::write(ByteArray& buffer, int32_t offset) const {
    RecordWriter out(buffer, offset);
    out.putInt(removedTotal);
    out.putMask(bonusMask);
    for (uint64_t mask : bonusKindMask)
        out.putMask(mask);
    out.putInt(removalKind);
    out.putInt(removalCount);
    out.putMask(removalMask);
    for (int32_t count : clearedPerColour)
        out.putInt(count);
    for (int8_t cell : boardBeforeClear)
        out.putByte(cell);
    out.putInt(maxTreasures);
    out.putInt(lastTreasureMove);
    out.putInt(boardSubState);
    out.putInt(subStateTime);
    out.putInt(subStateFrame);
    out.putBool(levelOver);
    out.putBool(levelWon);
    out.putInt(lastPoints);
    out.putBool(lastAllOfColour);
    for (int32_t i = 0; i < CELL_COUNT; ++i) {
        out.putByte(chainCodes[i]);
        out.putByte(chainCells[i]);
    }
    for (int8_t index : chainIndexOfCell)
        out.putByte(index);
    out.putMask(chainMask);
    out.putInt(chainLength);
    out.putByte(chainColour);
    out.putInt(chainColourCount);
    out.putBool(chainHasRelic);
    out.putInt(chainJokerCount);
    out.putInt(poppedCount);
    out.putInt(removingLength);
    out.putMask(poppedMask);
    out.putInt(popStep);
    out.putBool(landingEndsChain);
    out.putInt(scoredRemovals);
    out.putInt(cursorX);
    out.putInt(cursorY);
    out.putInt(cursorCell);
    for (const auto& cell : landingCells) {
        out.putInt(cell[0]);
        out.putInt(cell[1]);
    }
    out.putMask(landingMask);
    out.putInt(previousCell);
    out.putInt(figureFacing);
    out.putInt(moveCount);
    out.putBool(chainScored);
    out.putInt(pendingRefillCount);
    for (int32_t i = 0; i < REFILL_SLOTS; ++i) {
        out.putByte(pendingRefillCells[i]);
        out.putInt(pendingRefillDue[i]);
    }
    out.putInt(playableCells);
    out.putInt(jokerThreshold);
    return out.offset();
}

int32_t BoardStateBlock::read(const ByteArray& buffer, int32_t offset) {
    RecordReader in(buffer, offset);
    removedTotal = in.getInt();
    bonusMask = cellMask(in);
    for (uint64_t& mask : bonusKindMask)
        mask = cellMask(in);
    removalKind = in.getInt();
    removalCount = in.getInt();
    removalMask = cellMask(in);
    for (int32_t& count : clearedPerColour)
        count = in.getInt();
    for (int8_t& cell : boardBeforeClear)
        cell = validCellCode(in.getByte());
    maxTreasures = in.getInt();
    lastTreasureMove = in.getInt();
    boardSubState = in.getInt();
    subStateTime = in.getInt();
    subStateFrame = in.getInt();
    levelOver = in.getBool();
    levelWon = in.getBool();
    lastPoints = in.getInt();
    lastAllOfColour = in.getBool();
    for (int32_t i = 0; i < CELL_COUNT; ++i) {
        chainCodes[i] = validCellCode(in.getByte());
        chainCells[i] = static_cast<int8_t>(clampedIndex(in.getByte(), -1, CELL_COUNT - 1, -1));
    }
    for (int8_t& index : chainIndexOfCell)
        index = static_cast<int8_t>(clampedIndex(in.getByte(), -1, CELL_COUNT - 1, -1));
    chainMask = cellMask(in);
    chainLength = clampedIndex(in.getInt(), 0, CELL_COUNT, 0);
    chainColour = static_cast<int8_t>(in.getByte());
    chainColourCount = in.getInt();
    chainHasRelic = in.getBool();
    chainJokerCount = in.getInt();
    poppedCount = clampedIndex(in.getInt(), 0, CELL_COUNT, 0);
    removingLength = clampedIndex(in.getInt(), 0, CELL_COUNT, 0);
    poppedMask = cellMask(in);
    popStep = in.getInt();
    landingEndsChain = in.getBool();
    scoredRemovals = in.getInt();
    cursorX = clampedIndex(in.getInt(), 0, kLastColumn, 0);
    cursorY = clampedIndex(in.getInt(), 0, kLastColumn, 0);
    cursorCell = clampedIndex(in.getInt(), 0, CELL_COUNT - 1, 0);
    for (auto& cell : landingCells) {
        cell[0] = clampedIndex(in.getInt(), -1, kLastColumn, -1);
        cell[1] = clampedIndex(in.getInt(), -1, kLastColumn, -1);
    }
    landingMask = cellMask(in);
    previousCell = clampedIndex(in.getInt(), -1, CELL_COUNT - 1, -1);
    figureFacing = in.getInt();
    moveCount = in.getInt();
    chainScored = in.getBool();
    pendingRefillCount = clampedIndex(in.getInt(), 0, REFILL_SLOTS, 0);
    for (int32_t i = 0; i < REFILL_SLOTS; ++i) {
        pendingRefillCells[i] = static_cast<int8_t>(clampedIndex(in.getByte(), -1, CELL_COUNT - 1, -1));
        pendingRefillDue[i] = in.getInt();
    }
    playableCells = in.getInt();
    jokerThreshold = in.getInt();
    return in.offset();
}
