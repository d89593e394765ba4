// Builders of the constant tables and working arrays of the game's statics: a new zero-filled
// array, or one filled element by element from a list.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "runtime/lang/Array.h"
#include "runtime/lang/String.h"

CountedRef<ByteArray> byteTable(std::initializer_list<int32_t> values);
CountedRef<IntArray> intTable(std::initializer_list<int32_t> values);
CountedRef<ByteArray> zeroBytes(int32_t length);
CountedRef<IntArray> zeroInts(int32_t length);
// An array of `count` arrays, each a new zero-filled array of `innerLength` elements.
CountedRef<ArrayArray> arrayOfByteArrays(int32_t count, int32_t innerLength);
CountedRef<ArrayArray> arrayOfIntArrays(int32_t count, int32_t innerLength);
StringRef literal(const char16_t* text);
