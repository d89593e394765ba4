// Locked entries of lists and the high-score table are shown with their letters hidden.
#pragma once

#include "runtime/lang/String.h"

// A copy of the text with every character other than a space replaced by '?'; null for null.
StringRef maskLockedText(StringRef text);
