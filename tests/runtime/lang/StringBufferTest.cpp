// Buffer growth, reuse after setLength and the append and insert forms.
#include <gtest/gtest.h>

#include "runtime/lang/Concat.h"
#include "runtime/lang/StringBuffer.h"

namespace {

// Exercises StringBuffer and the concat helpers on small texts, comparing units, capacity, block
// address and reference counts. This helper copies length() units out of the block, so zero units
// inside a text stay visible and stale units past the length do not show. Appends and inserts hand
// back the buffer they worked on, which is why calls can be chained and why a kept result holds a
// further reference to it.
std::u16string contents(const Ref<StringBuffer>& buffer) {
    return {buffer->chars(), buffer->chars() + buffer->length()};
}

TEST(StringBufferTest, GrowthDoublesOrAddsWhatIsNeeded) {
    struct Case {
        int32_t capacity;
        int32_t held;
        int32_t appended;
        int32_t expectedCapacity;
    };
    // Doubling is expected when it exceeds the length needed: 16 becomes 32 for 20 units.
    // Otherwise the needed length is added to the old capacity, so 4 + 24 gives 28 and 1 + 2 gives
    // 3. An exact fit (10 + 6 in 16) does not grow, and a capacity of -5 counts as 0.
    for (Case c : {Case{0, 0, 1, 1}, Case{1, 1, 1, 3}, Case{16, 10, 10, 32}, Case{16, 10, 6, 16},
                   Case{4, 4, 20, 28}, Case{-5, 0, 2, 2}}) {
        auto buffer = makeRef<StringBuffer>(c.capacity);
        std::u16string held(static_cast<size_t>(c.held), u'h');
        std::u16string appended(static_cast<size_t>(c.appended), u'a');
        buffer->appendChars(held.data(), c.held);
        buffer->appendChars(appended.data(), c.appended);
        EXPECT_EQ(buffer->capacity(), c.expectedCapacity) << c.capacity << " " << c.held << " " << c.appended;
        EXPECT_EQ(contents(buffer), held + appended);
    }
}

TEST(StringBufferTest, SetLengthZeroKeepsTheBlockForReuse) {
    auto buffer = makeRef<StringBuffer>(16);
    buffer->appendLiteral(u"0123456789");
    const char16_t* block = buffer->chars();
    buffer->setLength(0);
    buffer->appendLiteral(u"xyz");
    // Three units fit in the 16 already there, so a changed address would mean that setLength(0)
    // had given the block up.
    EXPECT_EQ(buffer->chars(), block);
    EXPECT_EQ(buffer->capacity(), 16);
    EXPECT_EQ(contents(buffer), u"xyz");
    auto other = makeRef<StringBuffer>(0);
    other->appendStringBuffer(buffer);
    EXPECT_EQ(contents(other), u"xyz");
    EXPECT_EQ(buffer->referenceCount(), 1);
}

TEST(StringBufferTest, AppendsChainOnTheSameBuffer) {
    auto buffer = makeRef<StringBuffer>(2);
    auto chained = buffer->appendChar(u'[')->appendInt(-42)->appendBoolean(true)->appendLiteral(u"]");
    EXPECT_EQ(chained.get(), buffer.get());
    EXPECT_EQ(contents(buffer), u"[-42true]");
    EXPECT_EQ(toUtf8(buffer->toString()), "[-42true]");
    // The chained result is a second reference to the same buffer and has to go before the count
    // can be 1.
    chained.clear();
    EXPECT_EQ(buffer->referenceCount(), 1);
}

TEST(StringBufferTest, AppendStringStopsAtAZeroUnitButInsertTakesEveryUnit) {
    // The length 5 is given by hand because a plain literal would end at its zero unit.
    auto withZero = String::fromUtf16({u"ab\0cd", 5});
    auto buffer = makeRef<StringBuffer>(8);
    buffer->appendString(withZero);
    EXPECT_EQ(contents(buffer), u"ab");
    buffer->insertString(1, withZero);
    // All five units land between "a" and "b", which makes 1 + 5 + 1 = 7.
    EXPECT_EQ(contents(buffer), std::u16string(u"aab\0cdb", 7));
}

TEST(StringBufferTest, NullArgumentsAreSafe) {
    auto buffer = makeRef<StringBuffer>(0);
    buffer->appendLiteral(nullptr);
    buffer->appendChars(nullptr, 3);
    buffer->insertChars(0, nullptr, 2);
    buffer->insertChars(0, u"zz", 0);
    buffer->insertChars(0, u"zz", -1);
    EXPECT_EQ(buffer->length(), 0);
    // A null String adds the four letters "null", while the null literal and null units above add
    // nothing.
    buffer->appendString(nullptr);
    EXPECT_EQ(contents(buffer), u"null");
}

TEST(StringBufferTest, InsertPositionsAreKeptInsideTheText) {
    auto buffer = makeRef<StringBuffer>(4);
    buffer->appendLiteral(u"ace");
    // Positions refer to the text as it stands at each call: "ace", "abce", "abcde". Position 5
    // then equals the length and appends.
    buffer->insertChar(1, u'b')->insertChar(3, u'd')->insertChar(5, u'f');
    EXPECT_EQ(contents(buffer), u"abcdef");
    buffer->insertChar(-3, u'<')->insertChar(99, u'>');
    EXPECT_EQ(contents(buffer), u"<abcdef>");
}

TEST(StringBufferTest, AppendingItsOwnTextIsSafe) {
    auto buffer = makeRef<StringBuffer>(3);
    buffer->appendLiteral(u"abc");
    // Each of these grows the block it reads from.
    buffer->appendChars(buffer->chars(), 2);
    EXPECT_EQ(contents(buffer), u"abcab");
    buffer->appendStringBuffer(buffer);
    EXPECT_EQ(contents(buffer), u"abcababcab");
    // The three units at offset 3 are "aba". They lie behind the insertion point, so both the
    // growth and the shift to the right would move them before a late copy could read them.
    buffer->insertChars(0, buffer->chars() + 3, 3);
    EXPECT_EQ(contents(buffer), u"abaabcababcab");
}

TEST(StringBufferTest, SetLengthLongerPadsWithZeroUnits) {
    auto buffer = makeRef<StringBuffer>(2);
    buffer->appendLiteral(u"ab");
    buffer->setLength(4);
    EXPECT_EQ(contents(buffer), std::u16string(u"ab\0\0", 4));
    buffer->setLength(1);
    EXPECT_EQ(contents(buffer), u"a");
    // A negative length is ignored and does not empty the text.
    buffer->setLength(-1);
    EXPECT_EQ(contents(buffer), u"a");
}

TEST(ConcatTest, ResultsAndNoGrowth) {
    auto name = String::fromUtf8("dbmeta");
    EXPECT_EQ(toUtf8(concatSlashString(name)), "/dbmeta");
    // A count of 1 shows that the helper kept no reference to its argument.
    EXPECT_EQ(name->referenceCount(), 1);
    EXPECT_EQ(toUtf8(concatStrings(String::fromUtf8("ab"), String::fromUtf8("cd"))), "abcd");
    EXPECT_EQ(toUtf8(concatStrings(String::fromUtf8(""), String::fromUtf8(""))), "");
    EXPECT_EQ(toUtf8(concatStringChar(String::fromUtf8("x"), u'y')), "xy");
    EXPECT_EQ(toUtf8(concatStringBoolean(String::fromUtf8("is "), false)), "is false");
    EXPECT_EQ(toUtf8(concatStringBoolean(String::fromUtf8(""), true)), "true");
}

}  // namespace
