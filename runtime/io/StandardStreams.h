// The runtime's two console streams. They are created among the first static initialisers of
// the program (standard output first) and released when the program exits. The game does not
// write to them.
#pragma once

#include "runtime/io/PrintStream.h"

namespace System {
extern Ref<PrintStream> standardOutput;
extern Ref<PrintStream> standardError;
}  // namespace System
