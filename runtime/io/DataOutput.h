// The typed writing operations of a data output stream, as an interface of their own.
#pragma once

#include <cstdint>

#include "runtime/lang/Array.h"
#include "runtime/lang/CountedRef.h"

class DataOutput {
public:
    virtual void write(int32_t value) = 0;
    virtual void write(CountedRef<ByteArray> b, int32_t off, int32_t len) = 0;
    virtual void write(CountedRef<ByteArray> b) = 0;
    virtual void writeBoolean(bool value) = 0;
    virtual void writeByte(int32_t value) = 0;
    virtual void writeChar(int32_t value) = 0;
    virtual void writeChars(StringRef text) = 0;
    virtual void writeInt(int32_t value) = 0;
    virtual void writeLong(int64_t value) = 0;
    virtual void writeShort(int32_t value) = 0;
    // False, with nothing written, when the text does not fit the 16-bit byte count.
    virtual bool writeUTF(StringRef text) = 0;

protected:
    ~DataOutput() = default;
};
