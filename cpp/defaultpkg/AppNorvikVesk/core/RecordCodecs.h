// The big-endian codecs with which the save records are built and parsed in a byte array: 32-bit
// ints (two's complement), signed bytes and one-byte flags. The writers answer the offset behind
// what they wrote; the readers answer the value and the caller advances its offset itself.
// Callers keep the offsets inside the array (the record layouts are fixed and far below the
// shared buffer's length).
#pragma once

#include <cstdint>

#include "runtime/lang/Array.h"

// Writes value >> 24, >> 16, >> 8 and value at offset .. offset + 3; answers offset + 4.
int32_t putIntAt(ByteArray& array, int32_t offset, int32_t value);
// Writes the low 8 bits of value; answers offset + 1.
int32_t putByteAt(ByteArray& array, int32_t offset, int32_t value);
// Writes 1 for true, 0 for false; answers offset + 1.
int32_t putBoolAt(ByteArray& array, int32_t offset, bool flag);

// The big-endian int at offset, its first byte signed.
int32_t getIntAt(const ByteArray& array, int32_t offset);
// The signed byte at offset.
int32_t getByteAt(const ByteArray& array, int32_t offset);
// True when the byte at offset is not 0.
bool getBoolAt(const ByteArray& array, int32_t offset);

// Writes a 64-bit cell mask as two ints, cells 0..31 first, then 32..63; answers offset + 8.
int32_t putMaskAt(ByteArray& array, int32_t offset, uint64_t mask);
// Reads a mask written by putMaskAt.
uint64_t getMaskAt(const ByteArray& array, int32_t offset);
