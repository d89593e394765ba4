// Where the board painter draws a cell's content this frame: the cell's place, lowered while the
// level ends and its pieces fall away, lowered while a refilled piece pops back in after a
// removal, and lifted while the cell is a landing mark that bobs above it; and which code a cell
// shows while it is being removed.
#pragma once

#include <cstdint>

// The y of a cell's content: its place below `top`, the level-end drop, the pop-in while removing
// and the landing bob of a mark (only the pressed landing bobs while the stylus is down).
int32_t cellPaintY(int32_t cell, int32_t top, bool removing, bool mark);

// The height of a landing mark above its cell (negative: up): floating 2 to 2A + 2 px above it with
// a period of 16 frames, or sinking back by 2 px a frame while the figure moves.
int32_t landingMarkBob();

// How far a cell's content has fallen when the level ends: 768 px (out of sight below the board's
// frame) for the cells of the final removal, else growing with the cell's fade value.
int32_t levelEndDropOffset(int32_t cell);

// How far below its cell a refilled piece still is (0 to 23 px, 768 hidden): the pieces of a
// removed chain come back one by one in chain order, 100 ms apart, each rising over 400 ms once
// the chain's points are shown; a bonus clear's cells rise with their flash.
int32_t popInOffset(int32_t flash, int32_t cell);

// The code a cell shows during a removal: a removed piece as the negated code it had, else the
// cell's code.
int32_t removalShownCode(int32_t code, int32_t cell);

// The landing cell the stylus was pressed on in the last paint (-1 none).
int32_t& pressedLandingCell();
