// An output stream over one file. Opening replaces the file: an existing file is deleted and a
// new, empty one created. Writes go straight to the file; failed() tells whether the open or any
// write, sync or close failed, so that a caller who must know (the record stores) can check.
#pragma once

#include <cstdint>

#include "platform/WinTypes.h"
#include "runtime/io/OutputStream.h"
#include "runtime/lang/String.h"

class FileOutputStream : public OutputStream {
public:
    explicit FileOutputStream(StringRef path);
    ~FileOutputStream() override;

    void close() override;
    using OutputStream::write;
    void write(int32_t value) override;
    void write(ByteArrayRef b, int32_t off, int32_t len) override;

    // Hands the written bytes through to the storage device.
    void sync();
    // True when the file could not be created, or a write, sync or close failed.
    bool failed() const { return failed_; }

private:
    void writeBytes(const void* bytes, int32_t count);

    HANDLE file_ = nullptr;
    bool failed_ = false;
};
