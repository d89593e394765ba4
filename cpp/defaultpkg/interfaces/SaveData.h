// The application's record serialisation: each store key's record is written to and read from a
// byte buffer from an offset, answering the offset behind it.
#pragma once

#include <cstdint>

#include "runtime/lang/Array.h"
#include "runtime/lang/String.h"

class SaveData {
public:
    static constexpr TypeId TYPE_ID = 0x70000056;

    virtual int32_t write(StringRef /*key*/, CountedRef<ByteArray> /*buffer*/, int32_t offset) {
        return offset;
    }
    virtual int32_t read(StringRef /*key*/, CountedRef<ByteArray> /*buffer*/, int32_t offset) {
        return offset;
    }
    virtual void setDefaults(StringRef /*key*/) {}
    virtual void markStoreError() {}

protected:
    ~SaveData() = default;
};
