// Texts composed in place: numbers as the runtime's Integer::toString writes them (itself checked
// against Java), pieces joined in order, a full buffer dropping the rest, and one String rewritten
// by every publish.
#include "cpp/defaultpkg/AppNorvikVesk/text/ComposedText.h"

#include <gtest/gtest.h>

#include <climits>

#include "cpp/defaultpkg/AppNorvikVesk/text/TextBuffer.h"
#include "runtime/lang/Integer.h"

namespace {

TEST(ComposedTextTest, NumbersReadAsIntegerToString) {
    ComposedText composed;
    // The values cover zero, changes in the number of digits and both ends of the range. INT_MIN
    // is the hard one: its negation does not fit into 32 bits.
    for (int32_t value : {0, 7, -7, 10, 99, 100, -100, 1234567, INT_MAX, INT_MIN, INT_MIN + 1}) {
        EXPECT_EQ(toUtf8(composed.clear().appendNumber(value).publish()), toUtf8(Integer::toString(value)))
            << value;
    }
}

TEST(ComposedTextTest, PiecesJoinInOrderAndOneStringIsRewritten) {
    ComposedText composed;
    // Keeps the address of the one String, so the last check can show that publishing rewrites it.
    // Whoever holds that reference sees its text change.
    const String* shown = composed.text().get();
    // A null piece adds nothing and does not end the chain.
    composed.clear().append(String::fromUtf8("Gold ")).appendNumber(12).appendChar(u'!').append(StringRef());
    EXPECT_EQ(toUtf8(composed.text()), "") << "nothing shows before publish";
    EXPECT_EQ(toUtf8(composed.publish()), "Gold 12!");
    EXPECT_EQ(toUtf8(composed.clear().append(u"x").publish()), "x");
    EXPECT_EQ(composed.text().get(), shown);
}

TEST(ComposedTextTest, PlaceholdersAreFilledAsTheTextBufferFillsThem) {
    TextBuffer::initStatics();
    ComposedText composed;
    for (const char* text : {"Level {0}", "{0} of {1}", "{}!", "{00}{0}", "{123}", "{1}", "{0", "no place",
                             "{h}{0}", "{9}{09}", ""}) {
        for (int32_t n : {0, 1, 9}) {
            // The text buffer supplies the expected result, so malformed and two-digit
            // placeholders need only be treated alike by both, whatever that treatment is.
            Ref<StringBuffer> buffer = textBufferSet(String::fromUtf8(text));
            substituteNumber(buffer, n, -42);
            EXPECT_EQ(toUtf8(composed.clear().appendFilled(String::fromUtf8(text), n, -42).publish()),
                      toUtf8(buffer->toString()))
                << text << " placeholder " << n;
        }
    }
    // A null text counts as empty.
    EXPECT_EQ(toUtf8(composed.clear().appendFilled(StringRef(), 0, 1).publish()), "");
    TextBuffer::releaseStatics();
}

TEST(ComposedTextTest, TextBeyondTheRoomIsDropped) {
    ComposedText composed;
    // Five characters too many: the text keeps its first ROOM characters, and the later ones are
    // dropped without disturbing them.
    for (int i = 0; i < ComposedText::ROOM + 5; ++i)
        composed.appendChar(u'a' + i % 26);
    EXPECT_EQ(composed.publish()->length(), ComposedText::ROOM);
    EXPECT_EQ(composed.text()->charAt(ComposedText::ROOM - 1), u'a' + (ComposedText::ROOM - 1) % 26);
}

}  // namespace
