#include "cpp/defaultpkg/AppNorvikVesk/play/GoalBlock.h"

#include <algorithm>

#include "cpp/defaultpkg/AppNorvikVesk/core/RecordCursor.h"

int32_t GoalBlock::write(ByteArray& buffer, int32_t offset) const {
    RecordWriter out(buffer, offset);
    for (int32_t value : {layoutIndex, enabledBonusItems, goalType, targetColour, goalTarget, coloursGoneMask,
                          goalProgress, colourCount, piecesPerColour})
        out.putInt(value);
    for (int32_t counter : colourCounters)
        out.putInt(counter);
    for (int8_t value :
         {scenerySet, sceneryFrame, sceneryVariant, sceneryExtra, decorationBitsA, decorationBitsB})
        out.putByte(value);
    return out.offset();
}

int32_t GoalBlock::read(const ByteArray& buffer, int32_t offset) {
    RecordReader in(buffer, offset);
    for (int32_t* field : {&layoutIndex, &enabledBonusItems, &goalType, &targetColour, &goalTarget,
                           &coloursGoneMask, &goalProgress, &colourCount, &piecesPerColour})
        *field = in.getInt();
    goalType = clampedIndex(goalType, -1, LAST_GOAL_TYPE, -1);
    colourCount = std::clamp(colourCount, 0, COLOURS);
    for (int32_t& counter : colourCounters)
        counter = in.getInt();
    for (int8_t* field :
         {&scenerySet, &sceneryFrame, &sceneryVariant, &sceneryExtra, &decorationBitsA, &decorationBitsB})
        *field = static_cast<int8_t>(in.getByte());
    return in.offset();
}
