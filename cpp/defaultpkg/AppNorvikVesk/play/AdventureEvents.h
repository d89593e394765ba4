// The event of an adventure room: with a chance of 30 % a room holds one of seven scripted events
// (a boulder rolling through, a treasure dropping near the hero, a figure hit by a falling block,
// figures flying across, the hero looking around, a floor tile giving way, the floor collapsing),
// drawn by the weights of the game database (table 10) and played as a scene before the room's
// puzzle, which it also changes. Some kinds are held back early in the adventure or when an offer
// has a goal they would spoil.
#pragma once

#include <cstdint>

namespace AdventureEvents {

inline constexpr int32_t NONE = -1;
inline constexpr int32_t BOULDER = 0;
inline constexpr int32_t TREASURE_DROP = 1;
inline constexpr int32_t FIGURE_HIT = 2;
inline constexpr int32_t FLYING_FIGURES = 3;
inline constexpr int32_t LOOKING_AROUND = 4;
inline constexpr int32_t TILE_DROP = 5;
inline constexpr int32_t FLOOR_COLLAPSE = 6;
inline constexpr int32_t KIND_COUNT = 7;

inline constexpr int32_t PERCENT_TABLE = 10;
// Table 13 row 4, column 0: one more than the room from which kinds 2 and 3 may happen.
inline constexpr int32_t LEVEL_FLAGS_TABLE = 13;
inline constexpr int32_t LATE_EVENTS_ROW = 4;
inline constexpr int32_t EVENT_CHANCE_PERCENT = 30;
// Draws of a blocked kind before the draw gives up and takes kind 1, which is never blocked.
inline constexpr int32_t MAX_KIND_REDRAWS = 100;

}  // namespace AdventureEvents

// Draws the room's pending event kind: none, or with a chance of 30 % a weighted kind, drawn again
// while it is blocked (at most 100 draws, then kind 1). With cheats enabled a kind forced by a cheat
// code replaces the draw and is used up.
void rollAdventureEvent();
// A kind by the weights of table 10; the rest of 100 goes to kind 6.
int32_t pickEventKind();
// Kinds 2 and 3 wait for the room of table 13 (row 4); kinds 4 and 5 do not go with goal types
// 2, 3 and 4 on offer; in the first two rooms of location 0 only the early kinds happen.
bool isEventKindBlocked(int32_t kind);
// Kinds 1, 2 and 4.
bool isEarlyEventKind(int32_t kind);
bool hasAdventureEvent();
bool isAdventureEventKind(int32_t kind);

// Gives the puzzle rules the room's pending event and the room being played (the stored progress).
void installAdventureRuleHooks();
