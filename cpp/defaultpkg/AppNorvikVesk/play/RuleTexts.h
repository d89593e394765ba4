// The texts the puzzle rules show, by their id in the text packs.
#pragma once

#include <cstdint>

namespace RuleText {
inline constexpr int32_t INTRO_CLASSIC = 137;    // {0} the level
inline constexpr int32_t INTRO_ADVENTURE = 138;  // {0} the room, {1} the goal text
inline constexpr int32_t NO_MOVES_LEFT = 139;
// 139 + colour: {0} more pieces of the colour are needed (colours 1 to 4).
inline constexpr int32_t COLOUR_LEFT_BASE = 139;
inline constexpr int32_t COLOUR_COMPLETE = 144;
inline constexpr int32_t WHOLE_COLOUR = 145;  // popup label of doubled points
inline constexpr int32_t TURNED_TO_MARKERS = 146;
inline constexpr int32_t LEVEL_WON = 147;
inline constexpr int32_t PUZZLE_FAILED = 148;  // adventure
inline constexpr int32_t NOW_AVOID = 149;      // {0} the colour
inline constexpr int32_t NOW_COLLECT = 150;    // {0} the colour
inline constexpr int32_t TREASURE_FOUND = 155;
inline constexpr int32_t ALL_TREASURES = 156;
inline constexpr int32_t GOAL_TEXT_BASE = 171;   // + goal type
inline constexpr int32_t INTRO_CHALLENGE = 179;  // {0} the level, {1} the goal text
inline constexpr int32_t GOAL_NAME_BASE = 180;   // + goal type
inline constexpr int32_t LEVEL_FAILED = 202;
inline constexpr int32_t COLOUR_NAME_BASE = 209;  // + colour 1..4
inline constexpr int32_t BONUS_POINTS = 214;
inline constexpr int32_t BONUS_TIME = 215;
inline constexpr int32_t BONUS_SPECIALS = 216;
inline constexpr int32_t BONUS_CLEAR_ALL = 217;
inline constexpr int32_t TUTORIAL_COMPLETE = 242;
}  // namespace RuleText
