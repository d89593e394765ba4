// The whole-buffer decoder must give what the streaming decoder gives for the same data and
// output size, byte for byte and with the same end: on zlib's streams of every kind, cut at
// every place, with bytes flipped at random, and into outputs smaller than the data; with each
// instruction set of the decoders' fast loops that the processor runs.
#include "runtime/io/BufferInflater.h"

#include <gtest/gtest.h>

#include "InflateTestSupport.h"
#include "runtime/io/DeflateAlphabet.h"

using namespace streamtest;

namespace {

struct Decoded {
    Bytes bytes;
    InflateStatus status;
};

Decoded withStream(const Bytes& compressed, bool raw, size_t capacity) {
    auto stream = makeRef<InflaterInputStream>(makeRef<ByteArrayInputStream>(byteArrayOf(compressed)), raw);
    ByteArrayRef buffer = makeRef<ByteArray>(static_cast<int32_t>(capacity));
    int32_t got = capacity == 0 ? 0 : stream->read(buffer, 0, static_cast<int32_t>(capacity));
    return {bytesOf(buffer, got), stream->status()};
}

Decoded withBuffer(const Bytes& compressed, bool raw, size_t capacity) {
    Bytes out(capacity);
    BufferInflateResult result = inflateBuffer(compressed, raw, out);
    EXPECT_LE(result.produced, capacity);
    out.resize(result.produced);
    return {out, result.status};
}

// Same bytes; the same end whenever the output did not fill up (a full output may leave either
// decoder short of the end).
void expectSameAsStream(const Bytes& compressed, bool raw, size_t capacity, const std::string& what) {
    Decoded stream = withStream(compressed, raw, capacity);
    Decoded buffer = withBuffer(compressed, raw, capacity);
    ASSERT_EQ(buffer.bytes.size(), stream.bytes.size()) << what;
    ASSERT_TRUE(buffer.bytes == stream.bytes) << what;
    if (stream.bytes.size() < capacity) {
        ASSERT_EQ(static_cast<int>(buffer.status), static_cast<int>(stream.status)) << what;
    }
}

Bytes dataOfKind(int kind, size_t size, uint32_t seed) {
    switch (kind) {
        case 0:
            return randomBytes(size, seed);
        case 1:
            return textBytes(size, seed);
        case 2:
            return imageBytes(size, seed);
        case 4:
            return screenBytes(size, seed);
        default:
            return runBytes(size, seed);
    }
}

}  // namespace

class BufferInflaterWith : public testing::TestWithParam<InflateInstructionSet> {
protected:
    UsingInflateInstructionSet instructionSet_{GetParam()};
};

INSTANTIATE_TEST_SUITE_P(InstructionSets, BufferInflaterWith, testing::ValuesIn(inflateInstructionSets()),
                         [](const testing::TestParamInfo<InflateInstructionSet>& info) {
                             return instructionSetName(info.param);
                         });

TEST_P(BufferInflaterWith, DecodesZlibStreamsOfEveryKindIntoOutputsOfEverySize) {
    struct Variant {
        const char* name;
        ZlibOptions options;
    };
    std::vector<Variant> variants;
    for (int level : {0, 1, 6, 9}) {
        ZlibOptions options;
        options.level = level;
        variants.push_back({"level", options});
    }
    ZlibOptions fixed;
    fixed.strategy = Z_FIXED;
    variants.push_back({"fixed", fixed});
    ZlibOptions rle;
    rle.strategy = Z_RLE;
    variants.push_back({"rle", rle});
    ZlibOptions raw;
    raw.windowBits = -15;
    variants.push_back({"raw", raw});
    ZlibOptions smallWindow;
    smallWindow.windowBits = 9;
    variants.push_back({"window512", smallWindow});
    ZlibOptions flushed;
    flushed.flushEvery = 7000;
    variants.push_back({"flushed", flushed});

    for (int kind = 0; kind < 5; ++kind) {
        Bytes original = dataOfKind(kind, 90000, 40 + static_cast<uint32_t>(kind));
        for (const Variant& variant : variants) {
            const bool isRaw = variant.options.windowBits < 0;
            Bytes compressed = zlibCompress(original, variant.options);
            Decoded whole = withBuffer(compressed, isRaw, original.size() + 1000);
            std::string what = std::string(variant.name) + " kind " + std::to_string(kind);
            ASSERT_TRUE(whole.bytes == original) << what;
            EXPECT_EQ(whole.status, InflateStatus::Finished) << what;
            for (size_t capacity : {original.size(), original.size() - 1, original.size() / 2, size_t{300},
                                    size_t{1}, size_t{0}}) {
                Decoded part = withBuffer(compressed, isRaw, capacity);
                ASSERT_EQ(part.bytes.size(), capacity) << what;
                ASSERT_TRUE(std::equal(part.bytes.begin(), part.bytes.end(), original.begin())) << what;
            }
        }
    }
}

