// Resource names: every resource of the archive is asked for as "/" followed by its entry name.
#pragma once

#include "runtime/lang/String.h"

// "/" followed by the name without one leading "/": "dbmeta" and "/dbmeta" both give "/dbmeta",
// while "//x" keeps its second slash ("//x"). A null name gives null.
StringRef normaliseResourcePath(StringRef name);
