/*
 * Computes a CRC-32 a byte at a time from a table built on the first call and shared by later
 * ones.
 */
#include "runtime/io/Crc32.h"

#include <array>

namespace {

const std::array<uint32_t, 256>& crcTable() {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> entries{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            entries[n] = c;
        }
        return entries;
    }();
    return table;
}

}  // namespace

uint32_t crc32(uint32_t crc, const uint8_t* bytes, size_t length) {
    const auto& table = crcTable();
    // Undoes the inversion of the previous result, which lets a CRC continue across pieces; with
    // length 0 the two inversions cancel and crc comes back unchanged.
    uint32_t c = ~crc;
    for (size_t i = 0; i < length; ++i)
        c = table[(c ^ bytes[i]) & 0xFF] ^ (c >> 8);
    return ~c;
}
