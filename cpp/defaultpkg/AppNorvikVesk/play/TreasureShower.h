// The treasure chamber at the end of a location: one falling treasure per treasure collected, at
// most 128, each a particle of the effect pool's arrays (x and y as fractions of the screen width
// and height x 65536, the fall speed in the particle array).
#pragma once

#include <cstdint>

namespace TreasureShower {
inline constexpr int32_t MAX_TREASURES = 128;
inline constexpr int32_t SCREEN_FRACTION = 65536;  // 1.0 of the screen's width or height
inline constexpr int32_t FALL_ACCELERATION = 120;

// The number of falling treasures: the adventure's treasure, 0..128.
int32_t treasureCount();
}  // namespace TreasureShower

// Seeds the treasures above the screen at random places and speeds, from the last one down.
void startTreasureShower();
// One frame of the fall; true when every treasure has left the bottom of the screen.
bool updateTreasureShower();
