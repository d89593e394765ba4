/*
 * Checks the streams that turn numbers and texts into big-endian bytes on top of another stream,
 * and back. Writers go into a recording sink whose bytes are compared; readers run over a byte
 * array. Two tables cover text decoding and encoding case by case, and a round trip then joins
 * both directions for all 65536 code units. The last tests look at what is handed through to the
 * wrapped stream, including how often it is flushed and closed.
 */
#include <gtest/gtest.h>

#include <string>

#include "StreamTestSupport.h"
#include "runtime/io/ByteArrayInputStream.h"
#include "runtime/io/DataInputStream.h"
#include "runtime/io/DataOutputStream.h"
#include "runtime/lang/String.h"

using namespace streamtest;

namespace {

Ref<DataInputStream> dataInputOf(const Bytes& bytes) {
    return makeRef<DataInputStream>(makeRef<ByteArrayInputStream>(byteArrayOf(bytes)));
}

// The sink must stay declared before the stream: members are built in this order, and out takes
// sink.
struct Writer {
    Ref<RecordingOutputStream> sink = makeRef<RecordingOutputStream>();
    Ref<DataOutputStream> out = makeRef<DataOutputStream>(sink);
};

StringRef textOf(const std::u16string& units) {
    return makeRef<String>(units.data(), static_cast<int32_t>(units.size()));
}

}  // namespace

struct UtfReadCase {
    const char* name;
    Bytes bytes;
    std::u16string expected;
};

class ReadUtf : public testing::TestWithParam<UtfReadCase> {};

// Surrogates are not joined while decoding. ED A0 BD gives 0xD000 + 0x800 + 0x3D = 0xD83D and ED
// B8 80 gives 0xDE00, two separate units of the string.
TEST_P(ReadUtf, DecodesEachCodeUnitOnItsOwn) {
    StringRef text = dataInputOf(GetParam().bytes)->readUTF();
    ASSERT_TRUE(text);
    EXPECT_EQ(std::u16string(text->view()), GetParam().expected);
}

// Each input starts with a big-endian count of the bytes that follow, not of units. In C3 29 the
// low five bits of C3 give 0xC0 and the low six of 29 give 0x29, together 0xE9. With count 4 and
// just 41 E2 present, E2 takes two zeros as its follow bytes and becomes 0x2000, which uses up the
// count, so the text has two units. After 41 C3 one counted byte remains, and it becomes a zero
// unit.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadUtf,
    testing::Values(
        UtfReadCase{"OneAndTwoByteForms", {0x00, 0x03, 0x41, 0xC3, 0xA9}, u"A\u00E9"},
        UtfReadCase{"Empty", {0x00, 0x00}, u""},
        // The two-byte form of U+0000 is read as well, though never written.
        UtfReadCase{"TwoByteZero", {0x00, 0x02, 0xC0, 0x80}, std::u16string(1, u'\0')},
        UtfReadCase{"OneByteZero", {0x00, 0x01, 0x00}, std::u16string(1, u'\0')},
        UtfReadCase{
            "SurrogatePairOfThreeByteForms", {0x00, 0x06, 0xED, 0xA0, 0xBD, 0xED, 0xB8, 0x80}, u"\U0001F600"},
        // Follow bytes are not tested for their 10 pattern.
        UtfReadCase{"FollowByteNotChecked", {0x00, 0x02, 0xC3, 0x29}, u"\u00E9"},
        // A group cut off by the byte count ends the text without reading past it.
        UtfReadCase{"GroupCutByTheCount", {0x00, 0x02, 0x41, 0xE2, 0x82, 0xAC}, u"A"},
        UtfReadCase{"TwoByteGroupCutByTheCount", {0x00, 0x03, 0x41, 0x42, 0xC3, 0xA9}, u"AB"},
        // Bytes missing at the end of the stream read as 0.
        UtfReadCase{"MissingBytesReadAsZero", {0x00, 0x04, 0x41}, std::u16string(u"A\0\0\0", 4)},
        // A group that the stream cuts takes its missing follow bytes as 0.
        UtfReadCase{"TwoByteGroupCutByTheStream", {0x00, 0x04, 0x41, 0xC3}, std::u16string(u"A\u00C0\0", 3)},
        UtfReadCase{"ThreeByteGroupCutByTheStream", {0x00, 0x04, 0x41, 0xE2}, std::u16string(u"A\u2000", 2)},
        // A count of 65535 with nothing behind it: as many units 0.
        UtfReadCase{"LargestCountWithNothingBehind", {0xFF, 0xFF}, std::u16string(65535, u'\0')}),
    [](const testing::TestParamInfo<UtfReadCase>& info) { return std::string(info.param.name); });

