// The fourth and fifth blocks of a puzzle record: the play phase and level timer, and the level's
// score with the score carried into it.
#pragma once

#include <cstdint>

#include "runtime/lang/Array.h"

struct PlayTimingBlock {
    static constexpr int32_t SIZE = 24;

    int32_t playPhase = 0;
    int32_t savedPlayPhase = 0;
    int32_t lastClockTime = 0;
    int32_t playFrame = 0;
    int32_t timeLeft = 0;
    int32_t timeLimit = 0;

    int32_t write(ByteArray& buffer, int32_t offset) const;
    int32_t read(const ByteArray& buffer, int32_t offset);
};

struct LevelScoreBlock {
    static constexpr int32_t SIZE = 8;

    int32_t levelScore = 0;
    int32_t carriedScore = 0;

    int32_t write(ByteArray& buffer, int32_t offset) const;
    int32_t read(const ByteArray& buffer, int32_t offset);
};
