/*
 * Passes one flag through a record cursor in either direction; both methods return the cursor's
 * offset afterwards, so calls for consecutive blocks can be chained.
 */
#include "cpp/defaultpkg/AppNorvikVesk/play/CheatFlagBlock.h"

#include "cpp/defaultpkg/AppNorvikVesk/core/RecordCursor.h"

int32_t CheatFlagBlock::write(ByteArray& buffer, int32_t offset) const {
    RecordWriter out(buffer, offset);
    out.putBool(cheatUsed);
    return out.offset();
}

int32_t CheatFlagBlock::read(const ByteArray& buffer, int32_t offset) {
    RecordReader in(buffer, offset);
    cheatUsed = in.getBool();
    return in.offset();
}
