// The weighted draw of a level's goal type from the goal weights of the game database (table 14,
// one row per goal type 0..7, the weight in percent). The scored game of the first kind and the
// tutorial play without a goal type.
#pragma once

#include <cstdint>

namespace GoalTypes {
inline constexpr int32_t NONE = -1;
inline constexpr int32_t COUNT = 8;
inline constexpr int32_t LAST = COUNT - 1;
inline constexpr int32_t WEIGHT_TABLE = 14;
}  // namespace GoalTypes

// -1 in game modes 0 and 3. Otherwise one draw r below 100: the first goal type whose running sum
// of weights exceeds r; type 7 when none does.
int32_t pickGoalType();
// The weight of a goal type in percent (table 14).
int32_t goalTypeWeight(int32_t goalType);
