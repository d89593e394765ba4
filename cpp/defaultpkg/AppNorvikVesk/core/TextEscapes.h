// Escapes in texts and configuration files: "\uXXXX" and "{uXXXX}" name a UTF-16 code unit by
// four hexadecimal digits, and "{-}" marks a soft hyphen (U+00AD).
#pragma once

#include "runtime/lang/String.h"

namespace TextEscapes {

inline constexpr char16_t SOFT_HYPHEN = u'\u00AD';

// True for '0'-'9', 'a'-'f' and 'A'-'F'.
bool isHexDigit(char16_t unit);

// A one-character String of the code named by four hexadecimal digits (the text is trimmed first).
StringRef charFromHex(StringRef digits);

// A new String in which each escape (the two-character marker, then four characters) is replaced
// by the character those four characters name. A marker with fewer than four characters after it
// stays as it is. A null text gives the empty String.
StringRef decodeUnicodeEscapes(StringRef text, StringRef marker);

// decodeUnicodeEscapes with the marker backslash, 'u'.
StringRef decodeBackslashEscapes(StringRef text);

// A new String in which each "{uXXXX}" with four hexadecimal digits is replaced by that
// character; other brace sequences stay as they are.
StringRef decodeBraceEscapes(StringRef text);

// A new String in which each "{-}" is replaced by a soft hyphen.
StringRef markSoftHyphens(StringRef text);

}  // namespace TextEscapes
