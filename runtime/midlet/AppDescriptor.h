// Reads the application descriptor: one byte per character, each property a key, a colon and a
// value up to the next line end, both trimmed. Bytes 0x80 to 0xFF become 0xFF80 to 0xFFFF.
#pragma once

#include <cstdint>

#include "runtime/io/InputStream.h"
#include "runtime/lang/Array.h"
#include "runtime/lang/String.h"

constexpr int32_t kAppDescriptorCapacity = 100;

// Fills keys[i] and values[i] in file order and answers the number of properties read. A key runs
// from the end of the previous value to the next colon, across line ends; an entry cut short by
// the end of the input is dropped, and properties past the capacity of the arrays are dropped.
// The input ends when its available() reaches 0 or its read() answers -1.
int32_t readAppDescriptor(InputStream& in, StringArray& keys, StringArray& values);
