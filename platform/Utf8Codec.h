// The one conversion between UTF-16 text and UTF-8 bytes, used by every layer and by the content
// compiler. Each direction comes in two forms:
//  - strict: nothing for text that is not well-formed (for names that must stay exact, such as
//    compiled content);
//  - lenient: every malformed part becomes U+FFFD (for text that is only shown or logged).
// Host file names are bytes that need not be UTF-8; they pass through UTF-16 unchanged in a third
// form, and are printed in messages with every unprintable byte escaped.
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

// Host bytes (a file name) to UTF-16: well-formed UTF-8 is decoded, and every other byte b (0x80 or
// above) becomes the lone surrogate U+DC00 + b, so that hostBytesToUtf16 then utf16ToHostBytes
// gives back the same bytes for any name.
std::u16string hostBytesToUtf16(std::string_view bytes);

// UTF-16 to host bytes: pairs and other characters as UTF-8, a lone surrogate U+DC01 to U+DCFF as
// the byte it stands for (handset paths escape a backslash of a host name so); nothing for any
// other lone surrogate.
std::optional<std::string> utf16ToHostBytes(std::u16string_view text);

// Bytes as a message prints them: well-formed printable UTF-8 as it stands; a backslash as "\\", a
// double quote as "\"", and every control character (the zero byte included) and every byte of
// malformed UTF-8 as "\xHH". Nothing is cut.
std::string escapedForMessage(std::string_view bytes);

}  // namespace platform
