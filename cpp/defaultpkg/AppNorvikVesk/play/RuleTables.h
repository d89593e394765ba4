// The game database tables the puzzle rules read: the points table (row = pieces removed at once,
// 0 to 36) and the level-flag table (row = bonus item kind).
#pragma once

#include <cstdint>

#include "cpp/defaultpkg/AppNorvikVesk/core/GameData.h"

namespace RuleTable {
inline constexpr int32_t POINTS = 11;
inline constexpr int32_t POINTS_TIME_BONUS_COLUMN = 0;  // seconds
inline constexpr int32_t POINTS_PER_PIECE_COLUMN = 1;
inline constexpr int32_t LEVEL_FLAGS = 13;
inline constexpr int32_t LEVEL_FLAGS_JOKERS_COLUMN = 1;  // jokers in a removed chain that make the kind
}  // namespace RuleTable

// Seconds of level time that a removal earns, by its points-table row (0 outside the table).
inline int32_t timeBonusTableSeconds(int32_t row) {
    return gameDataCell(RuleTable::POINTS, row, RuleTable::POINTS_TIME_BONUS_COLUMN);
}
inline int32_t pointsPerPiece(int32_t pieces) {
    return gameDataCell(RuleTable::POINTS, pieces, RuleTable::POINTS_PER_PIECE_COLUMN);
}
inline int32_t jokersForBonusKind(int32_t kind) {
    return gameDataCell(RuleTable::LEVEL_FLAGS, kind, RuleTable::LEVEL_FLAGS_JOKERS_COLUMN);
}
