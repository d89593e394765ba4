// The inflate stream's own rules, on hand-made streams: the header and the window, reading past
// the end, stored blocks, matches into the zero-filled window, and streams that break off or
// break the format.
#include "runtime/io/InflaterInputStream.h"

#include <gtest/gtest.h>

#include "InflateTestSupport.h"

using namespace streamtest;
using Status = InflaterInputStream::Status;

namespace {

// Builds a stream over an in-memory copy of the bytes. With raw set, decoding starts at the first
// bit; otherwise a two-byte zlib header must come first.
Ref<InflaterInputStream> inflaterOver(const Bytes& bytes, bool raw) {
    return makeRef<InflaterInputStream>(makeRef<ByteArrayInputStream>(byteArrayOf(bytes)), raw);
}

// A final fixed block with the given literals.
Bytes fixedLiterals(const std::string& text) {
    // The block opens with one bit for the final flag, then two bits with type 1 for fixed Huffman
    // codes. Symbol 256 ends the block, and finish() fills the last byte with zero bits. An empty
    // text therefore still gives a complete stream.
    DeflateBitWriter writer;
    writer.bits(1, 1);
    writer.bits(1, 2);
    // The cast matters where char is signed: a byte above 127 would otherwise reach fixedSymbol as
    // a negative number and take its first branch, which is meant for symbols 0 to 143.
    for (char c : text)
        writer.fixedSymbol(static_cast<uint8_t>(c));
    writer.fixedSymbol(256);
    return writer.finish();
}

// Puts the two zlib header bytes before a raw deflate body. No Adler-32 checksum is added behind
// it, so the tests built on this also show that a stream can finish without one.
Bytes withHeader(uint8_t cmf, uint8_t flags, const Bytes& body) {
    Bytes bytes(body.size() + 2);
    bytes[0] = cmf;
    bytes[1] = flags;
    std::copy(body.begin(), body.end(), bytes.begin() + 2);
    return bytes;
}

// Writes one uncompressed block, with at most 65535 bytes of content since the length field has 16
// bits. The first byte holds the final flag, block type 0 and the padding to the byte boundary.
// The result starts and ends on whole bytes, so blocks can simply be joined.
Bytes storedBlock(const Bytes& content, bool final) {
    Bytes bytes{static_cast<uint8_t>(final ? 1 : 0)};
    uint16_t length = static_cast<uint16_t>(content.size());
    bytes.push_back(static_cast<uint8_t>(length));
    bytes.push_back(static_cast<uint8_t>(length >> 8));
    // The length is followed by its complement, both low byte first: 3 bytes of content give 03 00
    // FC FF.
    bytes.push_back(static_cast<uint8_t>(~length));
    bytes.push_back(static_cast<uint8_t>(~length >> 8));
    bytes.insert(bytes.end(), content.begin(), content.end());
    return bytes;
}

// Makes a single read call, so a test that compares the whole output also checks that one call
// keeps decoding until the data ends or the buffer is full. The default capacity is 1 MiB.
Bytes readAll(InflaterInputStream& stream, int32_t capacity = 1 << 20) {
    ByteArrayRef buffer = makeRef<ByteArray>(capacity);
    int32_t got = stream.read(buffer, 0, capacity);
    return bytesOf(buffer, got);
}

Bytes asBytes(const std::string& text) {
    return Bytes(text.begin(), text.end());
}

}  // namespace

// The high four bits of the first header byte are the base-2 logarithm of the window size minus 8:
// 0x78 gives 1 << 15 = 32768, 0x48 gives 1 << 12 = 4096 and 0x08 gives 256. Raw data has no such
// field and gets the largest window. The size is known before anything is read.
TEST(InflaterInputStream, WindowSizeComesFromTheHeader) {
    EXPECT_EQ(inflaterOver(fixedLiterals("x"), true)->windowSize(), 32768);
    EXPECT_EQ(inflaterOver(withHeader(0x78, 0x9C, fixedLiterals("x")), false)->windowSize(), 32768);
    EXPECT_EQ(inflaterOver(withHeader(0x08, 0x1D, fixedLiterals("x")), false)->windowSize(), 256);
    EXPECT_EQ(inflaterOver(withHeader(0x48, 0x00, fixedLiterals("x")), false)->windowSize(), 4096);
}

