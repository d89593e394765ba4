// Number text rules that Java does not share: nothing is rejected, the arithmetic wraps.
#include <gtest/gtest.h>

#include "runtime/lang/Integer.h"

namespace {

int32_t parse(const char* text, int32_t radix) {
    return Integer::parseInt(String::fromUtf8(text), radix);
}

TEST(IntegerTest, ParseIntOfTheDocumentedTexts) {
    EXPECT_EQ(parse("-7f", 16), -127);
    EXPECT_EQ(parse("ff", 16), 255);
    EXPECT_EQ(parse("FF", 16), 255);
    EXPECT_EQ(parse("", 16), 0);
    EXPECT_EQ(parse("-", 10), 0);
    EXPECT_EQ(Integer::parseIntHex(String::fromUtf8("00e9")), 0xE9);
    EXPECT_EQ(Integer::parseIntHex(String::fromUtf8("ffff")), -1);
    EXPECT_EQ(Integer::parseIntHex(String::fromUtf8("12345")), 0x2345);
}

TEST(IntegerTest, ParseIntCountsWhateverItMeets) {
    struct Case {
        const char* text;
        int32_t radix;
        int32_t expected;
    };
    for (Case c : {
             Case{"19", 8, 1 * 8 + 9},           // digit above the radix
             Case{"1-2", 10, 102},               // a sign after the first place is digit 0
             Case{" 12", 10, 12},                // a space is digit 0
             Case{"+5", 10, 5},                  // so is a plus
             Case{"z", 10, 35},                  // letters count in any radix
             Case{"--3", 10, -3},                // "-", then digit 0 and 3
             Case{"2147483648", 10, INT32_MIN},  // wraps
             Case{"4294967297", 10, 1},
             Case{"ffffffffff", 16, -1},
         }) {
        EXPECT_EQ(parse(c.text, c.radix), c.expected) << c.text;
    }
    EXPECT_EQ(Integer::parseInt(nullptr, 10), 0);
}

TEST(IntegerTest, ParseIntStopsAtTheTextLengthNotAtAZeroUnit) {
    EXPECT_EQ(Integer::parseInt(String::fromUtf16({u"1\0"
                                                   u"2",
                                                   3}),
                                10),
              102);
}

TEST(IntegerTest, ToStringOfTheExtremes) {
    EXPECT_EQ(toUtf8(Integer::toString(0)), "0");
    EXPECT_EQ(toUtf8(Integer::toString(-1)), "-1");
    EXPECT_EQ(toUtf8(Integer::toString(INT32_MIN)), "-2147483648");
    EXPECT_EQ(toUtf8(Integer::toString(INT32_MAX)), "2147483647");
}

}  // namespace
