/*
 * Saves and restores the timing and score blocks as consecutive values in a byte buffer. Each
 * write and its read go through the fields in the same order and return the offset behind the last
 * one, where the next block can follow. Reading passes a permitted range for every value.
 */
#include "cpp/defaultpkg/AppNorvikVesk/play/PlayTimingBlock.h"

#include "cpp/defaultpkg/AppNorvikVesk/core/RecordCursor.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/StoredLimits.h"

int32_t PlayTimingBlock::write(ByteArray& buffer, int32_t offset) const {
    RecordWriter out(buffer, offset);
    // This order is the stored layout; a change here must be made in read as well.
    for (int32_t value : {playPhase, savedPlayPhase, lastClockTime, playFrame, timeLeft, timeLimit})
        out.putInt(value);
    return out.offset();
}

int32_t PlayTimingBlock::read(const ByteArray& buffer, int32_t offset) {
    RecordReader in(buffer, offset);
    playPhase = in.getIndex(0, LAST_PLAY_PHASE, 0);
    // Unlike playPhase, the saved phase may also be -1.
    savedPlayPhase = in.getIndex(-1, LAST_PLAY_PHASE, -1);
    lastClockTime = in.getInt(0, StoredLimits::MAX_CLOCK);
    playFrame = in.getInt(0, StoredLimits::MAX_CLOCK);
    timeLeft = in.getInt(0, StoredLimits::MAX_LEVEL_TIME_MS);
    timeLimit = in.getInt(0, StoredLimits::MAX_LEVEL_TIME_MS);
    return in.offset();
}

int32_t LevelScoreBlock::write(ByteArray& buffer, int32_t offset) const {
    RecordWriter out(buffer, offset);
    out.putInt(levelScore);
    out.putInt(carriedScore);
    return out.offset();
}

int32_t LevelScoreBlock::read(const ByteArray& buffer, int32_t offset) {
    RecordReader in(buffer, offset);
    levelScore = in.getInt(0, StoredLimits::MAX_SCORE);
    carriedScore = in.getInt(0, StoredLimits::MAX_SCORE);
    return in.offset();
}
