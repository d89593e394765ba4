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
    const char16_t loneHigh[] = {u'a', 0xD83D, u'b', 0};
    const char16_t loneLow[] = {0xDE00, 0};
    const char16_t highAtEnd[] = {u'a', 0xD83D, 0};
    EXPECT_FALSE(toHostPath(loneHigh).has_value());
    EXPECT_FALSE(toHostPath(loneLow).has_value());
    EXPECT_FALSE(toHostPath(highAtEnd).has_value());
}

TEST(PathMappingTest, Utf8DecodingRejectsMalformedBytes) {
    EXPECT_EQ(*utf8ToUtf16Strict("a\xc3\xa9\xf0\x9f\x98\x80"), u"a\u00e9\U0001F600");
    for (const char* bad :
         {"\x80", "\xc3", "\xe2\x82", "\xc0\xaf", "\xed\xa0\x80", "\xf4\x90\x80\x80", "\xff"}) {
        EXPECT_FALSE(utf8ToUtf16Strict(bad).has_value()) << bad;
    }
}

}  // namespace
