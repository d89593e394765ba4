// The start of a level: the board of the current game mode's level set up, the rule state of a
// new board, the figure placed, the tutorial switched on or off, the effects, items, time limit,
// messages and experience notices of the level started afresh, and the level-result stage begun.
#pragma once

#include <cstdint>

// Starts the board of the current game mode: level 0 in the tutorial, else the mode's level.
// Answers true (the board is set up).
bool startPuzzle();
// Sets up the board of level n and everything a new level starts from.
void startNewBoard(int32_t level);
// Puts the figure on its start cell (column 1, row 1 in the tutorial; otherwise a random inner
// cell it may stand on) and scans its rays.
void placeStartCell();
