// The key-gem boards of the three adventure locations: how many cells each has and the side of
// its square.
#pragma once

#include <cstdint>

#include "runtime/lang/Array.h"

namespace KeyGemSizes {

inline constexpr int32_t LOCATION_COUNT = 3;
// Cells of the key-gem board of each location; every room of a location earns one cell, so these
// are also the locations' room counts.
inline constexpr int32_t CELLS_PER_LOCATION[LOCATION_COUNT] = {9, 16, 21};
inline constexpr int32_t SIDES_PER_LOCATION[LOCATION_COUNT] = {3, 4, 5};

// The cell count of a location's board; 0 for a number that names no location.
constexpr int32_t cellsOfLocation(int32_t location) {
    return location >= 0 && location < LOCATION_COUNT ? CELLS_PER_LOCATION[location] : 0;
}

struct Statics {
    bool ready = false;
    CountedRef<IntArray> keyGemBoardCells;  // {9, 16, 21}
    CountedRef<IntArray> keyGemBoardSides;  // {3, 4, 5}
};

Statics& statics();
// Creates the two tables once; later calls do nothing until the release.
void initStatics();
void releaseStatics();

}  // namespace KeyGemSizes
