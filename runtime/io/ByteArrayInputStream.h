// An input stream over the first bytes of a byte array in memory.
#pragma once

#include "runtime/io/InputStream.h"

class ByteArrayInputStream : public InputStream {
public:
    // Reads the whole of buf.
    explicit ByteArrayInputStream(ByteArrayRef buf);
    // Reads the first count bytes of buf.
    ByteArrayInputStream(ByteArrayRef buf, int32_t count);

    using InputStream::read;
    int32_t available() override;
    void close() override;
    // The next byte (0 to 255), or -1 at the end.
    int32_t read() override;
    // Copies up to len bytes; -1 when nothing is left.
    int32_t read(ByteArrayRef b, int32_t off, int32_t len) override;
    int64_t skip(int64_t n) override;

private:
    ByteArrayRef buf_;
    int32_t count_ = 0;
    int32_t pos_ = 0;
};
