// The regions of a finished key gem board: cells of the same gem kind that touch along a side
// form a region, worth treasure that grows with its size. Regions are numbered from 1 in the order
// of their highest grid cell, so the bottom right of the board comes first; key gem scoring shows
// them one by one from region 1.
#pragma once

#include <array>
#include <cstdint>

#include "cpp/defaultpkg/AppNorvikVesk/play/KeyGemBoard.h"

namespace GemRegions {

// Derived from the board by labelGemRegions, not stored.
struct State {
    KeyGemBoard::Cells regionLabels{};  // by stored cell: its region, 0 for cells in none
    KeyGemBoard::Cells regionSizes{};   // by region number: its cells; 0 past the last region
    int32_t scoredRegion = 0;           // the region that key gem scoring shows
};

State& state();
void resetState();

// Labels the regions of the current location's board and starts the scoring at region 1. The
// board reads the same afterwards (location 2's cells 21..24 hold 255).
void labelGemRegions();
// Marks the region of grid cell i (on a width x height grid of the board in grid order) with the
// label and answers its size; visited holds the grid cells already labelled or excluded.
int32_t floodFillRegion(int32_t label, int32_t gridCell, int32_t width, int32_t height, uint32_t& visited);
// The scored region is the last one: it has reached the board's cell count, or no region follows.
bool isLastGemRegion();
// The treasure of a region of the size: 0, 1, 2, 4, 7, 12, 18, 25 for sizes 0..7, then 5 more per
// cell.
int32_t regionTreasureValue(int32_t size);
// Adds the treasure of every region, from region 0 (empty, worth 0) to the last, to the
// adventure's treasure; the scored region ends at the last region.
void scoreGemRegions();

}  // namespace GemRegions
