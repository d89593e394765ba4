// The game database table a level is set up from: the level layout table (table 15), one row per
// level 0 to 19, the last row serving every later level. Its columns give the board width and rows
// (-1: drawn), the layout choice (0: shaped by chance from level 6 on, 1: plain, 2: shaped), the
// number of colours and the pieces per colour (-1: computed).
#pragma once

#include <algorithm>
#include <cstdint>

#include "cpp/defaultpkg/AppNorvikVesk/core/GameData.h"

namespace LevelTable {
inline constexpr int32_t TABLE = 15;
inline constexpr int32_t ROWS = 20;
inline constexpr int32_t WIDTH_COLUMN = 0;
inline constexpr int32_t ROWS_COLUMN = 1;
inline constexpr int32_t LAYOUT_CHOICE_COLUMN = 2;
inline constexpr int32_t COLOURS_COLUMN = 3;
inline constexpr int32_t PIECES_COLUMN = 4;
// A width, row count or pieces-per-colour value left to the set-up.
inline constexpr int32_t DRAWN = -1;
// Layout choices.
inline constexpr int32_t CHOICE_BY_CHANCE = 0;
inline constexpr int32_t CHOICE_SHAPED = 2;
}  // namespace LevelTable

// The cell of level n's row (min(n, 19); a negative level reads row 0).
inline int32_t levelTableCell(int32_t level, int32_t column) {
    return gameDataCell(LevelTable::TABLE, std::clamp(level, 0, LevelTable::ROWS - 1), column);
}
