/*
 * Keeps one resource name in a static made on first use; releaseStatics also resets the ready
 * flag, so a later initStatics assigns the name again.
 */
#include "cpp/defaultpkg/AppNorvikVesk/core/LevelDefinitions.h"

namespace LevelDefinitions {

Statics& statics() {
    static Statics instance;
    return instance;
}

void initStatics() {
    Statics& s = statics();
    if (s.ready) return;
    s.ready = true;
    s.levelDefinitionsResource = makeRef<String>(u"/leveldefinitions");
}

void releaseStatics() {
    Statics& s = statics();
    s.levelDefinitionsResource.clear();
    s.ready = false;
}

}  // namespace LevelDefinitions
