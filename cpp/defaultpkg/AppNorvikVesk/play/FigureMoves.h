// The figure's moves: which direction the player asks for, the slide to the landing cell of that
// direction, and the four rays from the figure that decide the landings. Along a ray the nearest
// cell that continues the chain wins over a nearer free cell; a ray passes over empty cells, holes,
// pieces, markers, stones and open gates, and ends at a closed gate, a wandering treasure or the
// board's edge. The figure's cell, facing and the landings are stored in the board state block.
#pragma once

#include <cstdint>

// What the stored block does not keep of the figure and its input.
struct FigureState {
    int32_t moveDistance = 0;  // cells travelled by the last move, 0 between moves
    int32_t ropeAnchorX = -1;  // screen point of the figure's rope; -1: the painter computes it again
    int32_t ropeAnchorY = 0;
    int32_t pointerDirection = 0;   // a landing cell touched on the screen (direction bit), 0 none
    int32_t carriedDirection = -1;  // the direction that ended the intro, taken as the first move
    int32_t lastDirection = 0;      // the direction asked for last (repeat guard)
};

FigureState& figureState();

// Frames within which the same direction asked again does not move the figure.
inline constexpr int32_t REPEAT_GUARD_FRAMES = 3;

// Once per frame in the input sub-state: a touched landing, the carried direction or the held
// direction keys start a move. Two keys held at once never move.
void handleBoardInput();
// Moves the figure in the direction bit (1, 2, 4 or 8) to its landing, which must exist.
void moveCursor(int32_t bit);
// Puts the figure on (x, y) facing the direction; after an addition to the chain, notes whether the
// new cell can continue it.
void placeFigure(int32_t x, int32_t y, int32_t facing, bool afterAdd);
// Recomputes the four landings from the figure's cell.
void scanRays();

// The landing of one direction bit: its x and y, -1 when there is none.
int32_t landingX(int32_t bit);
int32_t landingY(int32_t bit);
// The landing cell of a direction bit, -1 when there is none.
int32_t landingCell(int32_t bit);
// Sets the landing of a direction bit to a cell (-1: none).
void setLanding(int32_t bit, int32_t cell);
// True for exactly one of the bits 1, 2, 4, 8 whose landing exists.
bool hasLanding(int32_t bits);
bool hasAnyLanding();
