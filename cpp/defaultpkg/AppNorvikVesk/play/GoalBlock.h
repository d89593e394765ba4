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
    static constexpr int32_t MAX_LAYOUTS = 32;  // board layouts 0..31; -1 none
    static constexpr int32_t MAX_TARGET = 99;   // the most a goal target or piece count reaches
    static constexpr int32_t BOARD_CELLS = 36;
    static constexpr int32_t SCENERY_SETS = 3;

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
    // Reads the block. Every value is held to what the level set-up and the rules store there; one
    // outside is a fault of the record and reads as a value in range (a layout or goal type as
    // none, a colour as none, a count as the nearest in range), so that a damaged save cannot make
    // the rules index past their tables or overflow a counter.
    int32_t read(const ByteArray& buffer, int32_t offset);
};
