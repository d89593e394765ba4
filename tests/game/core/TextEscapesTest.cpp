/*
 * Checks the three text decoders: backslash escapes with four hex digits, the same in braces, and
 * {-} for the soft hyphen U+00AD. The helper run sends a literal through a decoder and answers the
 * result as a plain string, so it needs a non-null result. Malformed or unfinished escapes come
 * back unchanged.
 */
#include "cpp/defaultpkg/AppNorvikVesk/core/TextEscapes.h"

#include <gtest/gtest.h>

namespace {

std::u16string run(StringRef (*decode)(StringRef), const char16_t* text) {
    return decode(String::fromUtf16(text))->toU16String();
}

TEST(TextEscapesTest, BackslashEscapes) {
    using TextEscapes::decodeBackslashEscapes;
    EXPECT_EQ(run(decodeBackslashEscapes, u"plain"), u"plain");
    EXPECT_EQ(run(decodeBackslashEscapes, u"\\u0041bc"), u"Abc");
    EXPECT_EQ(run(decodeBackslashEscapes, u"x\\u00e9y\\u20ACz"), u"x\u00E9y\u20ACz");
    // Three hex digits are one too few, so the text is kept as it stands.
    EXPECT_EQ(run(decodeBackslashEscapes, u"end\\u004"), u"end\\u004");
    // Null input gives an empty string rather than null.
    EXPECT_EQ(decodeBackslashEscapes(nullptr)->length(), 0);
}

TEST(TextEscapesTest, BraceEscapes) {
    using TextEscapes::decodeBraceEscapes;
    EXPECT_EQ(run(decodeBraceEscapes, u"{u0041}{u00e9}!"), u"A\u00E9!");
    EXPECT_EQ(run(decodeBraceEscapes, u"{u00G1}"), u"{u00G1}");
    EXPECT_EQ(run(decodeBraceEscapes, u"{u0041"), u"{u0041");
    // A decoded '{' does not start a new escape.
    EXPECT_EQ(run(decodeBraceEscapes, u"{u007B}u0041}"), u"{u0041}");
}

TEST(TextEscapesTest, SoftHyphens) {
    using TextEscapes::markSoftHyphens;
    EXPECT_EQ(run(markSoftHyphens, u"a{-}b{-}{-}"), u"a\u00ADb\u00AD\u00AD");
    EXPECT_EQ(run(markSoftHyphens, u"{-"), u"{-");
}

}  // namespace
