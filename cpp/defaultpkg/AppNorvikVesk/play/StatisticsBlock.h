// The last block of the game record: the experience counters, masks and notices.
#pragma once

#include <cstdint>

#include "runtime/lang/Array.h"

struct StatisticsBlock {
    static constexpr int32_t SIZE = 40;
    static constexpr int32_t EXPERIENCES = 12;  // bits of the experience masks
    static constexpr int32_t SCENERY_SETS = 3;  // the last failed scenery set is one of them, or -1

    int32_t experienceMask = 0;
    int32_t treasureCount = 0;
    int32_t bonusPointsCount = 0;
    int32_t clearAllCount = 0;
    int32_t piecesRemovedCount = 0;
    int32_t lastFailedScenery = -1;  // -1: no adventure level failed yet
    int32_t failStreak = 0;
    int32_t longMoveCount = 0;
    int32_t newExperienceNotices = 0;
    int32_t firstExperienceNotice = 0;

    // Zeroes the counters of a new game; lastFailedScenery keeps its value.
    void resetCounters();

    int32_t write(ByteArray& buffer, int32_t offset) const;
    // Reads the block; a negative counter, a scenery set that does not exist or a bit of an
    // experience that does not exist is a fault of the record and reads as a value in range.
    int32_t read(const ByteArray& buffer, int32_t offset);
};
