// The bit reading that both deflate decoders share: bits are taken least significant first from a
// 64-bit buffer that source bytes are added to one at a time. Past the end of the source the
// buffer is padded with 1-bits so that a code can still be looked up; a step that actually
// consumes padding ends the decoding as truncated.
//
// The decoder derives from DeflateBitReader<itself> and gives int nextSourceByte() (-1 at the end
// of the source) and end(InflateStatus).
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

#include "runtime/io/HuffmanTable.h"
#include "runtime/io/InflateStatus.h"

namespace DeflateWords {

inline uint64_t loadLittleEndian64(const uint8_t* bytes) {
    uint64_t value;
    std::memcpy(&value, bytes, sizeof value);
    if constexpr (std::endian::native == std::endian::big) value = __builtin_bswap64(value);
    return value;
}

inline uint64_t lowBits(uint64_t bits, uint32_t count) {
    return bits & ((uint64_t{1} << count) - 1);
}

}  // namespace DeflateWords

template <typename Decoder>
class DeflateBitReader {
public:
    // Takes count bits (count <= 32).
    bool takeBits(int count, uint32_t& value) {
        ensureBits(count);
        value = static_cast<uint32_t>(DeflateWords::lowBits(bitBuffer_, static_cast<uint32_t>(count)));
        return dropBits(count);
    }

    // Looks up the next code of table and consumes it. An unknown code ends the decoding: as
    // truncated when the real bits were too few to hold a whole code, else as invalid.
    bool decodeWith(const HuffmanTable& table, uint32_t& entry) {
        ensureBits(table.maxCodeLength());
        entry = table.lookup(bitBuffer_);
        if (HuffmanEntry::isInvalid(entry)) {
            decoder().end(realBitCount() < table.maxCodeLength() ? InflateStatus::Truncated
                                                                 : InflateStatus::Invalid);
            return false;
        }
        return dropBits(static_cast<int>(HuffmanEntry::codeLength(entry)));
    }

protected:
    // Makes at least count bits (count <= 32) valid.
    void ensureBits(int count) {
        while (bitCount_ < count) {
            int byte = decoder().nextSourceByte();
            if (byte < 0) {
                byte = 0xFF;
                paddingBits_ += 8;
            }
            bitBuffer_ |= static_cast<uint64_t>(byte) << bitCount_;
            bitCount_ += 8;
        }
    }

    bool dropBits(int count) {
        bitBuffer_ >>= count;
        bitCount_ -= count;
        if (bitCount_ < paddingBits_) {
            decoder().end(InflateStatus::Truncated);
            return false;
        }
        return true;
    }

    int realBitCount() const { return bitCount_ - paddingBits_; }

    // Bits above bitCount_ are 0 between steps.
    uint64_t bitBuffer_ = 0;
    int bitCount_ = 0;
    int paddingBits_ = 0;

private:
    Decoder& decoder() { return static_cast<Decoder&>(*this); }
};
