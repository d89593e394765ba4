// The big-endian record codecs: byte order, sign handling and the offsets they answer.
#include "cpp/defaultpkg/AppNorvikVesk/core/RecordCodecs.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Puts known values into small arrays, checks the raw bytes, and reads the values back with the
// matching get functions. Each put answers the offset just past its value, which lets callers
// chain fields. bytesOf casts the signed elements to 0..255, so expected bytes can be written in
// plain hex.
std::vector<uint8_t> bytesOf(const ByteArray& array) {
    std::vector<uint8_t> bytes;
    for (int32_t i = 0; i < array.length(); ++i)
        bytes.push_back(static_cast<uint8_t>(array[i]));
    return bytes;
}

TEST(RecordCodecsTest, IntsAreBigEndianTwosComplement) {
    struct Case {
        int32_t value;
        std::vector<uint8_t> bytes;
    };
    const Case cases[] = {{-2, {0xFF, 0xFF, 0xFF, 0xFE}},
                          {0x12345678, {0x12, 0x34, 0x56, 0x78}},
                          {INT32_MIN, {0x80, 0, 0, 0}},
                          {INT32_MAX, {0x7F, 0xFF, 0xFF, 0xFF}},
                          {0x000000FF, {0, 0, 0, 0xFF}}};
    for (const Case& c : cases) {
        ByteArray array(8);
        // Offset 3 is unaligned on purpose; the zeros expected before and after the four bytes
        // catch a write that strays.
        EXPECT_EQ(putIntAt(array, 3, c.value), 7);
        std::vector<uint8_t> expected = {0, 0, 0};
        expected.insert(expected.end(), c.bytes.begin(), c.bytes.end());
        expected.push_back(0);
        EXPECT_EQ(bytesOf(array), expected) << c.value;
        EXPECT_EQ(getIntAt(array, 3), c.value);
    }
}

TEST(RecordCodecsTest, BytesAreSignedAndFlagsAreAnyNonZero) {
    ByteArray array(4);
    EXPECT_EQ(putByteAt(array, 0, 0x19C), 1);  // only the low 8 bits are kept
    EXPECT_EQ(getByteAt(array, 0), -100);
    array[1] = 2;
    EXPECT_TRUE(getBoolAt(array, 1));
    EXPECT_EQ(putBoolAt(array, 2, true), 3);
    EXPECT_EQ(array[2], 1);
    putBoolAt(array, 2, false);
    EXPECT_FALSE(getBoolAt(array, 2));
}

TEST(RecordCodecsTest, MasksStoreTheLowCellsFirst) {
    ByteArray array(8);
    // Bit 31 is set in the low word, so a getMaskAt that sign-extended that word would fill the
    // high one with ones.
    const uint64_t mask = (uint64_t{0xF} << 32) | 0x80000001u;
    EXPECT_EQ(putMaskAt(array, 0, mask), 8);
    EXPECT_EQ(bytesOf(array), (std::vector<uint8_t>{0x80, 0, 0, 1, 0, 0, 0, 0xF}));
    EXPECT_EQ(getMaskAt(array, 0), mask);
}

}  // namespace
