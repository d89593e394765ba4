// System properties. The handset defines none, so every key answers null (the only key the game
// asks for is "microedition.locale").
#pragma once

#include "runtime/lang/String.h"

namespace System {
StringRef getProperty(StringRef key);
}  // namespace System
