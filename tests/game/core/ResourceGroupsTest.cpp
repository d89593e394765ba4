/*
 * Checks the three-byte bit masks that say which resource groups are needed, against the standard
 * test database served from memory. SetUp creates the statics and loads the definitions first,
 * because maskOf takes its bytes from a database row. The tests fetch masks with maskOf, extend
 * them with withGroup8 and orInto, and ask isGroupNeeded whether a group shares a bit with a mask.
 * TearDown releases the statics in the reverse order.
 */
#include "cpp/defaultpkg/AppNorvikVesk/core/ResourceGroups.h"

#include <gtest/gtest.h>

#include "GameDatabaseFixture.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/GameData.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/SharedByteBuffer.h"

namespace {

class ResourceGroupsTest : public ::testing::Test {
protected:
    void SetUp() override {
        SharedByteBuffer::initStatics();
        GameData::initStatics();
        putDatabase(resources, standardDatabase());
        // A fatal failure here makes the framework skip the test body, so no test runs on
        // definitions that did not load.
        ASSERT_EQ(GameData::loadDefinitions(), GameData::Status::Loaded);
    }
    void TearDown() override {
        GameData::releaseStatics();
        SharedByteBuffer::releaseStatics();
    }

    static ByteArrayRef mask(uint8_t b0, uint8_t b1, uint8_t b2) { return toByteArray({b0, b1, b2}); }
    static Bytes bytesOf(const ByteArrayRef& array) {
        return Bytes(array->data(), array->data() + array->elementCount());
    }

    MemoryResources resources;
};

// Group g has bit g & 7 of byte g >> 3: group 9 gives byte 1, bit 1, so 0x02 in the middle. Group
// 2 also carries bit 16, the 0x01 in its last byte.
TEST_F(ResourceGroupsTest, MaskOfReadsTheGroupsRowAsRawBytes) {
    EXPECT_EQ(bytesOf(ResourceGroups::maskOf(1)), (Bytes{0x02, 0x00, 0x00}));
    EXPECT_EQ(bytesOf(ResourceGroups::maskOf(2)), (Bytes{0x04, 0x00, 0x01}));
    EXPECT_EQ(bytesOf(ResourceGroups::maskOf(9)), (Bytes{0x00, 0x02, 0x00}));
    EXPECT_EQ(bytesOf(ResourceGroups::maskOf(23)), (Bytes{0x00, 0x00, 0x80}));
    // Each call gives a mask of its own.
    EXPECT_NE(ResourceGroups::maskOf(1).get(), ResourceGroups::maskOf(1).get());
}

TEST_F(ResourceGroupsTest, GroupsOutsideTheTableHaveAnEmptyMask) {
    for (int group : {-1, 25, 1000})
        EXPECT_EQ(bytesOf(ResourceGroups::maskOf(group)), (Bytes{0, 0, 0})) << group;
    // An all-zero mask shares no bit even with a request that has all of them set.
    EXPECT_FALSE(ResourceGroups::isGroupNeeded(25, mask(0xFF, 0xFF, 0xFF)));
}

TEST_F(ResourceGroupsTest, GroupIsNeededWhenItsMaskSharesABit) {
    struct Case {
        int group;
        Bytes mask;
        bool needed;
    };
    // One shared bit is enough: group 2 is needed by {0, 0, 0x01} through its bit 16 although its
    // own bit 2 is clear. 0xFD in a byte sets all its bits but bit 1, which rules out groups 1 and
    // 17.
    const Case cases[] = {
        {1, {0x02, 0, 0}, true},       {1, {0xFD, 0xFF, 0xFF}, false}, {9, {0, 0x02, 0}, true},
        {17, {0, 0, 0x02}, true},      {17, {0, 0, 0xFD}, false},      {2, {0, 0, 0x01}, true},
        {16, {0, 0, 0x01}, true},      {23, {0, 0, 0x80}, true},       {3, {0, 0, 0}, false},
        {0, {0x01, 0x00, 0x00}, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ResourceGroups::isGroupNeeded(c.group, toByteArray(c.mask)), c.needed)
            << "group " << c.group;
}

TEST_F(ResourceGroupsTest, NullMaskNeedsNoGroup) {
    for (int group = 0; group < 25; ++group)
        EXPECT_FALSE(ResourceGroups::isGroupNeeded(group, nullptr)) << group;
}

TEST_F(ResourceGroupsTest, ShortMaskIsComparedOverItsOwnBytes) {
    EXPECT_TRUE(ResourceGroups::isGroupNeeded(1, toByteArray({0x02})));
    // The bit of group 9 lies in the second byte, which a one-byte mask does not have, so a full
    // first byte cannot match.
    EXPECT_FALSE(ResourceGroups::isGroupNeeded(9, toByteArray({0xFF})));
    EXPECT_FALSE(ResourceGroups::isGroupNeeded(1, toByteArray({})));
}

// Group 8 is bit 0 of byte 1, so 04 00 01 becomes 04 01 01. The caller's array is changed in place
// and answered again; a null mask stays null.
TEST_F(ResourceGroupsTest, WithGroup8AddsGroup8ToTheSameMask) {
    ByteArrayRef requested = ResourceGroups::maskOf(2);
    ByteArrayRef result = ResourceGroups::withGroup8(requested);
    EXPECT_EQ(result.get(), requested.get());
    EXPECT_EQ(bytesOf(result), (Bytes{0x04, 0x01, 0x01}));
    EXPECT_TRUE(ResourceGroups::isGroupNeeded(8, result));
    EXPECT_TRUE(ResourceGroups::isGroupNeeded(2, result));
    EXPECT_FALSE(ResourceGroups::withGroup8(nullptr));
}

// The middle byte tells OR from addition: 0x10 with 0x10 stays 0x10.
TEST_F(ResourceGroupsTest, OrIntoCombinesByteByByte) {
    ByteArrayRef target = mask(0x01, 0x10, 0x00);
    ResourceGroups::orInto(target, mask(0x02, 0x10, 0x80));
    EXPECT_EQ(bytesOf(target), (Bytes{0x03, 0x10, 0x80}));
}

}  // namespace
