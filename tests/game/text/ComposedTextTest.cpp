// Texts composed in place: numbers as the runtime's Integer::toString writes them (itself checked
// against Java), pieces joined in order, a full buffer dropping the rest, and one String rewritten
// by every publish.
#include "cpp/defaultpkg/AppNorvikVesk/text/ComposedText.h"

#include <gtest/gtest.h>

#include <climits>

#include "runtime/lang/Integer.h"

namespace {

TEST(ComposedTextTest, NumbersReadAsIntegerToString) {
    ComposedText composed;
    for (int32_t value : {0, 7, -7, 10, 99, 100, -100, 1234567, INT_MAX, INT_MIN, INT_MIN + 1}) {
        EXPECT_EQ(toUtf8(composed.clear().appendNumber(value).publish()), toUtf8(Integer::toString(value)))
            << value;
    }
}

TEST(ComposedTextTest, PiecesJoinInOrderAndOneStringIsRewritten) {
    ComposedText composed;
    const String* shown = composed.text().get();
    composed.clear().append(String::fromUtf8("Gold ")).appendNumber(12).appendChar(u'!').append(StringRef());
    EXPECT_EQ(toUtf8(composed.text()), "") << "nothing shows before publish";
    EXPECT_EQ(toUtf8(composed.publish()), "Gold 12!");
    EXPECT_EQ(toUtf8(composed.clear().append(u"x").publish()), "x");
    EXPECT_EQ(composed.text().get(), shown);
}

TEST(ComposedTextTest, TextBeyondTheRoomIsDropped) {
    ComposedText composed;
    for (int i = 0; i < ComposedText::ROOM + 5; ++i)
        composed.appendChar(u'a' + i % 26);
    EXPECT_EQ(composed.publish()->length(), ComposedText::ROOM);
    EXPECT_EQ(composed.text()->charAt(ComposedText::ROOM - 1), u'a' + (ComposedText::ROOM - 1) % 26);
}

}  // namespace
