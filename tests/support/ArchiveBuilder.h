// The archive writer lives with the content compiler, which builds the real pack with it; tests
// include it from here.
#pragma once

#include "tools/respack/lib/ArchiveBuilder.h"
