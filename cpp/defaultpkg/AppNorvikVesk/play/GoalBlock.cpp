/*
 * Saves and restores the goal block of a puzzle record as a fixed run of integers followed by
 * single bytes. write stores the fields as they are, while read limits each one to its range. Both
 * must go through the fields in the same order, because nothing in the data names them.
 */
#include "cpp/defaultpkg/AppNorvikVesk/play/GoalBlock.h"

#include "cpp/defaultpkg/AppNorvikVesk/core/RecordCursor.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/StoredLimits.h"

namespace {

constexpr int32_t kBonusItemKinds = 5;
constexpr int32_t kSceneryNibble = 15;
constexpr int32_t kDecorationBits = 63;

}  // namespace

// Nine integers, four counters and six bytes make 36 + 16 + 6 = 58 bytes, the block's SIZE; a
// field added here must change SIZE and read as well.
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
    layoutIndex = in.getIndex(-1, MAX_LAYOUTS - 1, -1);
    // Five kinds give the mask 31, so higher bits in the record are dropped.
    enabledBonusItems = in.getIntMask((1u << kBonusItemKinds) - 1);
    goalType = in.getIndex(-1, LAST_GOAL_TYPE, -1);
    // Colours count from 1 to 4, which leaves 0 free to mean no colour.
    targetColour = in.getIndex(0, COLOURS, 0);
    goalTarget = in.getInt(0, MAX_TARGET);
    // Bits 1..4: colours 1..4 gone from the board.
    coloursGoneMask = in.getIntMask(((1u << COLOURS) - 1) << 1);
    // A relic goal counts down from its target as relics leave the board.
    goalProgress = in.getInt(-BOARD_CELLS, StoredLimits::MAX_LEVEL_COUNT);
    colourCount = in.getInt(0, COLOURS);
    piecesPerColour = in.getInt(0, MAX_TARGET);
    for (int32_t& counter : colourCounters)
        counter = in.getInt(0, StoredLimits::MAX_LEVEL_COUNT);
    scenerySet = static_cast<int8_t>(in.getByteIndex(0, SCENERY_SETS - 1, 0));
    for (int8_t* nibble : {&sceneryFrame, &sceneryVariant, &sceneryExtra})
        *nibble = static_cast<int8_t>(in.getByte(0, kSceneryNibble));
    for (int8_t* bits : {&decorationBitsA, &decorationBitsB})
        *bits = static_cast<int8_t>(in.getByte(0, kDecorationBits));
    return in.offset();
}
