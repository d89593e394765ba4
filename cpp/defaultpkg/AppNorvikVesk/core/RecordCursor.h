// Cursors that write or read the fields of a save block one after the other with the record
// codecs, so that a block's writer and reader list its fields in the same order and the offset
// bookkeeping is done once.
#pragma once

#include <cstdint>

#include "cpp/defaultpkg/AppNorvikVesk/core/RecordCodecs.h"

class RecordWriter {
public:
    RecordWriter(ByteArray& array, int32_t offset) : array_(array), offset_(offset) {}
    void putInt(int32_t value) { offset_ = putIntAt(array_, offset_, value); }
    void putByte(int32_t value) { offset_ = putByteAt(array_, offset_, value); }
    void putBool(bool flag) { offset_ = putBoolAt(array_, offset_, flag); }
    void putMask(uint64_t mask) { offset_ = putMaskAt(array_, offset_, mask); }
    int32_t offset() const { return offset_; }

private:
    ByteArray& array_;
    int32_t offset_;
};

class RecordReader {
public:
    RecordReader(const ByteArray& array, int32_t offset) : array_(array), offset_(offset) {}
    int32_t getInt() { return advance(4, getIntAt(array_, offset_)); }
    int32_t getByte() { return advance(1, getByteAt(array_, offset_)); }
    bool getBool() { return advance(1, getBoolAt(array_, offset_) ? 1 : 0) != 0; }
    uint64_t getMask() {
        const uint64_t mask = getMaskAt(array_, offset_);
        offset_ += 8;
        return mask;
    }
    int32_t offset() const { return offset_; }

private:
    int32_t advance(int32_t width, int32_t value) {
        offset_ += width;
        return value;
    }
    const ByteArray& array_;
    int32_t offset_;
};

// Keeps a value read from a save inside low..high; anything outside becomes fallback, so that a
// damaged save cannot index past a table.
inline int32_t clampedIndex(int32_t value, int32_t low, int32_t high, int32_t fallback) {
    return value < low || value > high ? fallback : value;
}
