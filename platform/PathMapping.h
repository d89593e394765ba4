// Conversion of handset paths (joined with backslashes) to host paths.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/WinTypes.h"

namespace platform {

// Length of a zero-terminated UTF-16 text.
size_t wideLength(LPCWSTR text);

// A handset path as a host path: its bytes (utf16ToHostBytes: UTF-8, and the host bytes a folder
// name that is not UTF-8 brought along as escapes) with every backslash turned into '/'. Nothing
// for a null or empty path, or one with a lone surrogate that stands for no host byte (the zero
// character cannot occur, since the text ends there).
std::optional<std::string> toHostPath(LPCWSTR handsetPath);

// A host path (bytes) in the handset's form, to which the game joins its names with "\": its text
// with every byte that is no UTF-8 escaped (hostBytesToUtf16), and a backslash of a host name
// escaped too, so that toHostPath gives the same bytes back.
std::u16string handsetPathOf(std::string_view hostPath);

}  // namespace platform
