/*
 * Loads small text files from an in-memory resource set with loadConfigFile and checks which pairs
 * getConfigValue then finds. The fixture creates the byte buffer and the table statics for each
 * test, and load() swaps in new text under one fixed name before reading it. All reads go through
 * the one table in ConfigTable::statics(), so tests that load twice or clear it also show what
 * survives from the earlier file.
 */
#include "cpp/defaultpkg/AppNorvikVesk/core/ConfigFile.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "MemoryResources.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/ConfigTable.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/SharedByteBuffer.h"

// A failed expectation names the reader's answer.
static void PrintTo(ConfigStatus status, std::ostream* out) {
    *out << describe(status);
}

namespace {

Bytes bytesOf(const std::string& text) {
    return Bytes(text.begin(), text.end());
}

StringRef key(const char16_t* text) {
    return String::fromUtf16(text);
}

// The value of a key as UTF-16, or "<null>".
std::u16string valueOf(const char16_t* name) {
    StringRef value = getConfigValue(key(name));
    // A missing key and an empty value must stay apart: "a=" answers an empty string, while an
    // unknown key answers "<null>".
    return value ? value->toU16String() : u"<null>";
}

class ConfigFileTest : public ::testing::Test {
protected:
    // TearDown releases in the reverse of this order, so the buffer outlives the table.
    void SetUp() override {
        SharedByteBuffer::initStatics();
        ConfigTable::initStatics();
    }
    void TearDown() override {
        ConfigTable::releaseStatics();
        SharedByteBuffer::releaseStatics();
    }

    ConfigStatus load(const std::string& text) {
        // The text is stored with a leading slash but asked for without one, so a load succeeds
        // only if both names reach the same resource.
        resources.put("/config.txt", bytesOf(text));
        return loadConfigFile(key(u"config.txt"));
    }
    // Counts stored pairs, not distinct keys: "a=1" followed by "a=2" gives 2.
    int32_t pairs() const { return ConfigTable::statics().configPairCount; }

