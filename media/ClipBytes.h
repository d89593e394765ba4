// Reading a whole clip from a stream into memory, shared by the players.
#pragma once

#include <cstdint>

#include "runtime/io/InputStream.h"

// Reads up to `size` bytes from the stream. A read that delivers nothing (end of the stream or an
// error) ends the reading, and the array then holds only the bytes that arrived, so a stream that
// promised more than it has can never keep the reader waiting. Never null (an empty array for a
// null stream or a size of 0 or less).
ByteArrayRef readClipBytes(const InputStreamRef& stream, int32_t size);

// Discards `count` bytes of the stream; false when the stream ended first.
bool skipClipBytes(const InputStreamRef& stream, int64_t count);
