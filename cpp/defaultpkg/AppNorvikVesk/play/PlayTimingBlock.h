// The fourth and fifth blocks of a puzzle record: the play phase and level timer, and the level's
// score with the score carried into it.
#pragma once

#include <cstdint>

#include "runtime/lang/Array.h"

struct PlayTimingBlock {
    static constexpr int32_t SIZE = 24;
    static constexpr int32_t LAST_PLAY_PHASE = 3;  // phases 0..3; the saved phase may be -1 (none)

    int32_t playPhase = 0;
    int32_t savedPlayPhase = 0;
    int32_t lastClockTime = 0;
    int32_t playFrame = 0;
    int32_t timeLeft = 0;
    int32_t timeLimit = 0;

    int32_t write(ByteArray& buffer, int32_t offset) const;
    // Reads the block; a phase that does not exist, a negative clock reading or frame count, or a
    // time outside 0 .. 99:59 is a fault of the record and reads as a value in range.
    int32_t read(const ByteArray& buffer, int32_t offset);
};

struct LevelScoreBlock {
    static constexpr int32_t SIZE = 8;

    int32_t levelScore = 0;
    int32_t carriedScore = 0;

    int32_t write(ByteArray& buffer, int32_t offset) const;
    // Reads the block; a score below 0 or above the most a score reaches is a fault of the record.
    int32_t read(const ByteArray& buffer, int32_t offset);
};
