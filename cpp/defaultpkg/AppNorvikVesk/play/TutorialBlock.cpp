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
    seenGoalHelp = in.getInt();
    seenHintScreens = in.getInt();
    adventureHintsOn = in.getBool();
    seenAdventureHints = in.getInt();
    return in.offset();
}
