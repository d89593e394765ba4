// The one data stream over which the staged loader reads a resource item by item: the text pack,
// the packed images and the sound bank. The loaders take turns; only one holds the stream at a
// time, and each keeps its own read position and item index here.
#pragma once

#include <cstdint>

#include "runtime/io/DataInputStream.h"
#include "runtime/lang/String.h"

namespace SharedResourceStream {

struct Statics {
    Ref<DataInputStream> stream;  // null when no item source is open
    int32_t readPosition = 0;     // bytes consumed since the stream was opened
    int32_t itemIndex = 0;        // the next item to read; -1 right after opening
};

Statics& statics();

// No stream, position and index 0.
void initStatics();
// Closes and releases the stream.
void releaseStatics();

bool isOpen();

// Opens the named resource into the shared stream (read position 0, item index -1). False, with no
// stream, when the resource does not exist. An open stream is closed first.
bool open(StringRef path);

// Closes the stream and clears the reference.
void close();

// Skips exactly count bytes and advances the read position; false when the stream ends first, the
// count is negative or no stream is open.
bool skipExactly(int32_t count);

// The next unsigned 16-bit big-endian number, or -1 when the stream ends first; advances the read
// position by what was read.
int32_t readUnsignedShortOrEnd();

}  // namespace SharedResourceStream

// Skips exactly count bytes of a stream; false when it ends first or the count is negative.
bool skipStreamExactly(InputStream& stream, int64_t count);

// The next unsigned byte of a stream, or -1 at its end.
int32_t readByteOrEnd(InputStream& stream);
// The next unsigned big-endian 16-bit number of a stream, or -1 when it ends first.
int32_t readUnsignedShortOrEnd(InputStream& stream);
