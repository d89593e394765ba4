/*
 * Packs ints, bytes, flags and 64-bit masks into a byte array and unpacks them again, with the
 * most significant byte of an int first. The mask functions are built on the int functions.
 */
#include "cpp/defaultpkg/AppNorvikVesk/core/RecordCodecs.h"

namespace {

uint8_t unsignedByte(const ByteArray& array, int32_t offset) {
    return static_cast<uint8_t>(array[offset]);
}

}  // namespace

int32_t putIntAt(ByteArray& array, int32_t offset, int32_t value) {
    // Shifted as unsigned, so a negative value yields its plain bit pattern; 0x01020304 is stored
    // as 1, 2, 3, 4.
    const uint32_t bits = static_cast<uint32_t>(value);
    for (int32_t i = 0; i < 4; ++i)
        array[offset + i] = static_cast<int8_t>(bits >> (24 - 8 * i));
    return offset + 4;
}

int32_t putByteAt(ByteArray& array, int32_t offset, int32_t value) {
    array[offset] = static_cast<int8_t>(static_cast<uint32_t>(value) & 0xFFu);
    return offset + 1;
}

int32_t putBoolAt(ByteArray& array, int32_t offset, bool flag) {
    array[offset] = flag ? 1 : 0;
    return offset + 1;
}

int32_t getIntAt(const ByteArray& array, int32_t offset) {
    uint32_t bits = 0;
    for (int32_t i = 0; i < 4; ++i)
        bits = (bits << 8) | unsignedByte(array, offset + i);
    return static_cast<int32_t>(bits);
}

int32_t getByteAt(const ByteArray& array, int32_t offset) {
    return array[offset];
}

bool getBoolAt(const ByteArray& array, int32_t offset) {
    return array[offset] != 0;
}

int32_t putMaskAt(ByteArray& array, int32_t offset, uint64_t mask) {
    offset = putIntAt(array, offset, static_cast<int32_t>(static_cast<uint32_t>(mask)));
    return putIntAt(array, offset, static_cast<int32_t>(static_cast<uint32_t>(mask >> 32)));
}

uint64_t getMaskAt(const ByteArray& array, int32_t offset) {
    // Going through uint32_t stops a low half with bit 31 set from spreading ones into cells 32 to
    // 63.
    const uint64_t low = static_cast<uint32_t>(getIntAt(array, offset));
    const uint64_t high = static_cast<uint32_t>(getIntAt(array, offset + 4));
    return low | (high << 32);
}
