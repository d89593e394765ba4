// The second block of a puzzle record: all 36 cell codes of the board and its width and rows.
#pragma once

#include <array>
#include <cstdint>

#include "runtime/lang/Array.h"

struct BoardBlock {
    static constexpr int32_t SIZE = 44;
    static constexpr int32_t CELL_COUNT = 36;
    static constexpr int32_t MIN_WIDTH = 4;
    static constexpr int32_t MAX_WIDTH = 6;
    static constexpr int32_t MAX_ROWS = 6;

    std::array<int8_t, CELL_COUNT> cells{};
    int32_t width = MIN_WIDTH;
    int32_t rows = 0;

    int32_t write(ByteArray& buffer, int32_t offset) const;
    // Reads the block; a width outside 4..6 or rows outside 0..6 are faults of the record and read
    // as the nearest size the board grid holds, and a cell code outside 0..19 is one and reads as
    // no cell.
    int32_t read(const ByteArray& buffer, int32_t offset);
};
