/*
 * Stores and restores the player's progress as a fixed run of bytes, and resets single game slots.
 * Writing and reading walk the same fields in the same order through a cursor, so a field added,
 * moved or resized on one side needs the same change on the other. Reading also repairs: a value
 * out of range is replaced so that later lookups by location, room or gem kind stay inside their
 * tables.
 */
#include "cpp/defaultpkg/AppNorvikVesk/play/ProgressBlock.h"

#include "cpp/defaultpkg/AppNorvikVesk/core/RecordCursor.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/StoredLimits.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/LocationUnlocksBlock.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/FixedMath.h"

void ProgressBlock::resetModeSlot(int32_t m, LocationUnlocksBlock& unlocks) {
    if (m < 0 || m >= SLOT_COUNT) return;
    // Clears only this slot's bit: with all three slots in progress (binary 111), resetting slot 1
    // leaves 101.
    modesInProgress &= ~(1 << m);
    modeScores[m] = 0;
    modeLevels[m] = 0;
    modeSceneryVariants[m] = static_cast<int8_t>(randomBelow(SCENERY_VARIANTS));
    // The scored slots are finished here. What follows belongs to the adventure alone, and leaves
    // the offered gem kinds, the key gem board and the treasure as they were.
    if (m != ADVENTURE_SLOT) return;
    // The mask has to be emptied before location 0 is unlocked below; the other way round no
    // location would stay open.
    unlocks.mask = 0;
    adventureCompletedOnce = false;
    newAdventure = true;
    currentLocation = 0;
    currentRoom = 0;
    adventurePhase = 0;
    pendingEventKind = -1;
    unlocks.unlockLocation(0);
    offerGoalTypeA = 0;
    offerGoalTypeB = 0;
    firstCompletion = false;
}

// The bytes add up to SIZE: 5 for the flag and the mask, 27 for three slots of 9, 35 from
// newAdventure to heroOnLeft, 25 board cells and 12 for the last three integers, 104 in all.
// Returns the offset just past them.
int32_t ProgressBlock::write(ByteArray& buffer, int32_t offset) const {
    RecordWriter out(buffer, offset);
    out.putBool(freshProgress);
    out.putInt(modesInProgress);
    for (int32_t m = 0; m < SLOT_COUNT; ++m) {
        out.putInt(modeScores[m]);
        out.putInt(modeLevels[m]);
        out.putByte(modeSceneryVariants[m]);
    }
    out.putBool(newAdventure);
    out.putInt(currentLocation);
    out.putInt(currentRoom);
    out.putBool(adventureCompletedOnce);
    out.putInt(adventurePhase);
    out.putInt(pendingEventKind);
    out.putInt(offerGoalTypeA);
    out.putInt(offerGoalTypeB);
    out.putInt(offerGemKindA);
    out.putInt(offerGemKindB);
    out.putBool(heroOnLeft);
    for (uint8_t cell : keyGemBoard)
        out.putByte(cell);
    out.putInt(openSlotPick);
    out.putInt(keyGemCellCount);
    out.putInt(adventureTreasure);
    return out.offset();
}

namespace {

bool knownKeyGemCell(uint8_t cell) {
    return cell <= ProgressBlock::GEM_KINDS || cell == ProgressBlock::BLOCKED_CELL ||
           cell == ProgressBlock::EMPTY_CELL;
}

// The last choice of an open slot: bits 0..7 the index chosen among the empty cells (below their
// count), bits 8..15 that count (at most the board's cells), bits 16 and up a roll below twice the
// count. Only bits 0..7 are ever used; a pick the game cannot have made reads as 0.
bool possibleOpenSlotPick(int32_t stored) {
    // Example: index 3 of 10 empty cells with roll 13 is stored as 3 + 10 * 256 + 13 * 65536 =
    // 854531, and passes since 3 < 10 and 13 < 20.
    const int32_t index = stored & 0xFF;
    const int32_t count = stored >> 8 & 0xFF;
    // The shift keeps the sign, so a negative stored value gives a negative roll and is refused
    // below.
    const int32_t roll = stored >> 16;
    if (stored == 0) return true;
    return count >= 1 && count <= ProgressBlock::KEY_GEM_CELLS && index < count && roll >= 0 &&
           roll < 2 * count;
}

// Accepts a count that belongs to some location, not necessarily the current one.
bool possibleKeyGemCellCount(int32_t count) {
    for (int32_t cells : KeyGemSizes::CELLS_PER_LOCATION)
        if (count == cells) return true;
    return false;
}

}  // namespace

int32_t ProgressBlock::read(const ByteArray& buffer, int32_t offset) {
    RecordReader in(buffer, offset);
    freshProgress = in.getBool();
    // The mask is binary 111, one bit for each slot.
    modesInProgress = in.getIntMask((1u << SLOT_COUNT) - 1);
    for (int32_t m = 0; m < SLOT_COUNT; ++m) {
        modeScores[m] = in.getInt(0, StoredLimits::MAX_SCORE);
        modeLevels[m] = in.getInt(0, StoredLimits::MAX_LEVEL);
        modeSceneryVariants[m] = static_cast<int8_t>(in.getByteIndex(0, SCENERY_VARIANTS - 1, 0));
    }
    newAdventure = in.getBool();
    currentLocation = in.getIndex(0, LocationUnlocksBlock::LOCATION_COUNT - 1, 0);
    // Needs the location already read and brought into range, as it indexes the cell counts; the
    // room's limit just below and the board's cell count at the end both come from it.
    const int32_t rooms = KeyGemSizes::cellsOfLocation(currentLocation);
    // The upper bound is the cell count itself, so a room number one past the last cell index is
    // accepted as well.
    currentRoom = in.getIndex(0, rooms, 0);
    adventureCompletedOnce = in.getBool();
    adventurePhase = in.getIndex(0, ADVENTURE_PHASES - 1, 0);
    pendingEventKind = in.getIndex(-1, EVENT_KINDS - 1, -1);
    offerGoalTypeA = in.getIndex(0, GOAL_TYPES - 1, 0);
    offerGoalTypeB = in.getIndex(0, GOAL_TYPES - 1, 0);
    offerGemKindA = in.getIndex(1, GEM_KINDS, 1);
    offerGemKindB = in.getIndex(1, GEM_KINDS, 1);
    heroOnLeft = in.getBool();
    for (uint8_t& cell : keyGemBoard) {
        // Noted before the read moves the cursor on, so that the fault names the cell's own
        // position.
        const int32_t at = in.offset();
        cell = static_cast<uint8_t>(in.getAnyByte());
        if (!knownKeyGemCell(cell)) {
            RecordReader::noteFault(at, cell);
            cell = EMPTY_CELL;
        }
    }
    const int32_t pickAt = in.offset();
    openSlotPick = in.getAnyInt();
    if (!possibleOpenSlotPick(openSlotPick)) {
        RecordReader::noteFault(pickAt, openSlotPick);
        openSlotPick = 0;
    }
    // The stored cell count is that of the board's location when it was emptied; the board is
    // read with the count of the current location.
    const int32_t countAt = in.offset();
    // Read even though its value is not kept: the cursor has to pass it to reach the treasure, and
    // an impossible count is still reported.
    const int32_t storedCount = in.getAnyInt();
    if (!possibleKeyGemCellCount(storedCount)) RecordReader::noteFault(countAt, storedCount);
    keyGemCellCount = rooms;
    adventureTreasure = in.getInt(0, StoredLimits::MAX_TREASURE);
    return in.offset();
}
