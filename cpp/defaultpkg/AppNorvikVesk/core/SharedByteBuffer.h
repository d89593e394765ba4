// The one byte array into which resources are read whole and records are serialised, and the
// routine that reads a resource into it.
#pragma once

#include <cstdint>

#include "runtime/io/InputStream.h"
#include "runtime/lang/Array.h"
#include "runtime/lang/String.h"

namespace SharedByteBuffer {

// The buffer's fixed length; a resource read whole is at most this long.
inline constexpr int32_t LENGTH = 74738;

// The buffer, or null before initStatics and after releaseStatics.
ByteArrayRef get();

// Creates the buffer (zero-filled) when it does not exist yet.
void initStatics();
// Releases the buffer.
void releaseStatics();

// Reads the stream into the buffer from offset 0 until the stream ends or the buffer is full and
// returns the number of bytes read (0 when there is no stream or no buffer). The stream is not
// closed.
int32_t fillFromStream(const InputStreamRef& stream);

}  // namespace SharedByteBuffer

// Reads the named resource whole into the SharedByteBuffer, from offset 0, and returns its length.
// Returns -1 when the resource does not exist, when it is longer than the buffer, or when the
// buffer does not exist: a caller never parses bytes left over from an earlier read.
int32_t readWholeResource(StringRef path);
