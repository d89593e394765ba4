/*
 * Keeps two lookup arrays in one shared instance, built from the header's constants by initStatics
 * and emptied by releaseStatics.
 */
#include "cpp/defaultpkg/AppNorvikVesk/core/KeyGemSizes.h"

#include "cpp/defaultpkg/AppNorvikVesk/core/StaticTables.h"

namespace KeyGemSizes {

Statics& statics() {
    static Statics instance;
    return instance;
}

void initStatics() {
    Statics& s = statics();
    if (s.ready) return;
    s.ready = true;
    s.keyGemBoardCells = intTable({CELLS_PER_LOCATION[0], CELLS_PER_LOCATION[1], CELLS_PER_LOCATION[2]});
    s.keyGemBoardSides = intTable({SIDES_PER_LOCATION[0], SIDES_PER_LOCATION[1], SIDES_PER_LOCATION[2]});
}

void releaseStatics() {
    Statics& s = statics();
    s.keyGemBoardCells.clear();
    s.keyGemBoardSides.clear();
    // Lowering the flag lets a later initStatics build both arrays again.
    s.ready = false;
}

}  // namespace KeyGemSizes
