// String behaviour beyond the Java reference vectors: the handset's own rules (searches stop at
// U+0000, an empty needle is never found), construction, equality and the hash cache.
#include <gtest/gtest.h>

#include "runtime/lang/Array.h"
#include "runtime/lang/String.h"
#include "runtime/lang/StringBuffer.h"
#include "runtime/lang/System.h"

namespace {

// Pins down how String is built, compared, searched, cut and converted, using short texts whose
// results can be checked by eye. Texts without zero units come in as UTF-8 through this helper;
// units() takes a view with an explicit length, so a zero unit can sit in the middle. That
// difference matters throughout, because searches end at the first zero unit while length,
// equality and startsWith cover the whole text.
StringRef text(const char* utf8) {
    return String::fromUtf8(utf8);
}
StringRef units(std::u16string_view value) {
    return String::fromUtf16(value);
}

TEST(StringTest, EveryStringEndsInAZeroUnit) {
    EXPECT_EQ(text("")->chars()[0], u'\0');
    EXPECT_EQ(text("")->length(), 0);
    auto abc = makeRef<String>(u"abc");
    EXPECT_EQ(abc->length(), 3);
    // Index 3 is one past the text; the block holds a terminator there that length() does not
    // count.
    EXPECT_EQ(abc->chars()[3], u'\0');
    EXPECT_EQ(makeRef<String>(nullptr)->length(), 0);
    EXPECT_EQ(String::valueOfChar(u'\x00e9')->toU16String(), u"\x00e9");
}

TEST(StringTest, FromByteArraySignExtendsEachByte) {
    auto bytes = makeRef<ByteArray>(3);
    (*bytes)[0] = 0x41;
    (*bytes)[1] = static_cast<int8_t>(0xE9);
    (*bytes)[2] = 0x7F;
    // 0xE9 is -23 as a signed byte, and widening it to 16 bits gives 0xFFE9 rather than 0x00E9.
    // The count of 2 leaves the third byte out.
    EXPECT_EQ(String::fromByteArray(bytes, 2)->toU16String(), std::u16string(u"\x0041\xFFE9"));
    EXPECT_EQ(bytes->referenceCount(), 1);
    // A count outside the array is kept inside it.
    EXPECT_EQ(String::fromByteArray(bytes, 40)->length(), 3);
    EXPECT_EQ(String::fromByteArray(bytes, -1)->length(), 0);
    // An array of another element type is treated like null and gives an empty String.
    EXPECT_EQ(String::fromByteArray(makeRef<IntArray>(4), 2)->length(), 0);
    EXPECT_EQ(String::fromByteArray(nullptr, 2)->length(), 0);
}

TEST(StringTest, FromCharArrayTakesEveryUnit) {
    auto chars = makeRef<CharArray>(3);
    (*chars)[0] = u'a';
    (*chars)[2] = u'c';
    // Element 1 was not assigned and is still zero, yet it counts as a unit, so the length is 3.
    EXPECT_EQ(String::fromCharArray(chars)->toU16String(), std::u16string(u"a\0c", 3));
    EXPECT_EQ(String::fromCharArray(makeRef<CharArray>(-2))->length(), 0);
}

TEST(StringTest, EqualsComparesAllUnitsAndOnlyStrings) {
    auto ab = text("ab");
    EXPECT_TRUE(ab->equals(text("ab")));
    EXPECT_FALSE(ab->equals(text("abc")));
    EXPECT_FALSE(ab->equals(text("aB")));
    EXPECT_FALSE(ab->equals(nullptr));
    // equals accepts other kinds of object, but a buffer holding the same two units is still not
    // equal to a String.
    EXPECT_FALSE(ab->equals(makeRef<StringBuffer>(4)->appendLiteral(u"ab")));
    EXPECT_FALSE(ab->equals(makeRef<CharArray>(2)));
    // Units after an embedded zero count.
    EXPECT_FALSE(units({u"a\0b", 3})->equalsString(units({u"a\0c", 3})));
    EXPECT_TRUE(units({u"a\0b", 3})->equalsString(units({u"a\0b", 3})));
    EXPECT_TRUE(ab->equalsLiteral(u"ab"));
    EXPECT_FALSE(ab->equalsLiteral(u"a"));
    EXPECT_FALSE(ab->equalsLiteral(nullptr));
    EXPECT_FALSE(ab->equalsString(nullptr));
}

TEST(StringTest, HashIsCachedAndRecomputedWhenZero) {
    auto a = text("a");
    EXPECT_EQ(a->hashCode(), 97);
    EXPECT_EQ(a->hashCode(), 97);
    // The hash is 31 * 97 + 98 = 3105, with 97 for 'a' and 98 for 'b'.
    EXPECT_EQ(text("ab")->hashCode(), 3105);
    EXPECT_EQ(text("")->hashCode(), 0);
    // Zero units add nothing to the hash, so a text that is not empty can also hash to 0.
    EXPECT_EQ(units({u"\0\0", 2})->hashCode(), 0);
}

TEST(StringTest, StringWithRoomIsRewrittenInPlaceWithinItsRoom) {
    StringRef shown = String::withRoom(5);
    EXPECT_EQ(shown->length(), 0);
    const char16_t* block = shown->chars();
    // Hashing the empty text first fills the cache, so a rewrite that failed to drop it would show
    // in the comparison below.
    const int32_t emptyHash = shown->hashCode();
    ASSERT_TRUE(shown->rewrite(u"12:34"));
    EXPECT_EQ(shown->toU16String(), u"12:34");
    EXPECT_EQ(shown->hashCode(), units(u"12:34")->hashCode()) << "the cached hash is dropped";
    EXPECT_NE(shown->hashCode(), emptyHash);
    EXPECT_TRUE(shown->equalsString(units(u"12:34")));
    ASSERT_TRUE(shown->rewrite(u"7"));
    EXPECT_EQ(shown->length(), 1);
    // Without a fresh terminator the old "2:34" would still follow the "7".
    EXPECT_EQ(shown->chars()[1], u'\0') << "a shorter text is terminated";
    EXPECT_EQ(shown->chars(), block) << "no new block";
    // Six units do not fit the room of five, and the refusal must come before any unit is written.
    EXPECT_FALSE(shown->rewrite(u"123456"));
    EXPECT_EQ(shown->toU16String(), u"7") << "a text beyond the room changes nothing";
    EXPECT_FALSE(units(u"abc")->rewrite(u"x")) << "other Strings never change";
    EXPECT_EQ(String::withRoom(-3)->length(), 0);
    EXPECT_FALSE(String::withRoom(-3)->rewrite(u"x"));
    // Room for zero units still accepts the empty text, unlike the negative room above, which is
    // refused even though it also gives an empty String.
    EXPECT_TRUE(String::withRoom(0)->rewrite(u""));
}

TEST(StringTest, SearchesStopAtTheFirstZeroUnit) {
    auto withZero = units({u"ab\0ab", 5});
    EXPECT_EQ(withZero->indexOfChar(u'b'), 1);
    // Unit 2 is a zero, but the search ends there without reporting it.
    EXPECT_EQ(withZero->indexOfChar(u'\0'), -1);
    // From index 1 the next "ab" starts at 3, behind the zero at 2, so it is not reached.
    EXPECT_EQ(withZero->indexOfFrom(text("ab"), 1), -1);
    // A needle is compared up to its own first zero.
    EXPECT_EQ(text("xab")->indexOf(units({u"ab\0zz", 5})), 1);
}

TEST(StringTest, IndexOfFromClampsTheStart) {
    auto abcab = text("abcab");
    EXPECT_EQ(abcab->indexOfFrom(text("ab"), -5), 0);
    EXPECT_EQ(abcab->indexOfFrom(text("ab"), 1), 3);
    // A start equal to the length leaves nothing to search, and a start beyond it gives the same
    // answer.
    EXPECT_EQ(abcab->indexOfFrom(text("b"), 5), -1);
    EXPECT_EQ(abcab->indexOfFrom(text("b"), 6), -1);
    // The needle matches all five units and then needs a sixth, so a match must not run past the
    // end of the text.
    EXPECT_EQ(abcab->indexOf(text("abcabx")), -1);
}

TEST(StringTest, EmptyOrNullNeedleIsNeverFound) {
    EXPECT_EQ(text("abc")->indexOf(text("")), -1);
    EXPECT_EQ(text("")->indexOf(text("")), -1);
    EXPECT_EQ(text("abc")->indexOf(nullptr), -1);
}

TEST(StringTest, HeadingMarkupPosition) {
    EXPECT_EQ(text("Title{h}Body")->indexOfHMarkup(), 5);
    // An opening "{h" without its closing brace does not count as markup.
    EXPECT_EQ(text("{h")->indexOfHMarkup(), -1);
}

TEST(StringTest, StartsWithComparesTheWholePrefix) {
    EXPECT_TRUE(text("abc")->startsWith(text("")));
    EXPECT_TRUE(text("abc")->startsWith(text("abc")));
    EXPECT_FALSE(text("ab")->startsWith(text("abc")));
    // The prefixes differ only at index 2, behind the zero unit, so this comparison must not stop
    // at the zero as the searches do.
    EXPECT_FALSE(units({u"a\0b", 3})->startsWith(units({u"a\0c", 3})));
    EXPECT_FALSE(text("abc")->startsWith(nullptr));
}

TEST(StringTest, TrimAndSubstringAlwaysGiveNewStrings) {
    auto a = text("a");
    auto trimmed = a->trim();
    // Pointers are compared here: even with nothing to trim, the result is a separate object.
    EXPECT_NE(trimmed.get(), a.get());
    EXPECT_EQ(toUtf8(trimmed), "a");
    EXPECT_EQ(toUtf8(text("  a  ")->trim()), "a");
    EXPECT_EQ(text("   ")->trim()->length(), 0);
    EXPECT_EQ(text("")->trim()->length(), 0);
    EXPECT_NE(a->substring(0).get(), a.get());
    EXPECT_EQ(toUtf8(text("hello")->substring(2)), "llo");
}

TEST(StringTest, SubstringRangeOutsideTheTextStaysInside) {
    auto hello = text("hello");
    // The start -2 becomes 0 and, below, the end 99 becomes 5. An end before the start gives an
    // empty text.
    EXPECT_EQ(toUtf8(hello->substringRange(-2, 2)), "he");
    EXPECT_EQ(toUtf8(hello->substringRange(3, 99)), "lo");
    EXPECT_EQ(hello->substringRange(4, 1)->length(), 0);
    EXPECT_EQ(hello->substring(9)->length(), 0);
}

TEST(StringTest, Utf8ConveniencesRoundTrip) {
    const char* sample = "Grüße, señor — 😀";
    auto value = text(sample);
    // Sixteen characters make 17 units, since only the last one needs two.
    EXPECT_EQ(value->length(), 17);  // the emoji is a surrogate pair
    EXPECT_EQ(value->toUtf8(), sample);
    EXPECT_EQ(toUtf8(StringRef()), "");
    // 0xC3 opens a two-byte sequence that never gets its second byte, so one replacement unit
    // stands in for it.
    EXPECT_EQ(text("\xC3")->toU16String(), u"\xFFFD");        // truncated sequence
    EXPECT_EQ(units(u"\xD800x")->toUtf8(), "\xEF\xBF\xBDx");  // unpaired surrogate
}

TEST(SystemTest, EveryPropertyIsNull) {
    EXPECT_TRUE(System::getProperty(text("microedition.locale")).isNull());
    EXPECT_TRUE(System::getProperty(nullptr).isNull());
}

}  // namespace
