#include "cpp/defaultpkg/AppNorvikVesk/play/PlayTimingBlock.h"

#include "cpp/defaultpkg/AppNorvikVesk/core/RecordCursor.h"

int32_t PlayTimingBlock::write(ByteArray& buffer, int32_t offset) const {
    RecordWriter out(buffer, offset);
    for (int32_t value : {playPhase, savedPlayPhase, lastClockTime, playFrame, timeLeft, timeLimit})
        out.putInt(value);
    return out.offset();
}

int32_t PlayTimingBlock::read(const ByteArray& buffer, int32_t offset) {
    RecordReader in(buffer, offset);
    for (int32_t* field : {&playPhase, &savedPlayPhase, &lastClockTime, &playFrame, &timeLeft, &timeLimit})
        *field = in.getInt();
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
    levelScore = in.getInt();
    carriedScore = in.getInt();
    return in.offset();
}
