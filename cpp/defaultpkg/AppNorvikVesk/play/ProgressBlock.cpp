#include "cpp/defaultpkg/AppNorvikVesk/play/ProgressBlock.h"

#include "cpp/defaultpkg/AppNorvikVesk/core/RecordCursor.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/LocationUnlocksBlock.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/FixedMath.h"

void ProgressBlock::resetModeSlot(int32_t m, LocationUnlocksBlock& unlocks) {
    if (m < 0 || m >= SLOT_COUNT) return;
    modesInProgress &= ~(1 << m);
    modeScores[m] = 0;
    modeLevels[m] = 0;
    modeSceneryVariants[m] = static_cast<int8_t>(randomBelow(SCENERY_VARIANTS));
    if (m != ADVENTURE_SLOT) return;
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

uint8_t readableKeyGemCell(int32_t storedByte) {
    const auto cell = static_cast<uint8_t>(storedByte);
    const bool known = cell <= ProgressBlock::GEM_KINDS || cell == ProgressBlock::BLOCKED_CELL;
    return known ? cell : ProgressBlock::EMPTY_CELL;
}

// Only the low 8 bits (the chosen index among the empty cells) are ever used.
int32_t readableOpenSlotPick(int32_t stored) {
    return (stored & 0xFF) < ProgressBlock::KEY_GEM_CELLS ? stored : 0;
}

}  // namespace

int32_t ProgressBlock::read(const ByteArray& buffer, int32_t offset) {
    RecordReader in(buffer, offset);
    freshProgress = in.getBool();
    modesInProgress = in.getInt();
    for (int32_t m = 0; m < SLOT_COUNT; ++m) {
        modeScores[m] = in.getInt();
        modeLevels[m] = in.getInt();
        modeSceneryVariants[m] = static_cast<int8_t>(clampedIndex(in.getByte(), 0, SCENERY_VARIANTS - 1, 0));
    }
    newAdventure = in.getBool();
    currentLocation = clampedIndex(in.getInt(), 0, LocationUnlocksBlock::LOCATION_COUNT - 1, 0);
    const int32_t rooms = KeyGemSizes::cellsOfLocation(currentLocation);
    currentRoom = clampedIndex(in.getInt(), 0, rooms, 0);
    adventureCompletedOnce = in.getBool();
    adventurePhase = clampedIndex(in.getInt(), 0, ADVENTURE_PHASES - 1, 0);
    pendingEventKind = clampedIndex(in.getInt(), -1, EVENT_KINDS - 1, -1);
    offerGoalTypeA = clampedIndex(in.getInt(), 0, GOAL_TYPES - 1, 0);
    offerGoalTypeB = clampedIndex(in.getInt(), 0, GOAL_TYPES - 1, 0);
    offerGemKindA = clampedIndex(in.getInt(), 1, GEM_KINDS, 1);
    offerGemKindB = clampedIndex(in.getInt(), 1, GEM_KINDS, 1);
    heroOnLeft = in.getBool();
    for (uint8_t& cell : keyGemBoard)
        cell = readableKeyGemCell(in.getByte());
    openSlotPick = readableOpenSlotPick(in.getInt());
    in.getInt();  // the stored cell count; the location decides it
    keyGemCellCount = rooms;
    adventureTreasure = in.getInt();
    return in.offset();
}
