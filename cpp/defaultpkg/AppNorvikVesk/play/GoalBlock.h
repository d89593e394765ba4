// The third block of a puzzle record: the level's goal and progress, its colours and counters,
// and the layout, bonus-item and scenery settings chosen when the level was set up.
#pragma once

#include <array>
#include <cstdint>

#include "runtime/lang/Array.h"

struct GoalBlock {
    static constexpr int32_t SIZE = 58;
    static constexpr int32_t COLOURS = 4;
    static constexpr int32_t LAST_GOAL_TYPE = 7;

    int32_t layoutIndex = 0;
    int32_t enabledBonusItems = 0;
    int32_t goalType = 0;
    int32_t targetColour = 0;
    int32_t goalTarget = 0;
    int32_t coloursGoneMask = 0;
    int32_t goalProgress = 0;
    int32_t colourCount = 0;
    int32_t piecesPerColour = 0;
    std::array<int32_t, COLOURS> colourCounters{};  // colours 1..4
    int8_t scenerySet = 0;
    int8_t sceneryFrame = 0;
    int8_t sceneryVariant = 0;
    int8_t sceneryExtra = 0;
    int8_t decorationBitsA = 0;
    int8_t decorationBitsB = 0;

    int32_t write(ByteArray& buffer, int32_t offset) const;
    // Reads the block; a goal type outside -1..7 reads as no goal and the colour count is kept in
    // 0..4, so that a damaged save cannot make the rules index past their tables.
    int32_t read(const ByteArray& buffer, int32_t offset);
};
