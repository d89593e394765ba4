// The one conversion between UTF-16 text and UTF-8 bytes, used by every layer and by the content
// compiler. Each direction comes in two forms:
//  - strict: nothing for text that is not well-formed (for names that must stay exact, such as
//    paths and compiled content);
//  - lenient: every malformed part becomes U+FFFD (for text that is only shown or logged).
// Self-contained (standard library only), so tools can build it without the rest of the platform.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// UTF-16 to UTF-8; nothing when the text holds an unpaired surrogate.
std::optional<std::string> utf16ToUtf8Strict(std::u16string_view text);

// UTF-16 to UTF-8; each unpaired surrogate becomes U+FFFD.
std::string utf16ToUtf8Lenient(std::u16string_view text);

// UTF-8 to UTF-16 (code points above U+FFFF as surrogate pairs); nothing for malformed input: bad
// or missing continuation bytes, overlong forms, surrogates, values above U+10FFFF.
std::optional<std::u16string> utf8ToUtf16Strict(std::string_view text);

// UTF-8 to UTF-16; each malformed or truncated sequence becomes one U+FFFD. A sequence ends at the
// first byte that cannot continue it, and that byte starts the next one.
std::u16string utf8ToUtf16Lenient(std::string_view text);

}  // namespace platform
