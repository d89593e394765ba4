// The base of every input stream: the operations that all byte sources answer, with shared
// defaults for the ones most streams do not need.
#pragma once

#include <cstdint>

#include "runtime/lang/Array.h"
#include "runtime/lang/CountedRef.h"

using ByteArrayRef = CountedRef<ByteArray>;

class InputStream : public Object {
public:
    // Number of bytes that can be read now.
    virtual int32_t available() = 0;
    // Ends the stream and lets go of what it holds.
    virtual void close() = 0;
    // Remembers the position; streams without mark support ignore it.
    virtual void mark(int32_t readLimit);
    virtual bool markSupported();
    // Reads up to len bytes into b from index off and returns the number read. The caller keeps
    // off and len inside b; the stream does not test them.
    virtual int32_t read(ByteArrayRef b, int32_t off, int32_t len) = 0;
    // The same for the whole of b.
    virtual int32_t read(ByteArrayRef b);
    // The next byte; each stream says what it gives at its end.
    virtual int32_t read() = 0;
    // Returns to the mark; streams without mark support ignore it.
    virtual void reset();
    // Discards up to n bytes and returns the number discarded.
    virtual int64_t skip(int64_t n) = 0;
};

using InputStreamRef = Ref<InputStream>;
