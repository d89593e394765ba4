/*
 * Saves the running board to a byte record and restores it, field by field in one fixed sequence.
 * write and read mirror each other, and nothing in the sequence names a field, so one that is
 * added, dropped or moved has to change in both and in SIZE. write stores values as they stand,
 * while read holds numbers to a range and replaces what falls outside, so the checking sits on the
 * reading side. Arrays go out in full, used or not, which keeps the block at one length. Both
 * return the offset just after the block.
 */
#include "cpp/defaultpkg/AppNorvikVesk/play/BoardStateBlock.h"

#include "cpp/defaultpkg/AppNorvikVesk/core/RecordCursor.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/StoredLimits.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/CellCodes.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/RemovalAnimation.h"

namespace {

// One set bit for each of the 36 cells, bits 0 to 35. The shifted one has to be 64 bits wide,
// because a shift by 36 is undefined for a 32-bit int.
constexpr uint64_t kBoardCells = (uint64_t{1} << BoardStateBlock::CELL_COUNT) - 1;
// Serves for rows as well as columns, since the 36 cells form a 6 by 6 board with x and y from 0
// to 5.
constexpr int32_t kLastColumn = 5;

// A cell code: 0..19; any other is a fault and reads as no cell.
int8_t storedCellCode(RecordReader& in) {
    return static_cast<int8_t>(in.getByteIndex(CellCode::NONE, CellCode::LAST_CODE, CellCode::NONE));
}

// A cell index, or -1 for none.
int8_t storedCellIndex(RecordReader& in) {
    return static_cast<int8_t>(in.getByteIndex(-1, BoardStateBlock::CELL_COUNT - 1, -1));
}

// The figure faces one direction (a MoveDirection bit), or none on a board not set up yet.
bool isFacing(int32_t facing) {
    // The directions are single bits, so a combined value such as 3 or 5 is refused although it
    // lies between 0 and 8.
    return facing == 0 || facing == 1 || facing == 2 || facing == 4 || facing == 8;
}

}  // namespace

// An int takes four bytes, a mask eight, a byte or bool one, and together they come to SIZE. The
// refill slots, for example, take 18 * (1 + 4) = 90 of the 469 bytes.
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
    // Code and cell alternate here, one pair per chain position, so read has to take them in pairs
    // too and not one array after the other.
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
    // All 18 slots are written whatever pendingRefillCount says, so that the fields after them
    // keep their offsets.
    for (int32_t i = 0; i < REFILL_SLOTS; ++i) {
        out.putByte(pendingRefillCells[i]);
        out.putInt(pendingRefillDue[i]);
    }
    out.putInt(playableCells);
    out.putInt(jokerThreshold);
    return out.offset();
}

int32_t BoardStateBlock::read(const ByteArray& buffer, int32_t offset) {
    using StoredLimits::MAX_LEVEL_COUNT;
    RecordReader in(buffer, offset);
    removedTotal = in.getInt(0, MAX_LEVEL_COUNT);
    bonusMask = in.getMask(kBoardCells);
    for (uint64_t& mask : bonusKindMask)
        mask = in.getMask(kBoardCells);
    // -1 stands for no clear in progress, the value resetBonusClear sets. 0 would not do as a
    // fallback, because it is an item kind of its own.
    removalKind = in.getIndex(-1, BONUS_KINDS - 1, -1);
    removalCount = in.getInt(0, CELL_COUNT);
    removalMask = in.getMask(kBoardCells);
    for (int32_t& count : clearedPerColour)
        count = in.getInt(0, CELL_COUNT);
    for (int8_t& cell : boardBeforeClear)
        cell = storedCellCode(in);
    maxTreasures = in.getInt(0, MOST_TREASURES);
    lastTreasureMove = in.getInt(-1, MAX_LEVEL_COUNT);
    boardSubState = in.getIndex(0, LAST_SUB_STATE, 0);
    subStateTime = in.getInt(0, StoredLimits::MAX_CLOCK);
    subStateFrame = in.getInt(0, StoredLimits::MAX_CLOCK);
    levelOver = in.getBool();
    levelWon = in.getBool();
    // The range reaches below zero as well, so points that were taken away survive a save.
    lastPoints = in.getInt(-StoredLimits::MAX_SCORE, StoredLimits::MAX_SCORE);
    lastAllOfColour = in.getBool();
    for (int32_t i = 0; i < CELL_COUNT; ++i) {
        chainCodes[i] = storedCellCode(in);
        chainCells[i] = storedCellIndex(in);
    }
    for (int8_t& index : chainIndexOfCell)
        index = storedCellIndex(in);
    chainMask = in.getMask(kBoardCells);
    // The length may equal CELL_COUNT, one more than the last valid index, because it counts
    // positions: a full chain of 36 ends at index 35.
    chainLength = in.getIndex(0, CELL_COUNT, 0);
    chainColour = static_cast<int8_t>(in.getByteIndex(-1, COLOURS, -1));
    chainColourCount = in.getInt(0, CELL_COUNT);
    chainHasRelic = in.getBool();
    chainJokerCount = in.getInt(0, CELL_COUNT);
    poppedCount = in.getIndex(0, CELL_COUNT, 0);
    removingLength = in.getIndex(0, CELL_COUNT, 0);
    poppedMask = in.getMask(kBoardCells);
    popStep = in.getInt(0, RemovalTiming::LONGEST_POP_STEP);
    landingEndsChain = in.getBool();
    scoredRemovals = in.getInt(0, MAX_LEVEL_COUNT);
    cursorX = in.getIndex(0, kLastColumn, 0);
    cursorY = in.getIndex(0, kLastColumn, 0);
    cursorCell = in.getIndex(0, CELL_COUNT - 1, 0);
    for (auto& cell : landingCells) {
        cell[0] = in.getIndex(-1, kLastColumn, -1);
        cell[1] = in.getIndex(-1, kLastColumn, -1);
    }
    landingMask = in.getMask(kBoardCells);
    previousCell = in.getIndex(-1, CELL_COUNT - 1, -1);
    // The offset is kept before the value is read, so that a fault is reported at the place of the
    // value and not after it.
    const int32_t facingAt = in.offset();
    // Read without a range because the allowed values have gaps: a check for 0..8 would let 3 or 6
    // through. isFacing tests the exact set, and a bad value becomes 0, no facing.
    figureFacing = in.getAnyInt();
    if (!isFacing(figureFacing)) {
        RecordReader::noteFault(facingAt, figureFacing);
        figureFacing = 0;
    }
    moveCount = in.getInt(0, MAX_LEVEL_COUNT);
    chainScored = in.getBool();
    // Bounded by the number of slots, as the count tells how far the two refill arrays below are
    // in use. A count out of range drops to 0, which leaves no refill pending.
    pendingRefillCount = in.getIndex(0, REFILL_SLOTS, 0);
    for (int32_t i = 0; i < REFILL_SLOTS; ++i) {
        pendingRefillCells[i] = storedCellIndex(in);
        pendingRefillDue[i] = in.getInt(0, MAX_LEVEL_COUNT);
    }
    playableCells = in.getInt(0, CELL_COUNT);
    jokerThreshold = in.getInt(0, CELL_COUNT);
    return in.offset();
}
