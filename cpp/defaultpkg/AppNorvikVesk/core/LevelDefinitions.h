// The name of the resource from which the board layouts are read.
#pragma once

#include "runtime/lang/String.h"

namespace LevelDefinitions {

struct Statics {
    bool ready = false;
    StringRef levelDefinitionsResource;  // "/leveldefinitions"
};

Statics& statics();
// Assigns the name once; later calls do nothing until the release.
void initStatics();
void releaseStatics();

}  // namespace LevelDefinitions
