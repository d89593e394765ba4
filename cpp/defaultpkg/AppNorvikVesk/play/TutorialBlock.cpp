/*
 * Stores the player's tutorial progress as three integers and one flag, 13 bytes, written and read
 * in the same fixed order.
 */
#include "cpp/defaultpkg/AppNorvikVesk/play/TutorialBlock.h"

#include "cpp/defaultpkg/AppNorvikVesk/core/RecordCursor.h"

int32_t TutorialBlock::write(ByteArray& buffer, int32_t offset) const {
    RecordWriter out(buffer, offset);
    out.putInt(seenGoalHelp);
    out.putInt(seenHintScreens);
    out.putBool(adventureHintsOn);
    out.putInt(seenAdventureHints);
    return out.offset();
}

int32_t TutorialBlock::read(const ByteArray& buffer, int32_t offset) {
    RecordReader in(buffer, offset);
    // One bit per existing entry: 255 for the eight goal types, 8191 for the hint screens, 15 for
    // the adventure hints.
    seenGoalHelp = in.getIntMask((1u << GOAL_TYPES) - 1);
    seenHintScreens = in.getIntMask((1u << HINT_SCREENS) - 1);
    adventureHintsOn = in.getBool();
    seenAdventureHints = in.getIntMask((1u << ADVENTURE_HINTS) - 1);
    return in.offset();
}
