/*
 * Measures and encodes UTF-16 units one by one, without pairing surrogates.
 */
#include "runtime/io/ModifiedUtf8.h"

namespace ModifiedUtf8 {

int64_t encodedLength(std::u16string_view units) {
    int64_t total = 0;
    for (char16_t unit : units)
        total += encodedLength(unit);
    return total;
}

// The caller provides room for up to three bytes at out.
int encode(char16_t unit, uint8_t* out) {
    if (unit < 0x80) {
        out[0] = static_cast<uint8_t>(unit);
        return 1;
    }
    if (unit < 0x800) {
        out[0] = static_cast<uint8_t>(0xC0 | unit >> 6);
        out[1] = static_cast<uint8_t>(0x80 | (unit & 0x3F));
        return 2;
    }
    // The top 4, middle 6 and low 6 bits: 0x20AC gives E2 82 AC.
    out[0] = static_cast<uint8_t>(0xE0 | unit >> 12);
    out[1] = static_cast<uint8_t>(0x80 | ((unit >> 6) & 0x3F));
    out[2] = static_cast<uint8_t>(0x80 | (unit & 0x3F));
    return 3;
}

}  // namespace ModifiedUtf8