    MemoryResources resources;
};

TEST_F(ConfigFileTest, ReadsTheMoreGamesFile) {
    ASSERT_EQ(
        load("GetMoreGamesSimpleEnabled=TRUE\nMenuItem-en=More Games\nUrl-en=http://example.com/?a=b\n"),
        ConfigStatus::Read);
    EXPECT_EQ(pairs(), 3);
    EXPECT_EQ(valueOf(u"GetMoreGamesSimpleEnabled"), u"TRUE");
    EXPECT_EQ(valueOf(u"MenuItem-en"), u"More Games");
    // Only the first '=' separates.
    EXPECT_EQ(valueOf(u"Url-en"), u"http://example.com/?a=b");
    // Keys are compared with their case, so "menuitem-en" does not find "MenuItem-en".
    EXPECT_EQ(valueOf(u"menuitem-en"), u"<null>");
    EXPECT_EQ(valueOf(u"Url-de"), u"<null>");
    EXPECT_FALSE(getConfigValue(nullptr));
}

struct LineCase {
    const char* name;
    std::string text;
    int32_t pairs;
    const char16_t* key;
    const char16_t* value;
};

class ConfigLineTest : public ConfigFileTest, public ::testing::WithParamInterface<LineCase> {};

TEST_P(ConfigLineTest, StoresWhatTheLinesSay) {
    const LineCase& c = GetParam();
    ASSERT_EQ(load(c.text), ConfigStatus::Read);
    EXPECT_EQ(pairs(), c.pairs);
    EXPECT_EQ(valueOf(c.key), c.value);
}

const LineCase LINE_CASES[] = {
    {"Empty", "", 0, u"a", u"<null>"},
    {"OnlyCommentsAndBlankLines", "! a=1\n\n!b=2\n\n", 0, u"b", u"<null>"},
    {"BlanksAroundKeyAndValueDropped", "  a b \t=  x y  \n", 1, u"a b", u"x y"},
    {"NothingAfterTheSeparator", "a=\n", 1, u"a", u""},
    {"EmptyKey", "=v\n", 1, u"", u"v"},
    {"CrLfLineEnds", "a=1\r\nb=2\r\n", 2, u"b", u"2"},
    {"LineOfOnlyCr", "\r\na=1", 1, u"a", u"1"},
    {"LastLineWithoutLineFeed", "a=1\nb=2", 2, u"b", u"2"},
    {"CommentOnlyAtTheVeryStart", " !a=1\n", 1, u"!a", u"1"},
    {"LineWithoutSeparatorSkipped", "junk\na=1\n", 1, u"a", u"1"},
    {"RepeatedKeyAnswersTheFirst", "a=1\na=2\n", 2, u"a", u"1"},
    {"BackslashEscape", "a=\\u0041\\u00e9\n", 1, u"a", u"A\u00E9"},
    {"BraceEscape", "a={u20AC}5\n", 1, u"a", u"\u20AC5"},
    {"SoftHyphenMarker", "a=Ex{-}tra\n", 1, u"a", u"Ex\u00ADtra"},
    {"EscapedLineFeedSplitsTheLine", "a=1\\u000Ab=2\n", 2, u"b", u"2"},
    {"EscapedSeparatorSeparates", "a\\u003D1\n", 1, u"a", u"1"},
    {"EscapedCommentMarkMakesAComment", "\\u0021a=1\nb=2\n", 1, u"!a", u"<null>"},
    {"IncompleteEscapeKept", "a={u12}\\u12\n", 1, u"a", u"{u12}\\u12"},
    {"HighBytesSignExtended", "a=\xE9\n", 1, u"a", u"\uFFE9"},
};

INSTANTIATE_TEST_SUITE_P(Lines, ConfigLineTest, ::testing::ValuesIn(LINE_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ConfigFileTest, MissingFileIsRefusedAndLeavesAnEmptyTable) {
    // The table is filled first, so the zero count below proves that the failed load emptied it.
    ASSERT_EQ(load("a=1\n"), ConfigStatus::Read);
    EXPECT_EQ(loadConfigFile(key(u"/missing.txt")), ConfigStatus::Missing);
    EXPECT_EQ(pairs(), 0);
    EXPECT_EQ(valueOf(u"a"), u"<null>");
}

TEST_F(ConfigFileTest, ASecondFileAnswersOnlyItsOwnPairs) {
    ASSERT_EQ(load("a=1\nb=2\nc=3\n"), ConfigStatus::Read);
    ASSERT_EQ(load("c=4\n"), ConfigStatus::Read);
    EXPECT_EQ(pairs(), 1);
    EXPECT_EQ(valueOf(u"c"), u"4");
    EXPECT_EQ(valueOf(u"b"), u"<null>");
}

TEST_F(ConfigFileTest, ClearDropsTheTableUntilTheNextLoad) {
    ASSERT_EQ(load("a=1\n"), ConfigStatus::Read);
    clearConfigTable();
    EXPECT_FALSE(ConfigTable::statics().configTable);
    EXPECT_EQ(valueOf(u"a"), u"<null>");
    ASSERT_EQ(load("a=2\n"), ConfigStatus::Read);
    EXPECT_TRUE(ConfigTable::statics().configTable);
    EXPECT_EQ(valueOf(u"a"), u"2");
}

TEST_F(ConfigFileTest, KeepsTheFirst64Pairs) {
    std::string text;
    // Seventy lines, k0 to k69, go in; with 64 places k63 is the last one kept.
    for (int i = 0; i < 70; ++i)
        text.append("k").append(std::to_string(i)).append("=").append(std::to_string(i)).append("\n");
    ASSERT_EQ(load(text), ConfigStatus::Read);
    EXPECT_EQ(pairs(), 64);
    EXPECT_EQ(valueOf(u"k63"), u"63");
    EXPECT_EQ(valueOf(u"k64"), u"<null>");
}

TEST_F(ConfigFileTest, FileLongerThanTheBufferIsCutAtTheBuffersEnd) {
    std::string text = "a=1\n";
    // The first line takes 4 bytes and the filler LENGTH - 7, which leaves exactly 3 for "\nb=".
    // Made of '!', the filler is a comment and adds no pair.
    text += std::string(SharedByteBuffer::LENGTH - text.size() - 3, '!');
    text += "\nb=2\nc=3\n";  // the buffer ends after "b="
    ASSERT_EQ(load(text), ConfigStatus::Read);
    EXPECT_EQ(pairs(), 2);
    EXPECT_EQ(valueOf(u"a"), u"1");
    // The line cut in two counts as its first part; the lines after the cut are not seen.
    EXPECT_EQ(valueOf(u"b"), u"");
    EXPECT_EQ(valueOf(u"c"), u"<null>");
}

TEST_F(ConfigFileTest, ValueIsTheStoredStringItself) {
    ASSERT_EQ(load("a=1\n"), ConfigStatus::Read);
    StringRef first = getConfigValue(key(u"a"));
    EXPECT_EQ(first.get(), getConfigValue(key(u"a")).get());
    // Entry 0 is the first pair, holding its key at index 0 and its value at index 1. Comparing
    // pointers shows that a lookup hands out the stored object and makes no copy.
    EXPECT_EQ(first.get(), (*(*ConfigTable::statics().configTable)[0])[1].get());
}

}  // namespace
