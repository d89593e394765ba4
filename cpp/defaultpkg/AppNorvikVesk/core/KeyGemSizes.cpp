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
    s.keyGemBoardCells = intTable({9, 16, 21});
    s.keyGemBoardSides = intTable({3, 4, 5});
}

void releaseStatics() {
    Statics& s = statics();
    s.keyGemBoardCells.clear();
    s.keyGemBoardSides.clear();
    s.ready = false;
}

}  // namespace KeyGemSizes