TEST_P(BufferInflaterWith, EveryCutEndsLikeTheStream) {
    Bytes original = textBytes(5000, 3);
    Bytes noise = randomBytes(1200, 4);
    original.insert(original.begin() + 2500, noise.begin(), noise.end());
    for (int level : {0, 1, 6}) {
        ZlibOptions options;
        options.level = level;
        Bytes compressed = zlibCompress(original, options);
        for (size_t cut = 0; cut < compressed.size(); ++cut) {
            Bytes shortened(compressed.begin(), compressed.begin() + static_cast<long>(cut));
            expectSameAsStream(shortened, false, original.size() + 100,
                               "level " + std::to_string(level) + " cut " + std::to_string(cut));
        }
    }
}

// Flipped bytes reach the faults of the format (bad codes, distances before the start of the
// data or past the window, cut stored blocks) at random places.
TEST_P(BufferInflaterWith, DamagedStreamsEndLikeTheStream) {
    std::mt19937 random(77);
    for (int kind = 1; kind < 5; ++kind) {
        Bytes original = dataOfKind(kind, 20000, 90 + static_cast<uint32_t>(kind));
        for (int level : {1, 6}) {
            ZlibOptions options;
            options.level = level;
            options.windowBits = kind == 3 ? 10 : 15;
            const Bytes compressed = zlibCompress(original, options);
            for (int trial = 0; trial < 150; ++trial) {
                Bytes damaged = compressed;
                const int flips = 1 + static_cast<int>(random() % 3);
                for (int i = 0; i < flips; ++i) {
                    damaged[2 + random() % (damaged.size() - 2)] ^=
                        static_cast<uint8_t>(1u << (random() % 8));
                }
                const size_t capacity = trial % 5 == 0 ? original.size() / 3 : original.size() * 2;
                expectSameAsStream(damaged, false, capacity,
                                   "kind " + std::to_string(kind) + " trial " + std::to_string(trial));
            }
        }
    }
}

TEST(BufferInflater, HeaderFaultsEndAtOnce) {
    EXPECT_EQ(withBuffer({}, false, 10).status, InflateStatus::Truncated);
    EXPECT_EQ(withBuffer({0x78}, false, 10).status, InflateStatus::Truncated);
    // A window over 32 KiB.
    Decoded refused = withBuffer({0x88, 0x1D, 0x03, 0x00}, false, 10);
    EXPECT_EQ(refused.status, InflateStatus::Invalid);
    EXPECT_TRUE(refused.bytes.empty());
}

// A match reaching before the first byte copies zeros, in the fast loop (plenty of input and
// output) and byte by byte near the ends; a small output cuts the match.
TEST_P(BufferInflaterWith, MatchBeforeTheFirstByteCopiesZeros) {
    DeflateBitWriter writer;
    writer.bits(1, 1);
    writer.bits(1, 2);
    writer.fixedSymbol('a');
    writer.fixedSymbol(265);  // length 11 with one extra bit
    writer.bits(0, 1);
    writer.fixedDistance(4);  // distance 5 with one extra bit
    writer.bits(0, 1);
    writer.fixedSymbol(256);
    Bytes compressed = writer.finish();
    for (int i = 0; i < 40; ++i)
        compressed.push_back(0);
    Bytes expected{'a', 0, 0, 0, 0, 'a', 0, 0, 0, 0, 'a', 0};
    for (size_t capacity : {size_t{4000}, expected.size(), size_t{7}}) {
        Decoded decoded = withBuffer(compressed, true, capacity);
        size_t wanted = std::min(capacity, expected.size());
        ASSERT_EQ(decoded.bytes, Bytes(expected.begin(), expected.begin() + static_cast<long>(wanted)));
        expectSameAsStream(compressed, true, capacity, "capacity " + std::to_string(capacity));
    }
}

