// The key-gem boards of the three adventure locations: how many cells each has and the side of
// its square.
#pragma once

#include "runtime/lang/Array.h"

namespace KeyGemSizes {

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
