// A read position over the first `limit` bytes of a byte array with every read checked: a read
// past the limit marks the cursor failed and answers 0, so a parser can read a whole section and
// test once at its end.
#pragma once

#include <cstdint>

#include "runtime/lang/Array.h"

class ByteCursor {
public:
    ByteCursor(const Ref<ByteArray>& bytes, int32_t limit)
        : bytes_(bytes), limit_(bytes && limit <= bytes->elementCount() ? limit : 0) {}

    bool failed() const { return failed_; }
    int32_t position() const { return position_; }
    int32_t remaining() const { return limit_ - position_; }
    void fail() { failed_ = true; }

    bool skip(int32_t count) {
        if (!has(count)) return false;
        position_ += count;
        return true;
    }
    int32_t readByte() { return has(1) ? (*bytes_)[position_++] : 0; }
    int32_t readUnsignedByte() { return readByte() & 0xFF; }
    int32_t readShort() { return static_cast<int16_t>(readUnsignedShort()); }
    int32_t readUnsignedShort() {
        if (!has(2)) return 0;
        const int32_t high = (*bytes_)[position_] & 0xFF;
        const int32_t low = (*bytes_)[position_ + 1] & 0xFF;
        position_ += 2;
        return high << 8 | low;
    }
    // A new array of the next count bytes; null (and failed) when they are not all there.
    Ref<ByteArray> readBytes(int32_t count) {
        if (!has(count)) return nullptr;
        Ref<ByteArray> copy = makeRef<ByteArray>(count);
        arraycopyBytes(bytes_, position_, copy, 0, count);
        position_ += count;
        return copy;
    }

private:
    bool has(int32_t count) {
        if (failed_ || count < 0 || count > limit_ - position_) {
            failed_ = true;
            return false;
        }
        return true;
    }

    Ref<ByteArray> bytes_;
    int32_t limit_;
    int32_t position_ = 0;
    bool failed_ = false;
};
