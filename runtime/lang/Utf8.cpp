/*
 * Forwards both text conversions to the platform codec and returns its results unchanged.
 */
#include "runtime/lang/Utf8.h"

#include "platform/Utf8Codec.h"

std::u16string utf8ToUtf16(std::string_view text) {
    return platform::utf8ToUtf16Lenient(text);
}

std::string utf16ToUtf8(std::u16string_view text) {
    return platform::utf16ToUtf8Lenient(text);
}
