// Helpers for the inflate tests: test data, zlib as the reference compressor, hand-made deflate
// bit streams, and decoding through our stream.
#pragma once

#include <zlib.h>

#include <cstdint>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "StreamTestSupport.h"
#include "runtime/io/ByteArrayInputStream.h"
#include "runtime/io/InflateInstructionSet.h"
#include "runtime/io/InflaterInputStream.h"

namespace streamtest {

// The instruction sets of the decoders' fast loops that this processor runs: tests go through
// each of them.
inline std::vector<InflateInstructionSet> inflateInstructionSets() {
    std::vector<InflateInstructionSet> sets{InflateInstructionSet::plain};
    if (inflateInstructionSetAvailable(InflateInstructionSet::bmi2))
        sets.push_back(InflateInstructionSet::bmi2);
    return sets;
}

inline std::string instructionSetName(InflateInstructionSet set) {
    return set == InflateInstructionSet::bmi2 ? "bmi2" : "plain";
}

// Runs the decoders with one instruction set while it lives; then the best one again.
class UsingInflateInstructionSet {
public:
    explicit UsingInflateInstructionSet(InflateInstructionSet set) { chooseInflateInstructionSet(set); }
    ~UsingInflateInstructionSet() { chooseInflateInstructionSet(inflateInstructionSets().back()); }
    UsingInflateInstructionSet(const UsingInflateInstructionSet&) = delete;
    UsingInflateInstructionSet& operator=(const UsingInflateInstructionSet&) = delete;
};

// Incompressible bytes.
inline Bytes randomBytes(size_t size, uint32_t seed) {
    std::mt19937 random(seed);
    Bytes bytes(size);
    for (uint8_t& b : bytes)
        b = static_cast<uint8_t>(random());
    return bytes;
}

// Text-like: words of a small vocabulary with spaces, punctuation and line ends.
inline Bytes textBytes(size_t size, uint32_t seed) {
    static const char* const words[] = {"the",   "stone", "runner", "glyph",  "riddle", "sunken", "gate",
                                        "crack", "joker", "relic",  "board",  "level",  "time",   "of",
                                        "and",   "a",     "moves",  "slides", "cell",   "colour"};
    std::mt19937 random(seed);
    Bytes bytes;
    while (bytes.size() < size) {
        std::string word = words[random() % 20];
        for (char c : word)
            bytes.push_back(static_cast<uint8_t>(c));
        uint32_t r = random() % 16;
        bytes.push_back(r == 0 ? '\n' : r == 1 ? ',' : ' ');
    }
    bytes.resize(size);
    return bytes;
}

// Image-like: rows of slowly changing RGB pixels with noise, each row led by a filter byte.
inline Bytes imageBytes(size_t size, uint32_t seed) {
    std::mt19937 random(seed);
    Bytes bytes;
    const int width = 256;
    for (int y = 0; bytes.size() < size; ++y) {
        bytes.push_back(static_cast<uint8_t>(y % 5));
        for (int x = 0; x < width; ++x) {
            int noise = static_cast<int>(random() % 7) - 3;
            bytes.push_back(static_cast<uint8_t>((x + y) / 3 + noise));
            bytes.push_back(static_cast<uint8_t>(x * 2 > 200 ? 200 : x * 2));
            bytes.push_back(static_cast<uint8_t>(((x / 16) ^ (y / 16)) & 1 ? 40 : 220));
        }
    }
    bytes.resize(size);
    return bytes;
}

// Screenshot-like: rows of RGB pixels with flat areas of one colour and lines of small glyphs,
// each row led by the filter byte 1 and stored as differences to the pixel on the left, as PNG
// writers store such images: long runs of zeros, and long matches a glyph or rows back.
inline Bytes screenBytes(size_t size, uint32_t seed) {
    std::mt19937 random(seed);
    const int width = 480;
    std::vector<uint8_t> glyphs(16 * 8);  // 16 glyphs of 8 rows of 6 pixels
    for (uint8_t& row : glyphs)
        row = static_cast<uint8_t>(random() & 0x3F);
    uint32_t background = 0;
    const uint32_t ink = 0x202020;
    Bytes bytes;
    for (int y = 0; bytes.size() < size; ++y) {
        if (y % 96 == 0) background = random() & 0xFFFFFF;
        bytes.push_back(1);
        const int lineRow = y % 16;
        uint32_t left = 0;
        for (int x = 0; x < width; ++x) {
            uint32_t pixel = background;
            if (lineRow < 8 && x >= 24 && x < width - 24) {
                const uint32_t glyph =
                    (static_cast<uint32_t>(x / 6) * 7 + static_cast<uint32_t>(y / 16) * 13) % 16;
                if ((glyphs[glyph * 8 + static_cast<uint32_t>(lineRow)] >> (x % 6)) & 1) pixel = ink;
            }
            for (int shift = 16; shift >= 0; shift -= 8)
                bytes.push_back(static_cast<uint8_t>((pixel >> shift) - (left >> shift)));
            left = pixel;
        }
    }
    bytes.resize(size);
    return bytes;
}

// Long runs of one byte (259 to 1200 long): zlib codes each run as matches of the longest length,
// 258, which only this data makes it use.
inline Bytes runBytes(size_t size, uint32_t seed) {
    std::mt19937 random(seed);
    Bytes bytes;
    while (bytes.size() < size) {
        const size_t run = 259 + random() % 942;
        bytes.insert(bytes.end(), run, static_cast<uint8_t>(random()));
    }
    bytes.resize(size);
    return bytes;
}

struct ZlibOptions {
    int level = Z_DEFAULT_COMPRESSION;
    int windowBits = 15;  // negative: raw deflate
    int strategy = Z_DEFAULT_STRATEGY;
    int memLevel = 8;
    // When above 0, the input is fed in pieces of this size, each ended with flushMode.
    size_t flushEvery = 0;
    int flushMode = Z_SYNC_FLUSH;
};

inline Bytes zlibCompress(const Bytes& input, const ZlibOptions& options = {}) {
    z_stream stream{};
    if (deflateInit2(&stream, options.level, Z_DEFLATED, options.windowBits, options.memLevel,
                     options.strategy) != Z_OK) {
        throw std::runtime_error("deflateInit2 failed");
    }
    Bytes output(deflateBound(&stream, input.size()) + 64 + input.size() / 8);
    stream.next_out = output.data();
    stream.avail_out = static_cast<uInt>(output.size());
    size_t position = 0;
    do {
        size_t piece = options.flushEvery > 0 ? std::min(options.flushEvery, input.size() - position)
                                              : input.size() - position;
        stream.next_in = const_cast<Bytef*>(input.data() + position);
        stream.avail_in = static_cast<uInt>(piece);
        position += piece;
        bool last = position == input.size();
        int result = deflate(&stream, last ? Z_FINISH : options.flushMode);
        if (result == Z_STREAM_ERROR || (last && result != Z_STREAM_END))
            throw std::runtime_error("deflate failed");
    } while (position < input.size());
    output.resize(stream.total_out);
    deflateEnd(&stream);
    return output;
}

// zlib's own inflate, for the benchmarks and as a second opinion.
inline Bytes zlibInflate(const Bytes& input, size_t expectedSize, int windowBits = 15) {
    z_stream stream{};
    inflateInit2(&stream, windowBits);
    Bytes output(expectedSize);
    stream.next_in = const_cast<Bytef*>(input.data());
    stream.avail_in = static_cast<uInt>(input.size());
    stream.next_out = output.data();
    stream.avail_out = static_cast<uInt>(output.size());
    inflate(&stream, Z_FINISH);
    output.resize(stream.total_out);
    inflateEnd(&stream);
    return output;
}

struct InflateResult {
    Bytes bytes;
    InflaterInputStream::Status status;
    int32_t windowSize;
};

// Decodes with our stream, reading in pieces of readSize bytes (0: one read for all of it).
inline InflateResult inflateWithStream(const Bytes& compressed, bool raw, size_t expectedSize,
                                       int32_t readSize = 0) {
    auto source = makeRef<ByteArrayInputStream>(byteArrayOf(compressed));
    auto stream = makeRef<InflaterInputStream>(source, raw);
    // Room for more than expected, so that bytes past the end would show.
    const int32_t capacity = static_cast<int32_t>(expectedSize + 1000);
    ByteArrayRef buffer = makeRef<ByteArray>(capacity);
    int32_t total = 0;
    if (readSize <= 0) {
        total = stream->read(buffer, 0, capacity);
    } else {
        while (total < capacity) {
            int32_t got = stream->read(buffer, total, std::min(readSize, capacity - total));
            if (got <= 0) break;
            total += got;
        }
    }
    return {bytesOf(buffer, total), stream->status(), stream->windowSize()};
}

// Writes deflate bit streams by hand: bits least significant first, Huffman codes most
// significant bit first.
class DeflateBitWriter {
public:
    void bits(uint32_t value, int count) {
        for (int i = 0; i < count; ++i)
            pushBit((value >> i) & 1);
    }
    void code(uint32_t value, int length) {
        for (int i = length - 1; i >= 0; --i)
            pushBit((value >> i) & 1);
    }
    // The fixed literal/length code of symbol.
    void fixedSymbol(int symbol) {
        if (symbol < 144) return code(0x30 + symbol, 8);
        if (symbol < 256) return code(0x190 + symbol - 144, 9);
        if (symbol < 280) return code(symbol - 256, 7);
        code(0xC0 + symbol - 280, 8);
    }
    void fixedDistance(int symbol) { code(static_cast<uint32_t>(symbol), 5); }
    void alignToByte() {
        while (bitCount_ % 8 != 0)
            pushBit(0);
    }
    void byte(uint8_t value) { bits(value, 8); }
    Bytes finish() {
        alignToByte();
        return bytes_;
    }

private:
    void pushBit(uint32_t bit) {
        if (bitCount_ % 8 == 0) bytes_.push_back(0);
        bytes_.back() |= static_cast<uint8_t>(bit << (bitCount_ % 8));
        ++bitCount_;
    }
    Bytes bytes_;
    size_t bitCount_ = 0;
};

}  // namespace streamtest
