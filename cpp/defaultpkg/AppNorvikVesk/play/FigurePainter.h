// The player's figure on the board: its pose for the move, the level's end or a cleared cell,
// facing its way, moving from the cell it left to the cell it lands on (with a shift of
// perspective on vertical moves), and on a long move hanging from a rope whose upper end is fixed
// above the middle of the move. The hero of the adventure room is drawn with the same sprites and
// rope.
#pragma once

#include <cstdint>

#include "host/graphics/Graphics.h"

// The figure at its cell's screen position (x, y); animate runs the move's frames, else its first.
void paintFigure(int32_t x, int32_t y, bool animate);

// The rope of a long move (kinds 3, 4 and 6, steps 1..10): three lines from the figure's hand to
// the rope's upper end, which is placed at the first rope step of the move. Answers how far the
// figure hangs lower at this step (0 when there is no rope).
int32_t paintFigureRope(const Ref<Graphics>& g, int32_t x, int32_t y, int32_t facing, int32_t step,
                        int32_t kind);

// The figure's frame: the legs (not while cheering a won level) and then the body.
void drawFigureSprite(int32_t x, int32_t y, int32_t frame, int32_t kind);
