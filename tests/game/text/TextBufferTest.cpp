/*
 * Checks the shared text buffer, the placeholders filled into it, comma-separated lists and the
 * text escapes. The buffer is one static object: setters replace its contents, substitutions then
 * edit it in place, and some escape passes also leave their result there, so a later call
 * overwrites what an earlier one wrote. Tests that touch it use the fixture, which creates the
 * statics before each test and releases them afterwards; the list and backslash tests run without
 * it.
 */
#include "cpp/defaultpkg/AppNorvikVesk/text/TextBuffer.h"

#include <gtest/gtest.h>

#include "cpp/defaultpkg/AppNorvikVesk/core/TextEscapes.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/ListFields.h"

namespace {

StringRef s(const char16_t* text) {
    return String::fromUtf16(text);
}

std::u16string bufferText() {
    return textBuffer()->toString()->toU16String();
}

class TextBufferTest : public ::testing::Test {
protected:
    void SetUp() override { TextBuffer::initStatics(); }
    void TearDown() override { TextBuffer::releaseStatics(); }
};

TEST_F(TextBufferTest, SettersReplaceTheContents) {
    textBufferSet(s(u"old text"));
    EXPECT_EQ(bufferText(), u"old text");
    // Null clears the buffer; the earlier text makes a leftover visible.
    textBufferSet(nullptr);
    EXPECT_EQ(bufferText(), u"");
    // Written as a subtraction because 2147483648 does not fit an int, so the smallest int has no
    // literal of its own.
    textBufferSetNumber(-2147483647 - 1);
    EXPECT_EQ(bufferText(), u"-2147483648");
    // The setter hands back the shared buffer itself, not a copy.
    EXPECT_EQ(textBufferSet(s(u"x")).get(), TextBuffer::statics().textBuffer.get());
    EXPECT_EQ(TextBuffer::statics().textBuffer->capacity(), 1000);
}

TEST_F(TextBufferTest, PlaceholdersOfTheGivenNumberAreReplaced) {
    struct Case {
        std::u16string text;
        int n;
        std::u16string argument;
        std::u16string expected;
    };
    // A placeholder is matched by its whole number, so {1} does not match inside {10}, and {05}
    // counts as 5. Empty braces stand for number 0. In {{0}} only the inner pair is replaced,
    // which leaves the outer braces around the argument.
    const Case cases[] = {
        {u"Level {0} of {}", 0, u"7", u"Level 7 of 7"},
        {u"{1} and {0}", 1, u"one", u"one and {0}"},
        {u"{10} not {1}", 10, u"ten", u"ten not {1}"},
        {u"{10} not {1}", 1, u"one", u"{10} not one"},
        {u"{100}", 100, u"x", u"{100}"},    // three digits are never a placeholder
        {u"{0}{0}", 0, u"{0}", u"{0}{0}"},  // inserted text is not scanned again
        {u"{{0}}", 0, u"a", u"{a}"},
        {u"end {0", 0, u"a", u"end {0"},  // no closing brace
        {u"{", 0, u"a", u"{"},
        {u"{}", 0, u"", u""},
        {u"{05}", 5, u"five", u"five"},
        {u"{x}", 0, u"a", u"{x}"},
    };
    for (const Case& c : cases) {
        textBufferSet(String::fromUtf16(c.text));
        substituteArgument(textBuffer(), c.n, String::fromUtf16(c.argument));
        EXPECT_EQ(bufferText(), c.expected) << toUtf8(String::fromUtf16(c.text));
    }
}

TEST_F(TextBufferTest, FillAndNumberFormsUsePlaceholderZero) {
    textBufferSet(s(u"Score: {0} ({1})"));
    textBufferFillNumber(-12);
    // Works on what the previous call left in the buffer: {0} is already -12 and only {1} remains
    // to be filled.
    substituteNumber(textBuffer(), 1, 3);
    EXPECT_EQ(bufferText(), u"Score: -12 (3)");
    textBufferSet(s(u"Hi {}!"));
    textBufferFill(s(u"Ann"));
    EXPECT_EQ(bufferText(), u"Hi Ann!");
}

TEST(ListFieldsTest, FieldsAndCounts) {
    EXPECT_EQ(toUtf8(listField(s(u"en,de"), 1)), "de");
    EXPECT_FALSE(listField(s(u"en,de"), 2));
    // An empty field between two commas is an empty string, while a field that does not exist is
    // null.
    EXPECT_EQ(toUtf8(listField(s(u"a,,c"), 1)), "");
    EXPECT_EQ(toUtf8(listField(s(u"a,,c"), 2)), "c");
    // Nothing after a trailing comma counts as a field here, although countListFields answers 3
    // for the same list. Likewise the empty list counts 1 but has no field 0, so a position below
    // the count can still give null.
    EXPECT_FALSE(listField(s(u"a,b,"), 2));
    EXPECT_FALSE(listField(s(u""), 0));
    EXPECT_FALSE(listField(s(u"a,b"), -1));
    EXPECT_FALSE(listField(nullptr, 0));
    EXPECT_EQ(toUtf8(listField(s(u",a"), 0)), "");

    // The count is one more than the number of commas after position 0: the two in "a,b," give 3.
    EXPECT_EQ(countListFields(s(u"en,de")), 2);
    EXPECT_EQ(countListFields(s(u"")), 1);
    EXPECT_EQ(countListFields(s(u",a")), 1);  // a comma at position 0 is not counted
    EXPECT_EQ(countListFields(s(u"a,b,")), 3);
    EXPECT_EQ(countListFields(s(u"en,de,es,fr,it")), 5);

    EXPECT_EQ(indexOfField(s(u"en,de,es,fr,it"), s(u"fr")), 3);
    // A field must match as a whole; "e" is only a part of "en" and "de".
    EXPECT_EQ(indexOfField(s(u"en,de"), s(u"e")), -1);
    EXPECT_EQ(indexOfField(s(u"en,de"), nullptr), -1);
    EXPECT_EQ(indexOfField(s(u"a,,c"), s(u"")), 1);
}

TEST_F(TextBufferTest, EscapePassesLeaveTheirResultInTheTextBuffer) {
    // The result is both returned and left in the shared buffer, replacing whatever the caller had
    // there.
    EXPECT_EQ(toUtf8(decodeBraceEscapes(s(u"caf{u00e9}!"))), "café!");
    EXPECT_EQ(bufferText(), u"caf\u00e9!");
    // A non-hexadecimal digit, or a closing brace at or past the end, leaves the sequence alone.
    EXPECT_EQ(toUtf8(decodeBraceEscapes(s(u"{u00g9}"))), "{u00g9}");
    EXPECT_EQ(toUtf8(decodeBraceEscapes(s(u"{u00e9"))), "{u00e9");

    EXPECT_EQ(markSoftHyphens(s(u"Ka{-}me{-}ra"))->toU16String(), u"Ka\u00ADme\u00ADra");
    EXPECT_EQ(bufferText(), u"Ka\u00ADme\u00ADra");
    // Neighbouring soft hyphens and one at the very end are removed as well.
    EXPECT_EQ(stripSoftHyphens(s(u"a\u00AD\u00ADb\u00AD"))->toU16String(), u"ab");
    EXPECT_EQ(bufferText(), u"ab");
}

TEST(UnicodeEscapesTest, MarkerEscapesAndShortTails) {
    // Exactly four digits belong to the marker: 0041 becomes A, and the B and C after it are plain
    // text although they are hexadecimal digits too.
    EXPECT_EQ(TextEscapes::decodeBackslashEscapes(s(u"\\u0041BC"))->toU16String(), u"ABC");
    EXPECT_EQ(TextEscapes::decodeBackslashEscapes(s(u"no marker"))->toU16String(), u"no marker");
    // Fewer than four characters after the marker: copied as they stand.
    for (const char16_t* tail : {u"x\\u", u"x\\u1", u"x\\u12", u"x\\u123"})
        EXPECT_EQ(TextEscapes::decodeBackslashEscapes(s(tail))->toU16String(), tail);
    EXPECT_EQ(TextEscapes::decodeBackslashEscapes(s(u"\\u00e9\\u12"))->toU16String(), u"\u00e9\\u12");
    // Null gives an empty string, not null.
    EXPECT_EQ(TextEscapes::decodeBackslashEscapes(nullptr)->toU16String(), u"");
}

}  // namespace