struct UtfWriteCase {
    const char* name;
    std::u16string text;
    Bytes expected;
};

class WriteUtf : public testing::TestWithParam<UtfWriteCase> {};

TEST_P(WriteUtf, WritesCountThenBytes) {
    Writer writer;
    EXPECT_TRUE(writer.out->writeUTF(textOf(GetParam().text)));
    EXPECT_EQ(writer.sink->bytes, GetParam().expected);
}

// The surrogate pair takes six bytes, three for each half, where standard UTF-8 would use four for
// the character. Zero is written as one byte, and an empty text still writes its count.
INSTANTIATE_TEST_SUITE_P(
    Cases, WriteUtf,
    testing::Values(UtfWriteCase{"Zero", std::u16string(1, u'\0'), {0x00, 0x01, 0x00}},
                    UtfWriteCase{"ThreeBytes", u"\u20AC", {0x00, 0x03, 0xE2, 0x82, 0xAC}},
                    UtfWriteCase{"TwoBytes", u"\u00E9", {0x00, 0x02, 0xC3, 0xA9}},
                    UtfWriteCase{"Empty", u"", {0x00, 0x00}},
                    UtfWriteCase{
                        "SurrogatePair", u"\U0001F600", {0x00, 0x06, 0xED, 0xA0, 0xBD, 0xED, 0xB8, 0x80}}),
    [](const testing::TestParamInfo<UtfWriteCase>& info) { return std::string(info.param.name); });

TEST(DataStreams, EveryCodeUnitSurvivesWriteAndRead) {
    // The units go in eight blocks of 8192, because a block needs at most 8192 * 3 = 24576 bytes
    // and so stays below the largest count of 65535. All units in one text would be refused.
    for (uint32_t first = 0; first < 0x10000; first += 0x2000) {
        std::u16string units;
        // The counter is wider than a code unit. A 16-bit one would wrap to 0 after 0xFFFF and
        // never end the last block.
        for (uint32_t unit = first; unit < first + 0x2000; ++unit)
            units.push_back(static_cast<char16_t>(unit));
        Writer writer;
        ASSERT_TRUE(writer.out->writeUTF(textOf(units)));
        StringRef back = dataInputOf(writer.sink->bytes)->readUTF();
        ASSERT_EQ(std::u16string(back->view()), units) << "block from " << first;
    }
}

TEST(DataStreams, WriteUtfRefusesTextsOverTheCountLimit) {
    // 21845 three-byte units are exactly 65535 bytes: the largest text the count can state.
    std::u16string largest(21845, u'\u0800');
    Writer fits;
    ASSERT_TRUE(fits.out->writeUTF(textOf(largest)));
    ASSERT_EQ(fits.sink->bytes.size(), 2u + 65535u);
    EXPECT_EQ(fits.sink->bytes[0], 0xFF);
    EXPECT_EQ(fits.sink->bytes[1], 0xFF);
    EXPECT_EQ(std::u16string(dataInputOf(fits.sink->bytes)->readUTF()->view()), largest);

    // The limit is on encoded bytes, not on units. The first two texts need 65536 bytes, one too
    // many; the third has only 33000 units, but at two bytes each they need 66000.
    for (const std::u16string& tooLong :
         {largest + u"A", std::u16string(65536, u'A'), std::u16string(33000, u'\u00E9')}) {
        Writer writer;
        EXPECT_FALSE(writer.out->writeUTF(textOf(tooLong)));
        // The size has to be known before anything is written: a refused text must not leave even
        // its count in the stream.
        EXPECT_TRUE(writer.sink->bytes.empty());
    }
    Writer nullText;
    EXPECT_FALSE(nullText.out->writeUTF(nullptr));
    EXPECT_TRUE(nullText.sink->bytes.empty());
}

TEST(DataStreams, NumbersAreBigEndianAndSignedAsTheirType) {
    // The same bytes FF FE are read three times, as signed short, unsigned short and char, to show
    // that only the type decides the sign. Then come four bytes for the int, one for the byte and
    // eight for the long.
    auto in = dataInputOf({0xFF, 0xFE, 0xFF, 0xFE, 0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFE, 0x80, 0x01, 0x02, 0x03,
                           0x04, 0x05, 0x06, 0x07, 0x08});
    EXPECT_EQ(in->readShort(), -2);
    EXPECT_EQ(in->readUnsignedShort(), 65534);
    EXPECT_EQ(in->readChar(), u'\uFFFE');
    EXPECT_EQ(in->readInt(), -2);
    EXPECT_EQ(in->readByte(), -128);
    EXPECT_EQ(in->readLong(), 0x0102030405060708);
}

