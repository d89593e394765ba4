// The labels of the soft keys and of the command list's rows: the user-interface text of the
// command that each one would run.
#pragma once

#include <cstdint>

#include "runtime/lang/String.h"

namespace ScreenFlow {

// The label of slot 0's command, else slot 5's; null when both are empty.
StringRef leftSoftKeyLabel();
// The label of slot 1's command, else slot 3's; null when both are empty.
StringRef rightSoftKeyLabel();
// The label of the command list's entry; null outside the list.
StringRef listCommandLabel(int32_t index);

}  // namespace ScreenFlow
