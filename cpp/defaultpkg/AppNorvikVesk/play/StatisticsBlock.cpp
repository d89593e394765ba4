#include "cpp/defaultpkg/AppNorvikVesk/play/StatisticsBlock.h"

#include "cpp/defaultpkg/AppNorvikVesk/core/RecordCursor.h"

void StatisticsBlock::resetCounters() {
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
    for (int32_t* field :
         {&experienceMask, &treasureCount, &bonusPointsCount, &clearAllCount, &piecesRemovedCount,
          &lastFailedScenery, &failStreak, &longMoveCount, &newExperienceNotices, &firstExperienceNotice})
        *field = in.getInt();
    return in.offset();
}
