// Conversion between the handset's UTF-16 text and the host's UTF-8, and of handset paths (joined
// with backslashes) to host paths.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/WinTypes.h"

namespace platform {

// UTF-16 to UTF-8; nothing when the text holds an unpaired surrogate.
std::optional<std::string> utf16ToUtf8(std::u16string_view text);

// UTF-8 to UTF-16; nothing when the bytes are not well-formed UTF-8.
std::optional<std::u16string> utf8ToUtf16(std::string_view text);

// Length of a zero-terminated UTF-16 text.
size_t wideLength(LPCWSTR text);

// A handset path as a host path: UTF-8 with every backslash turned into '/'. Nothing for a null or
// empty path, one that is not valid UTF-16, or one that holds a character the host cannot name
// (the zero character cannot occur, since the text ends there).
std::optional<std::string> toHostPath(LPCWSTR handsetPath);

}  // namespace platform
