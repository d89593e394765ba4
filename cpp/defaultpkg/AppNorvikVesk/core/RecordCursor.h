// Cursors that write or read the fields of a save block one after the other with the record
// codecs, so that a block's writer and reader list its fields in the same order and the offset
// bookkeeping is done once.
//
// The reader holds every value to what the game itself stores in that place: a value outside its
// range is noted as a fault of the record (RecordFaults) and reads as a value inside it, so that no
// stored byte can take the game outside its tables or into an overflow.
#pragma once

#include <algorithm>
#include <cstdint>

#include "cpp/defaultpkg/AppNorvikVesk/core/RecordCodecs.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/RecordFaults.h"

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

    // A value in low..high; one outside is a fault and reads as the nearest end of the range.
    int32_t getInt(int32_t low, int32_t high) { return clamped(4, getIntAt(array_, offset_), low, high); }
    int32_t getByte(int32_t low, int32_t high) { return clamped(1, getByteAt(array_, offset_), low, high); }
    // An index in low..high; one outside is a fault and reads as fallback.
    int32_t getIndex(int32_t low, int32_t high, int32_t fallback) {
        return orFallback(4, getIntAt(array_, offset_), low, high, fallback);
    }
    int32_t getByteIndex(int32_t low, int32_t high, int32_t fallback) {
        return orFallback(1, getByteAt(array_, offset_), low, high, fallback);
    }
    // A bit mask of the allowed bits; any other bit set is a fault and is dropped.
    int32_t getIntMask(uint32_t allowed) {
        const auto bits = static_cast<uint32_t>(getIntAt(array_, offset_));
        if ((bits & ~allowed) != 0) noteFault(offset_, static_cast<int32_t>(bits));
        offset_ += 4;
        return static_cast<int32_t>(bits & allowed);
    }
    uint64_t getMask(uint64_t allowed) {
        const uint64_t mask = getMaskAt(array_, offset_);
        if ((mask & ~allowed) != 0) noteFault(offset_, static_cast<int64_t>(mask));
        offset_ += 8;
        return mask & allowed;
    }
    // A flag: any byte but 0 is true.
    bool getBool() { return advance(1, getBoolAt(array_, offset_) ? 1 : 0) != 0; }
    // A value whose checks the block makes itself (noteFault), or that the game replaces before
    // it is used.
    int32_t getAnyInt() { return advance(4, getIntAt(array_, offset_)); }
    int32_t getAnyByte() { return advance(1, getByteAt(array_, offset_)); }

    // Notes that the value read at `at` fails a check that involves other fields.
    static void noteFault(int32_t at, int64_t value) { RecordFaults::note(RecordFault{at, value}); }
    int32_t offset() const { return offset_; }

private:
    int32_t advance(int32_t width, int32_t value) {
        offset_ += width;
        return value;
    }
    int32_t clamped(int32_t width, int32_t value, int32_t low, int32_t high) {
        if (value < low || value > high) noteFault(offset_, value);
        return advance(width, std::clamp(value, low, high));
    }
    int32_t orFallback(int32_t width, int32_t value, int32_t low, int32_t high, int32_t fallback) {
        const bool inRange = value >= low && value <= high;
        if (!inRange) noteFault(offset_, value);
        return advance(width, inRange ? value : fallback);
    }
    const ByteArray& array_;
    int32_t offset_;
};

// Keeps a value read from a save inside low..high; anything outside becomes fallback, so that a
// damaged save cannot index past a table.
inline int32_t clampedIndex(int32_t value, int32_t low, int32_t high, int32_t fallback) {
    return value < low || value > high ? fallback : value;
}