// Read as one big-endian number, a zlib header is a multiple of 31. 0x7800 is 30720, which leaves
// 30, yet the data decodes and finishes normally.
TEST(InflaterInputStream, HeaderCheckBitsAreNotExamined) {
    auto stream = inflaterOver(withHeader(0x78, 0x00, fixedLiterals("abc")), false);
    EXPECT_EQ(readAll(*stream), asBytes("abc"));
    EXPECT_EQ(stream->status(), Status::Finished);
}

// High bits of 8 and 15 would mean windows of 64 KiB and 8 MiB, while deflate allows 32 KiB at
// most. The body itself is well formed, so the refusal comes from the header alone and no byte of
// "abc" may appear.
TEST(InflaterInputStream, WindowOver32KiBIsRefused) {
    for (uint8_t cmf : {0x88, 0xF8}) {
        auto stream = inflaterOver(withHeader(cmf, 0x01, fixedLiterals("abc")), false);
        EXPECT_EQ(readAll(*stream).size(), 0u);
        EXPECT_EQ(stream->status(), Status::Invalid);
        EXPECT_TRUE(stream->endedEarly());
        EXPECT_EQ(stream->available(), -1);
        EXPECT_EQ(stream->read(), -1);
    }
}

// Too little data for a header counts as broken off, not as a broken format, so the status is
// Truncated and not Invalid.
TEST(InflaterInputStream, MissingOrShortHeaderEndsAsTruncated) {
    for (const Bytes& bytes : {Bytes{}, Bytes{0x78}}) {
        auto stream = inflaterOver(bytes, false);
        EXPECT_EQ(readAll(*stream).size(), 0u);
        EXPECT_EQ(stream->status(), Status::Truncated);
    }
}

TEST(InflaterInputStream, ReadingPastTheEndGivesWhatWasLeftThenNothing) {
    auto stream = inflaterOver(fixedLiterals("hello"), true);
    // Nothing is decoded before the first read, so 0 here means that no bytes are ready yet. Only
    // after the end does available() turn to -1.
    EXPECT_EQ(stream->available(), 0);
    ByteArrayRef buffer = makeRef<ByteArray>(10);
    // Five of the eight bytes asked for arrive, from offset 2 on, and the two bytes before the
    // offset stay zero.
    EXPECT_EQ(stream->read(buffer, 2, 8), 5);
    EXPECT_EQ(bytesOf(buffer, 7), (Bytes{0, 0, 'h', 'e', 'l', 'l', 'o'}));
    // At the end, a read into an array returns 0, while the single-byte read returns -1. Callers
    // that loop on array reads must stop at 0.
    EXPECT_EQ(stream->read(buffer, 0, 10), 0);
    EXPECT_EQ(stream->available(), -1);
    EXPECT_EQ(stream->read(), -1);
    EXPECT_EQ(stream->status(), Status::Finished);
    EXPECT_FALSE(stream->endedEarly());
}

// The first single-byte read decodes the whole short block into the window, which leaves 6 - 1 = 5
// bytes ready. Skipping takes from the same bytes: 2 leave 3, a negative count moves nothing, and
// 100 is cut to the 3 that remain.
TEST(InflaterInputStream, AvailableCountsDecodedUnreadBytes) {
    auto stream = inflaterOver(fixedLiterals("abcdef"), true);
    EXPECT_EQ(stream->read(), 'a');
    EXPECT_EQ(stream->available(), 5);
    EXPECT_EQ(stream->skip(2), 2);
    EXPECT_EQ(stream->available(), 3);
    EXPECT_EQ(stream->skip(-1), 0);
    EXPECT_EQ(stream->skip(100), 3);
    EXPECT_EQ(stream->available(), -1);
}

TEST(InflaterInputStream, MatchReachingBeforeTheFirstByteCopiesTheZeroWindow) {
    DeflateBitWriter writer;
    writer.bits(1, 1);
    writer.bits(1, 2);
    writer.fixedSymbol('A');
    writer.fixedSymbol(257);  // length 3
    writer.fixedDistance(3);  // distance 4: one byte before the start
    writer.fixedSymbol(256);
    // One byte has been written, so the copy starts at position 1 - 4 = -3 and takes positions -3,
    // -2 and -1. The window holds zeros there, and the match is accepted although it reaches back
    // further than the output does.
    auto stream = inflaterOver(writer.finish(), true);
    EXPECT_EQ(readAll(*stream), (Bytes{'A', 0, 0, 0}));
    EXPECT_EQ(stream->status(), Status::Finished);
}

