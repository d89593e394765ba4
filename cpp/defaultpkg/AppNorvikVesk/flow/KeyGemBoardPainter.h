// The key gem board of the current location, drawn large in the key gem scene and small in the
// room's offers overlay: a white backing, the cells (plain, open slot or blocked) with their gems,
// a border of eight pieces and, on the third location's board, its cut corners. It follows the
// result stage of the key gem sequences:
//   stage 4       the open slot being chosen passes over the empty cells (16 steps per stage);
//   stages 9-14   the board shakes (each cell and the backing a new random amount to the right);
//   stages 10-14  the scored regions flash white and their gems glow, with sparkles along the
//                 outline of what has been scored so far (large board only);
//   stage 12      the treasure value of the region being scored rises above it.
#pragma once

#include <cstdint>

#include "host/graphics/Graphics.h"

namespace KeyGemBoardPainter {
inline constexpr int32_t LARGE_CELL = 64;
inline constexpr int32_t SMALL_CELL = 24;     // neighbouring small cells share their border pixel
inline constexpr int32_t CORNER_SPRITE = 46;  // + 1 small
inline constexpr int32_t GEM_SPRITE = 48;     // + 1 small
inline constexpr int32_t CELL_SPRITE = 50;    // + 1 small
inline constexpr int32_t BORDER_SPRITE = 52;  // + 2 x location, + 1 small
inline constexpr int32_t MAX_SHAKE = 6;
inline constexpr int32_t ROLL_STEP = 64;  // progress units per cell the open-slot roll passes
inline constexpr int32_t GLOW_OF_SCORED = 900;
}  // namespace KeyGemBoardPainter

// Paints the board centred on (centreX, centreY) at the progress 0..1023 of the current result
// stage. Answers its painted height: the cells and a border piece above and below.
int32_t paintSceneElements(const Ref<Graphics>& g, int32_t centreX, int32_t centreY, int32_t progress,
                           bool small);
