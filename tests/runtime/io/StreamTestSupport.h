// Small streams for the stream tests: a byte sink that records what it gets, and a byte source
// that counts its closes and can deliver its bytes in small pieces.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "runtime/io/InputStream.h"
#include "runtime/io/OutputStream.h"

namespace streamtest {

using Bytes = std::vector<uint8_t>;

// The copy is skipped for an empty vector, whose data pointer may be null, as is that of an array
// without elements.
inline ByteArrayRef byteArrayOf(const Bytes& bytes) {
    ByteArrayRef array = makeRef<ByteArray>(static_cast<int32_t>(bytes.size()));
    if (!bytes.empty()) std::memcpy(array->data(), bytes.data(), bytes.size());
    return array;
}

// A negative count gives an empty result, so the -1 a read returns at the end can be passed
// straight in. The count must not exceed the array's length, since nothing here compares the two.
inline Bytes bytesOf(const ByteArrayRef& array, int32_t count) {
    const uint8_t* data = reinterpret_cast<const uint8_t*>(array->data());
    return Bytes(data, data + std::max(0, count));
}

// A lone "-" stands for no bytes. Digits are taken in pairs and an odd last one is dropped: "414"
// gives the single byte 0x41.
inline Bytes fromHex(const std::string& hex) {
    Bytes bytes;
    if (hex == "-") return bytes;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back(static_cast<uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return bytes;
}

class RecordingOutputStream : public OutputStream {
public:
    using OutputStream::write;
    void close() override { ++closes; }
    void flush() override { ++flushes; }
    // Keeps the low 8 bits: 0x148 is recorded as 0x48.
    void write(int32_t value) override { bytes.push_back(static_cast<uint8_t>(value)); }
    // The range is used as given, so off and len must be non-negative and lie within b.
    void write(ByteArrayRef b, int32_t off, int32_t len) override {
        const uint8_t* data = reinterpret_cast<const uint8_t*>(b->data());
        bytes.insert(bytes.end(), data + off, data + off + len);
    }

    Bytes bytes;
    int closes = 0;
    int flushes = 0;
};

// Delivers its bytes at most pieceSize at a time; -1 at the end, like a byte-array stream.
class PiecewiseInputStream : public InputStream {
public:
    // The default piece size is so large that in practice only the requested length and the
    // remaining bytes limit a read.
    explicit PiecewiseInputStream(Bytes bytes, int32_t pieceSize = 1 << 30)
        : bytes_(std::move(bytes)), pieceSize_(pieceSize) {}

    using InputStream::read;
    int32_t available() override { return static_cast<int32_t>(bytes_.size() - position_); }
    void close() override { ++closes; }
    // The elements are unsigned, so a 0xFF byte comes back as 255 and can't be confused with the
    // -1 for the end.
    int32_t read() override { return position_ < bytes_.size() ? bytes_[position_++] : -1; }
    int32_t read(ByteArrayRef b, int32_t off, int32_t len) override {
        if (position_ >= bytes_.size()) return -1;
        // The smallest of the three limits wins: with 5 bytes left, len 4 and a piece size of 3,
        // the call delivers 3 and the next one 2.
        int32_t count = std::min({len, pieceSize_, available()});
        std::memcpy(b->data() + off, bytes_.data() + position_, static_cast<size_t>(count));
        position_ += static_cast<size_t>(count);
        return count;
    }
    // The piece size does not apply here. A negative n moves nothing, and with 3 bytes left
    // skip(10) returns 3.
    int64_t skip(int64_t n) override {
        int64_t count = std::clamp<int64_t>(n, 0, available());
        position_ += static_cast<size_t>(count);
        return count;
    }

    int closes = 0;

private:
    Bytes bytes_;
    size_t position_ = 0;
    int32_t pieceSize_;
};

}  // namespace streamtest