// The match is longer than its distance, so it must read bytes that it has itself just written.
// Two literals and 12 copied bytes give 14; copying the 12 bytes as one block from the old window
// content would give something else.
TEST(InflaterInputStream, OverlappingMatchRepeatsTheBytesJustWritten) {
    DeflateBitWriter writer;
    writer.bits(1, 1);
    writer.bits(1, 2);
    writer.fixedSymbol('a');
    writer.fixedSymbol('b');
    writer.fixedSymbol(265);  // lengths 11-12: one extra bit
    writer.bits(1, 1);        // 12
    writer.fixedDistance(1);  // distance 2
    writer.fixedSymbol(256);
    EXPECT_EQ(readAll(*inflaterOver(writer.finish(), true)), asBytes("ababababababab"));
}

// 65535 is the largest length a stored block can have, and it is more than the 32 KiB window, so
// each big block has to pass through the window in parts. The empty blocks add no output, but the
// last one carries the final flag and must still end the stream. In all, 3 + 2 * 65535 = 131073
// bytes come out.
TEST(InflaterInputStream, StoredBlocksOfAnyLengthIncludingZero) {
    Bytes big = randomBytes(65535, 1);
    Bytes stream;
    for (const Bytes& block : {storedBlock({}, false), storedBlock(asBytes("xyz"), false),
                               storedBlock(big, false), storedBlock(big, false), storedBlock({}, true)}) {
        stream.insert(stream.end(), block.begin(), block.end());
    }
    auto inflater = inflaterOver(stream, true);
    Bytes decoded = readAll(*inflater, 200000);
    Bytes expected = asBytes("xyz");
    expected.insert(expected.end(), big.begin(), big.end());
    expected.insert(expected.end(), big.begin(), big.end());
    EXPECT_TRUE(decoded == expected);
    EXPECT_EQ(inflater->status(), Status::Finished);
}

TEST(InflaterInputStream, ShortStoredBlockEndsTheStreamWithWhatArrived) {
    Bytes block = storedBlock(asBytes("0123456789"), true);
    // Cuts the last 4 of the 10 content bytes while the length field still says 10. The 6 bytes
    // present must be delivered, and the status must be Truncated even though the block is marked
    // final.
    block.resize(block.size() - 4);
    for (int32_t pieceSize : {1, 3, 100}) {
        auto stream = makeRef<InflaterInputStream>(makeRef<PiecewiseInputStream>(block, pieceSize), true);
        EXPECT_EQ(readAll(*stream), asBytes("012345")) << pieceSize;
        EXPECT_EQ(stream->status(), Status::Truncated);
        EXPECT_EQ(stream->available(), -1);
    }
}

TEST(InflaterInputStream, OutputLargerThanTheWindowArrivesInOneRead) {
    // A 512-byte window, filled and drained many times within one read.
    Bytes original = imageBytes(100000, 2);
    ZlibOptions options;
    // Window bits of 9 give the 512 bytes checked below. The 100000 bytes of output fill such a
    // window about 195 times.
    options.windowBits = 9;
    Bytes compressed = zlibCompress(original, options);
    auto stream = inflaterOver(compressed, false);
    EXPECT_EQ(stream->windowSize(), 512);
    Bytes decoded = readAll(*stream, 100000);
    EXPECT_TRUE(decoded == original);
}

// One way to break the format. The function writes the stream from its first bit up to the fault,
// and the test adds the padding behind it.
struct BrokenCase {
    // Becomes the end of the test's name, so it must be unique and consist of letters, digits and
    // underscores.
    std::string name;
    std::function<void(DeflateBitWriter&)> write;
};

class InflaterBrokenData : public testing::TestWithParam<BrokenCase> {};

