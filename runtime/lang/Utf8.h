// Conversion between UTF-8 and UTF-16 text for our own code and tests (the handset's text is
// UTF-16 throughout; files of the game use their own encodings, handled by the streams).
#pragma once

#include <string>
#include <string_view>

// The runtime's names for the platform's lenient conversions (platform/Utf8Codec.h).

// Malformed or truncated sequences each become U+FFFD; code points above U+FFFF become pairs.
std::u16string utf8ToUtf16(std::string_view text);
// Unpaired surrogates become U+FFFD.
std::string utf16ToUtf8(std::u16string_view text);
