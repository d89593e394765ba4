// What happens when the figure lands: the item under the cell is triggered, the chain continues or
// ends, the gates switch and the stones wear, and the board goes on to the removal animation or
// back to waiting for input. A chain of three or more that ends is removed: its cells are refilled
// by the level's goal, and points, time, special pieces, jokers and bonus items follow.
#pragma once

#include <cstdint>

// Once per move, when the figure's move animation has run.
void resolveLanding();
// Resolves the chain: removes it when it has three or more pieces.
void removeChain();
// New content for a removed cell, by the level's goal type; triggers the item under it first.
void refillCell(int32_t cell);
// Seconds of level time for removing n pieces at once (negative for the avoided colour's chain).
int32_t timeBonusSeconds(int32_t n);
// Extra time for a slide of four cells or more.
void longMoveBonus(int32_t distance, int32_t cell);
