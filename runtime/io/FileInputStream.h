// An input stream over one file, read through a 512-byte buffer. The stream can be capped to fewer
// bytes than the file holds (setLimit), so that a reader of a resource entry sees the entry as a
// file of its own: nothing past the cap is ever delivered, neither by read() nor by the array read
// nor by skip.
#pragma once

#include <cstdint>

#include "platform/WinTypes.h"
#include "runtime/io/InputStream.h"
#include "runtime/lang/String.h"

class FileInputStream : public InputStream {
public:
    static constexpr int32_t kBufferSize = 512;
    // remaining() when the file's size could not be learned: no cap.
    static constexpr int32_t kNoLimit = -1;

    // Opens the file for reading; isOpen() tells whether that worked.
    explicit FileInputStream(StringRef path);
    ~FileInputStream() override;

    bool isOpen() const { return file_ != nullptr; }
    // Bytes the stream may still deliver (the cap), kNoLimit when there is none.
    int32_t remaining() const { return remaining_; }

    int32_t available() override;
    void close() override;
    using InputStream::read;
    // Up to len bytes into b from off; -1 when the file or the cap has been reached.
    int32_t read(ByteArrayRef b, int32_t off, int32_t len) override;
    // The next byte, 0 to 255, or -1 at the end of the file or of the cap.
    int32_t read() override;
    // Discards up to n bytes, never past the cap; answers the number discarded.
    int64_t skip(int64_t n) override;
    // Caps the stream at n more bytes (a negative n leaves nothing to read).
    virtual void setLimit(int32_t n);

private:
    int32_t bufferedCount() const { return bufferEnd_ - bufferStart_; }
    // Refills the empty buffer with up to kBufferSize bytes of the file; false at its end.
    bool fillBuffer();
    void consume(int64_t count);

    HANDLE file_ = nullptr;
    int32_t remaining_ = 0;
    uint8_t buffer_[kBufferSize] = {};
    // The undelivered bytes of the buffer are buffer_[bufferStart_ .. bufferEnd_).
    int32_t bufferStart_ = 0;
    int32_t bufferEnd_ = 0;
};
