// A bonus clear: the player landed on an item that clears every special piece (kind 2) or every
// piece (kind 3). The cells to clear are refilled at once and scored colour by colour; the removal
// animation then shows them. Its kind, cells and per-colour counts are in the board state block.
#pragma once

#include <cstdint>

// Starts the clear of the cells in the removal mask; a clear-all that reaches the chain drops it.
void startBonusClear(int32_t kind);
// Refills and scores the cleared cells.
void scoreBonusClear();
// No clear in progress.
void resetBonusClear();
