// The bonus items on the board and the wandering treasures stepping from cell to cell, and the
// burst of colour over a cell that the figure has just landed on.
#pragma once

#include <cstdint>

#include "cpp/defaultpkg/AppNorvikVesk/play/CellBits.h"
#include "host/graphics/Graphics.h"

// An item of kind 0..3 (sprite 43: the location's key, the pulsing hourglass, lightning, star) or
// a wandering treasure (kind 4, sprite 45) at (x, y). A treasure that stepped in the last 10 frames
// is drawn on its way from the cell it left, which joins the trail set unless noTrail.
void paintBonusItem(int32_t kind, int32_t x, int32_t y, int32_t cell, bool noTrail);

// The cells that wandering treasures are leaving in this paint.
CellBitSet& treasureTrail();

// Draws again every wandering treasure next to the cell, so that one sliding out of a cell painted
// before this one stays on top of it.
void repaintNeighbourTreasures(int32_t cell, bool removing, int32_t trembleTime);

// The landing burst of a cell: six painted frames of a colour burst after the figure lands there,
// counted down in the cell's animation value; nothing once the level is over.
void paintLandingBurst(const Ref<Graphics>& g, int32_t cell, int32_t x, int32_t y);
