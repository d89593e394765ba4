// Conversion of handset paths (joined with backslashes) to host paths.
#pragma once

#include <optional>
#include <string>

#include "platform/WinTypes.h"

namespace platform {

// Length of a zero-terminated UTF-16 text.
size_t wideLength(LPCWSTR text);

// A handset path as a host path: UTF-8 with every backslash turned into '/'. Nothing for a null or
// empty path, one that is not valid UTF-16, or one that holds a character the host cannot name
// (the zero character cannot occur, since the text ends there).
std::optional<std::string> toHostPath(LPCWSTR handsetPath);

}  // namespace platform