// Streams that break the format end as invalid, after the bytes decoded before the fault.
TEST_P(InflaterBrokenData, EndsAsInvalidAfterTheGoodBytes) {
    DeflateBitWriter writer;
    GetParam().write(writer);
    // Plenty of further bits, so that the end comes from the fault and not from the data's end.
    for (int i = 0; i < 64; ++i)
        writer.byte(0x00);
    // The padding is also a check: seven zero bits are the fixed end-of-block code. In the fixed
    // blocks, a decoder that passed over the bad symbol would soon reach a regular end and report
    // Finished.
    auto stream = inflaterOver(writer.finish(), true);
    Bytes decoded = readAll(*stream);
    // Faults in a block header leave no output, while the cases that start with fixedHeaderWithOk
    // must still deliver both literals.
    EXPECT_TRUE(decoded.empty() || decoded == asBytes("ok")) << decoded.size();
    EXPECT_EQ(stream->status(), Status::Invalid);
    EXPECT_EQ(stream->available(), -1);
}

namespace {

// Leaves the final fixed block open after two literals, so the caller adds the faulty symbol or
// the end of the block.
void fixedHeaderWithOk(DeflateBitWriter& writer) {
    writer.bits(1, 1);
    writer.bits(1, 2);
    writer.fixedSymbol('o');
    writer.fixedSymbol('k');
}

// A dynamic block header whose code-length code gives lengths 1, 2, 3, 4 ... from the given list.
void dynamicHeader(DeflateBitWriter& writer, int literalCodes, int distanceCodes,
                   const std::vector<int>& codeLengthLengths) {
    writer.bits(1, 1);
    writer.bits(2, 2);
    // The counts are stored less their minimum: 257 literal/length codes, 1 distance code and 4
    // code-length entries. The list must therefore have at least 4 elements.
    writer.bits(static_cast<uint32_t>(literalCodes - 257), 5);
    writer.bits(static_cast<uint32_t>(distanceCodes - 1), 5);
    writer.bits(static_cast<uint32_t>(codeLengthLengths.size() - 4), 4);
    // Deflate stores these lengths in the order 16, 17, 18, 0 and so on, not by symbol number. The
    // list {0, 1, 1, 0} thus gives symbols 17 and 18 one bit each, and the entries not sent count
    // as zero.
    for (int length : codeLengthLengths)
        writer.bits(static_cast<uint32_t>(length), 3);
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(
    Cases, InflaterBrokenData,
    testing::Values(BrokenCase{"blockType3",
                               [](DeflateBitWriter& w) {
                                   w.bits(1, 1);
                                   w.bits(3, 2);
                               }},
                    BrokenCase{"lengthSymbol286",
                               [](DeflateBitWriter& w) {
                                   fixedHeaderWithOk(w);
                                   // The fixed code has bit patterns for 286 and 287, here 0xC6
                                   // and 0xC7, but the format gives them no match length.
                                   w.fixedSymbol(286);
                               }},
                    BrokenCase{"lengthSymbol287",
                               [](DeflateBitWriter& w) {
                                   fixedHeaderWithOk(w);
                                   w.fixedSymbol(287);
                               }},
                    BrokenCase{"distanceSymbol30",
                               [](DeflateBitWriter& w) {
                                   fixedHeaderWithOk(w);
                                   w.fixedSymbol(257);
                                   // Five bits can express distance symbols 30 and 31, but only 0
                                   // to 29 stand for distances. The length symbol before it is
                                   // valid, so the match must be dropped without writing anything.
                                   w.fixedDistance(30);
                               }},
                    BrokenCase{"distanceSymbol31",
                               [](DeflateBitWriter& w) {
                                   fixedHeaderWithOk(w);
                                   w.fixedSymbol(257);
                                   w.fixedDistance(31);
                               }},
                    BrokenCase{"tooManyLiteralCodes",
                               [](DeflateBitWriter& w) {
                                   // The five-bit field can say up to 288, but the format allows
                                   // 286 literal/length codes. For distances, the next case
                                   // exceeds the limit of 30.
                                   dynamicHeader(w, 287, 1, {0, 0, 0, 0});
                               }},
                    BrokenCase{"tooManyDistanceCodes",
                               [](DeflateBitWriter& w) {
                                   dynamicHeader(w, 257, 31, {0, 0, 0, 0});
                               }},
                    // Code-length code: only symbol 18 (order position 2) with length 1: incomplete.
                    BrokenCase{"incompleteCodeLengthCode",
                               [](DeflateBitWriter& w) {
                                   dynamicHeader(w, 257, 1, {0, 0, 1, 0});
                               }},
                    // Symbols 16, 17, 18 each of length 1: over-subscribed.
                    BrokenCase{"oversubscribedCodeLengthCode",
                               [](DeflateBitWriter& w) {
                                   dynamicHeader(w, 257, 1, {1, 1, 1, 0});
                               }},
                    // 17 and 18 of length 1 each: the run of zeros passes 258 code lengths.
                    BrokenCase{"runPastTheCodeLengths",
                               [](DeflateBitWriter& w) {
                                   // With two one-bit codes, 17 gets 0 and 18 gets 1. Symbol 18
                                   // repeats zero 11 times plus its seven extra bits, so 127 means
                                   // 138 zeros. Two such runs make 276, more than the 257 + 1
                                   // lengths announced.
                                   dynamicHeader(w, 257, 1, {0, 1, 1, 0});
                                   w.code(1, 1);    // 18
                                   w.bits(127, 7);  // 138 zeros
                                   w.code(1, 1);    // 18
                                   w.bits(127, 7);  // 138 more: past 258
                               }},
                    // All code lengths zero: no end-of-block code.
                    BrokenCase{"noEndOfBlockCode",
                               [](DeflateBitWriter& w) {
                                   // Here the runs fit exactly, 138 + 120 = 258, so the fault is
                                   // not the count but that symbol 256 has no code and the block
                                   // could never end.
                                   dynamicHeader(w, 257, 1, {0, 1, 1, 0});
                                   w.code(1, 1);
                                   w.bits(127, 7);  // 138 zeros
                                   w.code(1, 1);
                                   w.bits(109, 7);  // 120 zeros: 258 in all
                               }}),
    [](const testing::TestParamInfo<BrokenCase>& info) { return info.param.name; });

// With zero extra bits the distance is 257, one more than the 256-byte window from the header. The
// limit is the window size and not the number of bytes written so far: a distance that reaches
// before the first byte but stays inside the window is accepted.
TEST(InflaterInputStream, DistancePastASmallWindowIsInvalid) {
    DeflateBitWriter writer;
    fixedHeaderWithOk(writer);
    writer.fixedSymbol(257);
    writer.fixedDistance(16);  // distances 257-384: 7 extra bits
    writer.bits(0, 7);
    writer.fixedSymbol(256);
    auto stream = inflaterOver(withHeader(0x08, 0x1D, writer.finish()), false);
    EXPECT_EQ(readAll(*stream), asBytes("ok"));
    EXPECT_EQ(stream->status(), Status::Invalid);
}

TEST(InflaterInputStream, CloseReleasesAndClosesTheSource) {
    auto source = makeRef<PiecewiseInputStream>(fixedLiterals("abc"));
    {
        auto stream = makeRef<InflaterInputStream>(source, true);
        EXPECT_EQ(stream->read(), 'a');
        stream->close();
        EXPECT_EQ(source->closes, 1);
        // Only this test's own reference is left, so closing has also dropped the stream's hold on
        // the source, although the stream itself is still alive.
        EXPECT_EQ(source->referenceCount(), 1);
        EXPECT_EQ(stream->read(), -1);
        EXPECT_EQ(readAll(*stream).size(), 0u);
    }
    // Destroying a stream that was already closed must not close the source a second time.
    EXPECT_EQ(source->closes, 1);
    { auto stream = makeRef<InflaterInputStream>(source, true); }
    // Destroying a stream that was never closed does close its source, so whoever shares a source
    // with a stream loses it at that point.
    EXPECT_EQ(source->closes, 2);
}

TEST(InflaterInputStream, RangePastTheTargetIsKeptInsideIt) {
    auto stream = inflaterOver(fixedLiterals("abcdef"), true);
    ByteArrayRef target = makeRef<ByteArray>(4);
    // From offset 1 there is room for 3 bytes in an array of 4, so the count of 100 is cut to 3.
    // An offset past the end gives 0 and uses up no data, which the following 'd' proves.
    EXPECT_EQ(stream->read(target, 1, 100), 3);
    EXPECT_EQ(bytesOf(target, 4), (Bytes{0, 'a', 'b', 'c'}));
    EXPECT_EQ(stream->read(target, 5, 1), 0);
    EXPECT_EQ(stream->read(), 'd');
}
