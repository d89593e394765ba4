// Reading a counted number of bytes from a stream.
#pragma once

#include <cstdint>

#include "runtime/io/InputStream.h"

// Reads exactly count bytes from the stream into the array at offset, repeating the read while
// the stream delivers fewer bytes than asked for. Returns count, or -1 when the stream ends first,
// when there is no stream or array, or when the range lies outside the array.
int32_t readBytesFully(const InputStreamRef& stream, const ByteArrayRef& array, int32_t offset,
                       int32_t count);
