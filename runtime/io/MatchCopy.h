// Pieces of the match copies that both deflate decoders share: whole words moved with one load and
// one store, and the repeated bytes of a match that overlaps itself at a short distance.
#pragma once

#include <cstdint>
#include <cstring>

#include "runtime/io/DeflateBitReader.h"

namespace MatchCopy {

// An 8-byte copy that compiles to one load and one store.
inline void copy8(uint8_t* out, const uint8_t* in) {
    uint64_t chunk;
    std::memcpy(&chunk, in, 8);
    std::memcpy(out, &chunk, 8);
}

// A 16-byte copy: one load and one store where the processor has 16-byte registers.
inline void copy16(uint8_t* out, const uint8_t* in) {
    uint8_t chunk[16];
    std::memcpy(chunk, in, 16);
    std::memcpy(out, chunk, 16);
}

inline void store8(uint8_t* out, uint64_t value) {
    std::memcpy(out, &value, 8);
}

// For a distance under 8: how far apart whole copies of the repeated bytes lie in 8 bytes.
constexpr uint8_t kPatternStep[8] = {0, 8, 8, 6, 8, 5, 6, 7};

// The distance bytes at in (distance under 8), repeated to fill 8 bytes: stored every
// kPatternStep[distance] bytes, they continue the repetition. Reads 8 bytes from in.
inline uint64_t repeatedBytes(const uint8_t* in, uint32_t distance) {
    uint64_t pattern = DeflateWords::loadLittleEndian64(in);
    for (uint32_t have = distance; have < 8; have *= 2)
        pattern = DeflateWords::lowBits(pattern, 8 * have) | pattern << (8 * have);
    return pattern;
}

// Copies length bytes (at least 8) in 8- or 16-byte pieces front to back, the last piece ending
// exactly at out + length. Source and output lie at least 8 bytes apart, either way round, and
// 16-byte pieces go only where they lie at least 16 apart, so that every piece reads bytes that
// are already final.
[[gnu::always_inline]] inline void copyWordsExactly(uint8_t* out, const uint8_t* in, uint32_t length) {
    if (length <= 16) {
        copy8(out, in);
        copy8(out + length - 8, in + length - 8);
        return;
    }
    const uintptr_t apart = out > in ? static_cast<uintptr_t>(out - in) : static_cast<uintptr_t>(in - out);
    uint32_t done = 0;
    if (apart >= 16) {
        do {
            copy16(out + done, in + done);
            done += 16;
        } while (done + 16 <= length);
        copy16(out + length - 16, in + length - 16);
        return;
    }
    do {
        copy8(out + done, in + done);
        done += 8;
    } while (done + 8 <= length);
    copy8(out + length - 8, in + length - 8);
}

}  // namespace MatchCopy
