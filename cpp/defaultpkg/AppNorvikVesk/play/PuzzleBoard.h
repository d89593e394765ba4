// The puzzle board: width x rows cells (at most 6 x 6), cell x + y * width, each holding a cell
// code. The cells, width and rows are the BoardBlock of the running puzzle. Queries over the cells
// and the random draws the rules share.
#pragma once

#include <cstdint>

#include "cpp/defaultpkg/AppNorvikVesk/play/CellBits.h"

// The number of cells in use: width x rows, never more than 36.
int32_t boardCellCount();
// Whether the cell lies on the board (0 .. width x rows - 1).
bool isBoardCell(int32_t cell);
// The code of a cell; no cell for an index outside the 36 cells.
int32_t cellCode(int32_t cell);
// Puts a code into a cell; an index outside the 36 cells changes nothing.
void setCellCode(int32_t cell, int32_t code);

int32_t cellColumn(int32_t cell);
int32_t cellRow(int32_t cell);
int32_t cellAt(int32_t column, int32_t row);

// The step of a set of MoveDirection bits: dx = right - left, dy = down - up (several bits combine).
int32_t stepX(int32_t bits);
int32_t stepY(int32_t bits);
// The cell one step from the cell by the bits, -1 when the step leaves the board.
int32_t neighbourCell(int32_t cell, int32_t bits);

// Scans of the width x rows cells.
int32_t countCellsWithCode(int32_t code);
CellBitSet cellMaskWithCode(int32_t code);
// Cells whose code is in low..high.
int32_t countCellsInRange(int32_t low, int32_t high);

// A colour 1 .. colourCount drawn from the game's generator (1 when no colour is in play).
int32_t randomColour();
// |next int| mod 100.
int32_t randomPercent();
// True when |next int| is even.
bool randomCoin();
