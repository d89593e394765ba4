// The pieces of one board cell as the board painter draws them: the floor tile with its chain
// highlight, a coloured stone, a cracking stone in its layers, a gate turning, and the small
// per-cell animations (the cracks of a piece being removed, the shiver of the pieces when time
// runs low). Tiles and pieces have variants for the far (top) rows and the right half of the board.
#pragma once

#include <cstdint>

#include "host/graphics/Graphics.h"

// Floor tile kinds: 0..3 under the stones of colours 1..4, 4 plain, 5 the joker.
namespace TileKind {
inline constexpr int32_t PLAIN = 4;
inline constexpr int32_t JOKER = 5;
inline constexpr int32_t NONE = -1;
}  // namespace TileKind

// The tile kind a cell code stands on; TileKind::NONE for no cell, a hole and a cracking stone.
int32_t tileKindOf(int32_t code);

// The floor tile of a kind (sprite 21 + scenery set), and over it the chain highlight (28 while
// the chain counts against a colour goal, else 27) in the same frame.
void paintCellTile(const Ref<Graphics>& g, int32_t kind, bool top, bool right, int32_t x, int32_t y,
                   int32_t scenerySet, bool highlight, bool offTarget);

// A coloured stone (sprite 31 + scenery set) of colour 1..4.
void paintColourPiece(const Ref<Graphics>& g, int32_t colour, bool top, bool right, int32_t x, int32_t y,
                      int32_t scenerySet);

// A relic of rank 0..6 (sprite 34 + scenery set).
void paintRelic(const Ref<Graphics>& g, int32_t rank, bool top, int32_t x, int32_t y, int32_t scenerySet);

// A cracking stone of code 15..17 in its layers: whole (all four at the cell), cracked (the upper
// three 3 px lower), broken (the base and the block only, the block 3 px lower).
void paintCrackingStone(const Ref<Graphics>& g, int32_t x, int32_t y, int32_t code, bool top);

// The frame 0 (open) .. 3 (closed) of a gate of code 18 or 19, `sinceToggle` ms after the gates
// last switched: a gate turns over four frames of 64 ms.
int32_t gateFrame(int32_t code, int32_t sinceToggle);
void paintGate(const Ref<Graphics>& g, int32_t frame, bool top, int32_t x, int32_t y);

// The crack layers (0..5) over a piece while its flash value (0..127, unsigned) falls; -1 when
// the flash is over 95 (no removal shown).
int32_t crackLayerCount(int32_t flash);
void paintCracks(const Ref<Graphics>& g, int32_t x, int32_t y, int32_t layers);

// The shiver of a piece when time runs low: 0, -1 or -2 px in x for the cell at `timeLeft` ms,
// more often the less time is left (never above 9191 ms + the chance of 0, always possible below
// 2000 ms). Draws from, and leaves changed, the shared EffectHash state. 0 in the tutorial.
int32_t trembleOffset(int32_t cell, int32_t timeLeft);