TEST(DataStreams, ReadersTakeTheEndOfTheDataAsByteFF) {
    // The wrapped stream answers -1 at its end, and the low eight bits of that are FF. Four of
    // them make the int -1, and a boolean is true because the byte is not 0. A caller cannot tell
    // this from real FF bytes by the value alone.
    auto in = dataInputOf({});
    EXPECT_EQ(in->readUnsignedByte(), 255);
    EXPECT_EQ(in->readByte(), -1);
    EXPECT_TRUE(in->readBoolean());
    EXPECT_EQ(in->readInt(), -1);
    EXPECT_EQ(in->readUnsignedShort(), 0xFFFF);
    EXPECT_EQ(in->readLong(), -1);

    auto afterData = dataInputOf({0x00, 0x07});
    EXPECT_FALSE(afterData->readBoolean());
    // The byte 7 counts as true, so a reader must not compare with 1.
    EXPECT_TRUE(afterData->readBoolean());
    EXPECT_EQ(afterData->readUnsignedByte(), 255);
}

TEST(DataStreams, WritersProduceBigEndianBytes) {
    Writer writer;
    writer.out->writeBoolean(true);
    writer.out->writeBoolean(false);
    // Only the low byte of 0x1FF is kept, which gives FF.
    writer.out->writeByte(0x1FF);
    writer.out->writeShort(-2);
    writer.out->writeChar(0x20AC);
    writer.out->writeInt(0x12345678);
    writer.out->writeLong(-2);
    // writeChars writes two bytes for each unit and no count: 00 41 00 E9.
    writer.out->writeChars(textOf(u"A\u00E9"));
    EXPECT_EQ(writer.sink->bytes,
              (Bytes{0x01, 0x00, 0xFF, 0xFF, 0xFE, 0x20, 0xAC, 0x12, 0x34, 0x56, 0x78, 0xFF,
                     0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE, 0x00, 0x41, 0x00, 0xE9}));
}

TEST(DataStreams, ArrayOperationsPassThrough) {
    Writer writer;
    writer.out->write(byteArrayOf({1, 2, 3, 4}), 1, 2);
    writer.out->write(byteArrayOf({9}));
    EXPECT_EQ(writer.sink->bytes, (Bytes{2, 3, 9}));

    auto in = dataInputOf({1, 2, 3, 4, 5, 6});
    ByteArrayRef target = makeRef<ByteArray>(4);
    // Offset 1 and length 2 fill the middle of the target and leave both ends at zero.
    EXPECT_EQ(in->readFullyRange(target, 1, 2), 2);
    EXPECT_EQ(bytesOf(target, 4), (Bytes{0, 1, 2, 0}));
    EXPECT_EQ(in->skipBytes(1), 1);
    EXPECT_EQ(in->available(), 3);
    // Of six bytes, two were read and one skipped, so three are left for an array of four. The
    // call returns 3 and leaves the shortage to the caller.
    EXPECT_EQ(in->readFully(target), 3);  // one read of the wrapped stream, no repetition
    EXPECT_EQ(in->read(target), -1);
}

TEST(DataStreams, ClosingAnInputClosesTheWrappedStreamOnce) {
    auto source = makeRef<PiecewiseInputStream>(Bytes{1, 2});
    {
        auto in = makeRef<DataInputStream>(source);
        in->close();
        EXPECT_EQ(source->closes, 1);
        // The second close() must not reach the source again, and neither must the destructor at
        // the end of the block.
        in->close();
    }
    EXPECT_EQ(source->closes, 1);
    { auto in = makeRef<DataInputStream>(source); }
    // An input destroyed without close() closes its source itself, which raises the count from 1
    // to 2.
    EXPECT_EQ(source->closes, 2);
}

TEST(DataStreams, ClosingAnOutputFlushesAndClosesTheWrappedStreamOnce) {
    auto sink = makeRef<RecordingOutputStream>();
    {
        auto out = makeRef<DataOutputStream>(sink);
        out->flush();
        EXPECT_EQ(sink->flushes, 1);
        out->close();
        // close() flushes before it lets go, so the count rises by one even though flush() was
        // just called.
        EXPECT_EQ(sink->flushes, 2);
        EXPECT_EQ(sink->closes, 1);
    }
    // After an explicit close() the destructor passes nothing on.
    EXPECT_EQ(sink->closes, 1);
    { auto out = makeRef<DataOutputStream>(sink); }
    // The second stream is never closed by hand: its destructor adds one flush and one close.
    EXPECT_EQ(sink->flushes, 3);
    EXPECT_EQ(sink->closes, 2);
}
