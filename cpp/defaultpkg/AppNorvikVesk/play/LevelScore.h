// The points of the running level. The level's score and the score carried into it are the level
// score block of the puzzle record; the level score never goes below 0.
#pragma once

#include <cstdint>

// The points of one removal of count pieces: the points table's value per piece, doubled when the
// chain took every piece of its colour, then the goal's rule.
int32_t pointsForRemoval(int32_t count, int32_t colour, int32_t relicsInMove, bool allOfColour);
// The goal type's rule over base points.
int32_t goalPointsFactor(int32_t points, int32_t relicsInMove, int32_t count, int32_t colour);
// Adds points (a negative result leaves 0) with their popups over the cell.
void addScore(int32_t points, bool showPopup, int32_t cell, bool allOfColour);
// 25 points per whole second left once the level is won; 0 otherwise.
int32_t timeBonusPoints();
