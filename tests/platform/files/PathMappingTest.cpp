/*
 * Checks the conversions between the handset's UTF-16 paths and the host's byte paths, with tables
 * of literal inputs and expected outputs. One direction turns a handset path into a host path or
 * into nothing; the round trip starts from arbitrary host bytes, joins a file name in handset form
 * and converts back. The strict decoder and the message escaping are checked beside them, and the
 * tests share no state.
 */
#include "platform/PathMapping.h"
#include "platform/Utf8Codec.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using platform::toHostPath;
using platform::utf8ToUtf16Strict;

TEST(PathMappingTest, BackslashesBecomeSlashesAndTextBecomesUtf8) {
    struct Case {
        std::u16string handset;
        std::string host;
    };
    const std::vector<Case> cases = {
        {u"\\Program Files\\Norvik Mobile\\vesk.res", "/Program Files/Norvik Mobile/vesk.res"},
        {u"/opt/vesk\\vesk.cfg", "/opt/vesk/vesk.cfg"},
        {u"relative\\name.rs", "relative/name.rs"},
        {u"caf\u00e9\\\u65e5\u672c", "caf\xc3\xa9/\xe6\x97\xa5\xe6\x9c\xac"},
        {u"\U0001F600", "\xf0\x9f\x98\x80"},
    };
    for (const Case& c : cases) {
        std::optional<std::string> host = toHostPath(c.handset.c_str());
        ASSERT_TRUE(host.has_value());
        EXPECT_EQ(*host, c.host);
    }
}

TEST(PathMappingTest, UnusablePathsMapToNothing) {
    EXPECT_FALSE(toHostPath(nullptr).has_value());
    EXPECT_FALSE(toHostPath(u"").has_value());
    // Written as arrays because a string literal cannot spell half a surrogate pair. The closing 0
    // ends the text, since toHostPath receives only a pointer and no length.
    const char16_t loneHigh[] = {u'a', 0xD83D, u'b', 0};
    const char16_t loneLow[] = {0xDE00, 0};
    const char16_t highAtEnd[] = {u'a', 0xD83D, 0};
    EXPECT_FALSE(toHostPath(loneHigh).has_value());
    EXPECT_FALSE(toHostPath(loneLow).has_value());
    EXPECT_FALSE(toHostPath(highAtEnd).has_value());
}

// A host folder's name is bytes: whatever they are, they come back unchanged from the handset form
// the game joins its names to, and a message prints them whole, escaped where unprintable.
TEST(PathMappingTest, AnyHostFolderNameSurvivesTheHandsetFormAndPrintsEscaped) {
    struct Case {
        std::string host;
        std::string printed;
    };
    // One literal is split after \x07 because a hex escape swallows every hex digit that follows
    // it, and the d of "del" is one.
    const std::vector<Case> cases = {
        {"/games/caf\xc3\xa9", "/games/caf\xc3\xa9"},
        {"/games/latin1-\xe9"
         "t\xe9",
         "/games/latin1-\\xe9t\\xe9"},
        {"/games/\xff\xfe\xc3", "/games/\\xff\\xfe\\xc3"},
        {"/games/cut-\xe2\x82", "/games/cut-\\xe2\\x82"},
        {"/games/surrogate-\xed\xa0\x80", "/games/surrogate-\\xed\\xa0\\x80"},
        {"/games/back\\slash", "/games/back\\\\slash"},
        {"/games/tab\tnewline\nbell\x07"
         "del\x7f",
         "/games/tab\\x09newline\\x0abell\\x07del\\x7f"},
        {"/games/\"quoted\"", "/games/\\\"quoted\\\""},
        {"/games/\xf0\x9f\x98\x80", "/games/\xf0\x9f\x98\x80"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.printed);
        // The joined backslash must come back as a slash, while a backslash inside the host name
        // itself, as in back\slash, must come back as a backslash.
        const std::u16string handset = platform::handsetPathOf(c.host) + u"\\vesk.res";
        const std::optional<std::string> back = toHostPath(handset.c_str());
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(*back, c.host + "/vesk.res");
        EXPECT_EQ(platform::escapedForMessage(c.host), c.printed);
    }
    // A zero byte (in an entry's name, say) is printed, and so is everything after it.
    EXPECT_EQ(platform::escapedForMessage(std::string("bad\0name\")", 10)), "bad\\x00name\\\")");
}

TEST(PathMappingTest, Utf8DecodingRejectsMalformedBytes) {
    EXPECT_EQ(*utf8ToUtf16Strict("a\xc3\xa9\xf0\x9f\x98\x80"), u"a\u00e9\U0001F600");
    // In order: a stray continuation byte, sequences cut after one and two bytes, an overlong
    // slash, an encoded surrogate, a value just past U+10FFFF and a byte UTF-8 never uses.
    for (const char* bad :
         {"\x80", "\xc3", "\xe2\x82", "\xc0\xaf", "\xed\xa0\x80", "\xf4\x90\x80\x80", "\xff"}) {
        EXPECT_FALSE(utf8ToUtf16Strict(bad).has_value()) << bad;
    }
}

}  // namespace
