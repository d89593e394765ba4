/*
 * Checks an input stream that reads from a byte array: how single reads, array reads and skips
 * move through it, and how they answer at its end. Each test builds a stream with byteArrayOf and
 * calls it in a fixed order, since every expectation depends on the position the earlier calls
 * left. Array reads are checked by copying the start of the target out with bytesOf, so bytes next
 * to the written range are compared too.
 */
#include "runtime/io/ByteArrayInputStream.h"

#include <gtest/gtest.h>

#include "StreamTestSupport.h"

using namespace streamtest;

TEST(ByteArrayInputStream, ReadsBytesUnsignedThenMinusOne) {
    ByteArrayInputStream stream(byteArrayOf({0x00, 0x7F, 0x80, 0xFF}));
    EXPECT_EQ(stream.available(), 4);
    EXPECT_EQ(stream.read(), 0x00);
    EXPECT_EQ(stream.read(), 0x7F);
    EXPECT_EQ(stream.read(), 0x80);
    EXPECT_EQ(stream.read(), 0xFF);
    EXPECT_EQ(stream.available(), 0);
    EXPECT_EQ(stream.read(), -1);
}

TEST(ByteArrayInputStream, ArrayReadGivesWhatIsLeftThenMinusOne) {
    ByteArrayInputStream stream(byteArrayOf({1, 2, 3}));
    ByteArrayRef target = makeRef<ByteArray>(12);
    // Ten bytes fit from offset 2, but only three are left, so the call returns 3 and the rest of
    // the target keeps its zeros.
    EXPECT_EQ(stream.read(target, 2, 10), 3);
    EXPECT_EQ(bytesOf(target, 6), (Bytes{0, 0, 1, 2, 3, 0}));
    EXPECT_EQ(stream.read(target, 0, 10), -1);
    EXPECT_EQ(stream.read(), -1);
    // At the end skip answers 0, while both kinds of read answer -1.
    EXPECT_EQ(stream.skip(10), 0);
}

TEST(ByteArrayInputStream, WholeArrayReadUsesTheArrayLength) {
    ByteArrayInputStream stream(byteArrayOf({9, 8, 7, 6, 5}));
    ByteArrayRef target = makeRef<ByteArray>(2);
    EXPECT_EQ(stream.read(target), 2);
    EXPECT_EQ(bytesOf(target, 2), (Bytes{9, 8}));
    EXPECT_EQ(stream.available(), 3);
}

TEST(ByteArrayInputStream, RangeReadsOnlyTheFirstBytes) {
    ByteArrayInputStream stream(byteArrayOf({1, 2, 3, 4, 5}), 2);
    EXPECT_EQ(stream.available(), 2);
    EXPECT_EQ(stream.read(), 1);
    EXPECT_EQ(stream.read(), 2);
    EXPECT_EQ(stream.read(), -1);
}

TEST(ByteArrayInputStream, RangeBeyondTheArrayIsCutToIt) {
    ByteArrayInputStream stream(byteArrayOf({1, 2}), 100);
    EXPECT_EQ(stream.available(), 2);
    EXPECT_EQ(stream.skip(1000), 2);
    EXPECT_EQ(stream.read(), -1);
}

TEST(ByteArrayInputStream, SkipUsesTheLow32BitsAndNeverGoesBack) {
    ByteArrayInputStream stream(byteArrayOf({1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(stream.skip(-5), 0);
    EXPECT_EQ(stream.skip(0), 0);
    EXPECT_EQ(stream.skip((int64_t{1} << 32) + 2), 2);  // low 32 bits: 2
    EXPECT_EQ(stream.read(), 3);
    EXPECT_EQ(stream.skip(int64_t{1} << 32), 0);  // low 32 bits: 0
    EXPECT_EQ(stream.skip(100), 3);
}

TEST(ByteArrayInputStream, MarkIsNotSupported) {
    ByteArrayInputStream stream(byteArrayOf({1, 2}));
    EXPECT_FALSE(stream.markSupported());
    // mark() and reset() do nothing: the read after reset() goes on with 2 instead of returning to
    // 1.
    stream.mark(10);
    EXPECT_EQ(stream.read(), 1);
    stream.reset();
    EXPECT_EQ(stream.read(), 2);
}

TEST(ByteArrayInputStream, CloseReleasesTheArray) {
    ByteArrayRef array = byteArrayOf({1, 2});
    ByteArrayInputStream* stream = new ByteArrayInputStream(array);
    Ref<ByteArrayInputStream> holder(stream);
    // One reference is the local variable, the other the stream's own. close() drops the second,
    // and later reads must then answer -1 without an array.
    EXPECT_EQ(array->referenceCount(), 2);
    stream->close();
    EXPECT_EQ(array->referenceCount(), 1);
    EXPECT_EQ(stream->read(), -1);
}

TEST(ByteArrayInputStream, RangePastTheTargetIsKeptInsideIt) {
    ByteArrayInputStream stream(byteArrayOf({1, 2, 3, 4, 5}));
    ByteArrayRef target = makeRef<ByteArray>(3);
    // From offset 1 a target of three bytes has room for two, so the request for 100 is cut to 2.
    EXPECT_EQ(stream.read(target, 1, 100), 2);
    EXPECT_EQ(bytesOf(target, 3), (Bytes{0, 1, 2}));
    // Offsets outside the target read nothing and must not move the position: the next byte is
    // still 3.
    EXPECT_EQ(stream.read(target, 4, 1), 0);
    EXPECT_EQ(stream.read(target, -1, 1), 0);
    EXPECT_EQ(stream.read(), 3);
}
