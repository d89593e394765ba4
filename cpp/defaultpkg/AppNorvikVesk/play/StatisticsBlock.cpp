/*
 * Keeps the player's experience counters and moves them to and from the game record as ten
 * consecutive integers, 40 bytes in all. No field is tagged, so write and read must handle the
 * fields in the same order. Both return the offset just after the block, where a caller can go on.
 */
#include "cpp/defaultpkg/AppNorvikVesk/play/StatisticsBlock.h"

#include "cpp/defaultpkg/AppNorvikVesk/core/RecordCursor.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/StoredLimits.h"

void StatisticsBlock::resetCounters() {
    // Saved before the whole struct is overwritten with its defaults, which would set it back to
    // -1.
    const int32_t keptScenery = lastFailedScenery;
    *this = StatisticsBlock{};
    lastFailedScenery = keptScenery;
}

int32_t StatisticsBlock::write(ByteArray& buffer, int32_t offset) const {
    RecordWriter out(buffer, offset);
    for (int32_t value :
         {experienceMask, treasureCount, bonusPointsCount, clearAllCount, piecesRemovedCount,
          lastFailedScenery, failStreak, longMoveCount, newExperienceNotices, firstExperienceNotice})
        out.putInt(value);
    return out.offset();
}

int32_t StatisticsBlock::read(const ByteArray& buffer, int32_t offset) {
    RecordReader in(buffer, offset);
    // Twelve experiences give the mask 4095, bits 0 to 11.
    constexpr uint32_t experiences = (1u << EXPERIENCES) - 1;
    experienceMask = in.getIntMask(experiences);
    for (int32_t* counter : {&treasureCount, &bonusPointsCount, &clearAllCount, &piecesRemovedCount})
        *counter = in.getInt(0, StoredLimits::MAX_GAME_COUNT);
    lastFailedScenery = in.getInt(-1, SCENERY_SETS - 1);
    failStreak = in.getInt(0, StoredLimits::MAX_GAME_COUNT);
    longMoveCount = in.getInt(0, StoredLimits::MAX_GAME_COUNT);
    newExperienceNotices = in.getIntMask(experiences);
    firstExperienceNotice = in.getIntMask(experiences);
    return in.offset();
}
