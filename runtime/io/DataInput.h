// The typed reading operations of a data input stream, as an interface of their own.
#pragma once

#include <cstdint>

#include "runtime/lang/Array.h"
#include "runtime/lang/CountedRef.h"

class DataInput {
public:
    virtual bool readBoolean() = 0;
    virtual int8_t readByte() = 0;
    virtual char16_t readChar() = 0;
    // One read of the range; answers what that read answers.
    virtual int32_t readFullyRange(CountedRef<ByteArray> b, int32_t off, int32_t len) = 0;
    virtual int32_t readFully(CountedRef<ByteArray> b) = 0;
    virtual int32_t readInt() = 0;
    virtual int64_t readLong() = 0;
    virtual int16_t readShort() = 0;
    virtual int32_t readUnsignedByte() = 0;
    virtual int32_t readUnsignedShort() = 0;
    virtual StringRef readUTF() = 0;
    virtual int32_t skipBytes(int32_t n) = 0;

protected:
    ~DataInput() = default;
};
