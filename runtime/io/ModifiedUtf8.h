// The UTF form of texts in data streams: every UTF-16 code unit is encoded by itself in one to
// three bytes (a surrogate pair gives two three-byte groups), and U+0000 is the single byte 0.
#pragma once

#include <cstdint>
#include <string_view>

namespace ModifiedUtf8 {

// The largest byte count that the 16-bit length before a text can state.
constexpr int64_t kMaxEncodedLength = 65535;

inline int encodedLength(char16_t unit) {
    return unit < 0x80 ? 1 : unit < 0x800 ? 2 : 3;
}

// Number of bytes that the code units encode to.
int64_t encodedLength(std::u16string_view units);

// Writes the one to three bytes of unit to out and returns their number.
int encode(char16_t unit, uint8_t* out);

}  // namespace ModifiedUtf8