// Matches of every short distance and of lengths around the sizes of the copy's pieces, each
// repeating the bytes just written when it overlaps itself, decode like a byte-by-byte copy.
TEST_P(BufferInflaterWith, OverlappingMatchesOfEveryShortDistanceRepeatTheirBytes) {
    using namespace DeflateAlphabet;
    DeflateBitWriter writer;
    writer.bits(1, 1);
    writer.bits(1, 2);
    Bytes expected;
    std::mt19937 random(5);
    auto literal = [&](uint8_t byte) {
        writer.fixedSymbol(byte);
        expected.push_back(byte);
    };
    auto match = [&](int length, int distance) {
        int lengthIndex = kLengthSymbolCount - 1;
        while (kLengthBase[lengthIndex] > length)
            --lengthIndex;
        writer.fixedSymbol(kFirstLengthSymbol + lengthIndex);
        writer.bits(static_cast<uint32_t>(length - kLengthBase[lengthIndex]), kLengthExtraBits[lengthIndex]);
        int distanceIndex = kDistanceSymbolCount - 1;
        while (kDistanceBase[distanceIndex] > distance)
            --distanceIndex;
        writer.fixedDistance(distanceIndex);
        writer.bits(static_cast<uint32_t>(distance - kDistanceBase[distanceIndex]),
                    kDistanceExtraBits[distanceIndex]);
        for (int i = 0; i < length; ++i)
            expected.push_back(expected[expected.size() - static_cast<size_t>(distance)]);
    };
    for (int i = 0; i < 64; ++i)
        literal(static_cast<uint8_t>(random()));
    for (int distance = 1; distance <= 40; ++distance) {
        for (int length :
             {3, 4, 7, 8, 9, 15, 16, 17, 23, 24, 25, 31, 32, 33, 40, 41, 87, 88, 89, 100, 257, 258}) {
            match(length, distance);
            literal(static_cast<uint8_t>(random()));
        }
    }
    writer.fixedSymbol(kEndOfBlock);
    const Bytes compressed = writer.finish();

    Decoded decoded = withBuffer(compressed, true, expected.size() + 1);
    ASSERT_EQ(decoded.bytes.size(), expected.size());
    EXPECT_TRUE(decoded.bytes == expected);
    EXPECT_EQ(decoded.status, InflateStatus::Finished);
    expectSameAsStream(compressed, true, expected.size() + 1, "whole");
    expectSameAsStream(compressed, true, expected.size() / 2, "half");
}

// Found by fuzzing: literals and a match decoded with 16 to 23 input bytes left, where the
// refills of the first fast step read past the end of the input (seen in the sanitizer build).
// The input lies in a buffer of exactly its size.
TEST_P(BufferInflaterWith, AShortTailAfterMatchesIsNotReadPast) {
    const Bytes compressed{0x78, 0x9c, 0x2b, 0xc9, 0x48, 0x55, 0x28, 0x2e, 0xc9, 0xcf, 0x4b, 0x55, 0x28,
                           0x2e, 0xcd, 0x2f, 0x03, 0xb2, 0x4b, 0x40, 0x92, 0xa5, 0x79, 0xd9, 0xa9, 0x79,
                           0x12, 0x49, 0xf9, 0x89, 0xcd, 0xcb, 0x4b, 0x2d, 0x52, 0xf9, 0x89, 0x45, 0x29,
                           0x3a, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff,
                           0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0x60, 0x91, 0xf4, 0x9c, 0xca, 0x82,
                           0x0c, 0x85, 0xf4, 0xc4, 0x92, 0x74, 0x85, 0xfc, 0x82};
    for (size_t cut = 0; cut <= compressed.size(); ++cut) {
        const Bytes shortened(compressed.begin(), compressed.begin() + static_cast<long>(cut));
        expectSameAsStream(shortened, false, 4096, "cut " + std::to_string(cut));
    }
}
