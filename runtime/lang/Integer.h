// Conversions between signed 32-bit integers and their text.
#pragma once

#include <cstdint>

#include "runtime/lang/String.h"

namespace Integer {
// The value of the text in the radix: an optional leading '-', then digits '0'-'9' and letters of
// either case as 10 to 35; any other code unit counts as digit 0, and nothing is rejected (digits
// at or above the radix count as they are). The arithmetic wraps; the empty text gives 0.
int32_t parseInt(StringRef text, int32_t radix);
// parseInt with radix 16, cut to its low 16 bits (used as a UTF-16 code unit).
int16_t parseIntHex(StringRef text);
// The decimal text of the value.
StringRef toString(int32_t value);
}  // namespace Integer
