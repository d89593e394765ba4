// The base of every output stream: the operations that all byte sinks answer.
#pragma once

#include <cstdint>

#include "runtime/lang/Array.h"
#include "runtime/lang/CountedRef.h"

using ByteArrayRef = CountedRef<ByteArray>;

class OutputStream : public Object {
public:
    // Ends the stream.
    virtual void close() = 0;
    // Hands on whatever is buffered; unbuffered streams do nothing.
    virtual void flush();
    // Writes the low 8 bits of value as one byte.
    virtual void write(int32_t value) = 0;
    // Writes len bytes of b from index off. The caller keeps the range inside b.
    virtual void write(ByteArrayRef b, int32_t off, int32_t len) = 0;
    // Writes the whole of b.
    virtual void write(ByteArrayRef b);
};

using OutputStreamRef = Ref<OutputStream>;
