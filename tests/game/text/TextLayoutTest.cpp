#include "cpp/defaultpkg/AppNorvikVesk/text/TextLayout.h"

#include <gtest/gtest.h>

#include "DrawingSurface.h"
#include "FontSpriteFixture.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/TextMarkup.h"
#include "host/graphics/Anchor.h"

using namespace fixture;

namespace {

// Font 5 has fixed metrics: every character 7 wide, lines 10 high. Font 0 is the bitmap font.
constexpr int32_t FIXED = 5;
constexpr int32_t BITMAP = 0;

StringRef text(const char16_t* s) {
    return String::fromUtf16(s);
}

class TextLayoutTest : public FontSpriteFixture {
protected:
    void SetUp() override {
        FontSpriteFixture::SetUp();
        loadAll();
        TextLayout::initStatics();
    }
    void TearDown() override {
        TextLayout::releaseStatics();
        FontSpriteFixture::TearDown();
    }

    static std::vector<int32_t> table() {
        std::vector<int32_t> out;
        for (int32_t k = 0; k < TextLayout::MAX_BOX_LINES; ++k)
            out.push_back(TextLayout::lineTableEntry(TextLayout::statics().lineTable, k));
        return out;
    }
};

TEST_F(TextLayoutTest, LinesBreakWhereTheRulesAllow) {
    struct Case {
        const char16_t* text;
        int32_t width;
        int32_t length;
    };
    const Case cases[] = {
        {u"ab 1 000", 49, 3},       // not inside a number
        {u"ab 1 x00", 49, 5},       // a space before a letter breaks
        {u"1 000", 14, 2},          // a leading digit keeps its space; the number is cut
        {u"a Oui !!", 49, 2},       // not before '!'
        {u"a Oui xx", 49, 6},       // a space before a letter breaks
        {u"a Oui :!", 49, 2},       // not before ':'
        {u"a Oui ?!", 49, 2},       // not before '?'
        {u"re-enter", 35, 3},       // after the hyphen
        {u"a -bcdef", 35, 2},       // not at a hyphen after a space
        {u"ab\u00ADcdef", 35, 3},   // at a soft hyphen, which takes no width
        {u"ab\u200Bcdefg", 35, 3},  // at a zero-width space
        {u"abcdefgh", 35, 4},       // a long word is cut before the character that does not fit
        {u"ab   cdefgh", 28, 5},    // a run of spaces stays with the line
        {u"ab|cd", 100, 3},         // a paragraph ends the line after '|'
        {u"a{xyz}bcdefgh", 35, 9},  // brace groups take no width
        {u"ab", 100, 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(measureLine(FIXED, c.width, text(c.text), 0), c.length) << toUtf8(text(c.text));
    EXPECT_EQ(measureLine(FIXED, 35, nullptr, 0), 0);
    EXPECT_EQ(measureLine(FIXED, 35, text(u"ab"), 2), 0);
}

TEST_F(TextLayoutTest, TabsAndIndentsUseATenthOfTheScreen) {
    DrawingSurface surface(100, 20);  // tab step 10
    // "a" to 7, the tab to 10 ... the tab rule always moves forward.
    EXPECT_EQ(TextMarkup::nextTabStop(10), 20);
    EXPECT_EQ(TextMarkup::nextTabStop(7), 10);
    EXPECT_EQ(measureLine(FIXED, 30, text(u"a{t}bcd"), 0), 6);  // 7 -> 10, b 17, c 24, d 31: cut
    // An indented paragraph starts 10 in.
    EXPECT_EQ(measureLine(FIXED, 30, text(u"{i}|abcd"), 4), 2);
}

TEST_F(TextLayoutTest, ACharacterWithoutWidthCannotHoldTheLineStill) {
    (*FontTable::fontRecord(FIXED))[5] = 0;
    EXPECT_EQ(measureLine(FIXED, 10, text(u"abc"), 0), 3);
}

TEST_F(TextLayoutTest, BreakLinesStopsAtTheHeightOrTwentyLines) {
    EXPECT_EQ(breakLines(35, 25, text(u"aaaa bbbb cccc dddd"), FIXED, FIXED), 30);
    EXPECT_EQ(table()[2], 5);
    EXPECT_EQ(table()[3], -1);
    // Twenty lines that end the text exactly still count as not fitting.
    std::u16string twenty;
    for (int i = 0; i < 20; ++i)
        twenty += u"ab ";
    EXPECT_EQ(breakLines(21, 1000, text(twenty.c_str()), FIXED, FIXED), 1001);
    EXPECT_EQ(table()[19], 3);
    EXPECT_EQ(breakLines(21, 1000, text((twenty.substr(0, 57)).c_str()), FIXED, FIXED), 190);
    EXPECT_EQ(table()[18], 3);
    EXPECT_EQ(table()[19], -1);
    // A box narrower than a character gives empty lines.
    EXPECT_EQ(breakLines(0, 1000, text(u"abc"), FIXED, FIXED), 1001);
    EXPECT_EQ(table()[0], 0);
    EXPECT_EQ(breakLines(0, 35, text(u"abc"), FIXED, FIXED), 40);
    EXPECT_EQ(breakLines(35, 100, nullptr, FIXED, FIXED), 0);
    EXPECT_EQ(table()[0], -1);
}

TEST_F(TextLayoutTest, HeadingFontForParagraphsThatBeginWithTheCode) {
    StringRef t = text(u"{h}Head line|body {h}x|{h}Next");
    EXPECT_EQ(lineFont(-1, t, 0, 1, 2), 1);
    EXPECT_EQ(lineFont(-1, t, 5, 1, 2), 1);  // the paragraph began above the first line drawn
    EXPECT_EQ(lineFont(1, t, 5, 1, 2), 1);   // a continued paragraph keeps its font
    EXPECT_EQ(lineFont(1, t, 13, 1, 2), 2);  // "body": no code at its start
    EXPECT_EQ(lineFont(-1, t, 15, 1, 2), 2);
    EXPECT_EQ(lineFont(2, t, 23, 1, 2), 1);
    EXPECT_EQ(lineFont(-1, t, 27, 1, 2), 1);
    EXPECT_EQ(lineFont(-1, t, 28, 1, 2), 2);  // fewer than three characters left
}

TEST_F(TextLayoutTest, MeasureTextBlockPacksHeightAndWidestLine) {
    const int32_t packed = measureTextBlock(15, 100, text(u"ab cd"));
    // Font 4 is the bitmap font's alias: "ab " and "cd".
    EXPECT_EQ(packed & 0xFFFF, 16);
    EXPECT_GT(packed >> 16, 0);
}

TEST_F(TextLayoutTest, RightTailEndsAtTheBoxEdge) {
    DrawingSurface surface(30, 8);
    drawTextBox(surface.graphics(), 0, 0, 30, 8, text(u"AB{r}C"), BITMAP, BITMAP, Anchor::LEFT | Anchor::TOP,
                true);
    EXPECT_EQ(surface.at(0, 2), WHITE);   // A
    EXPECT_EQ(surface.at(25, 2), WHITE);  // C's left column, its cell ending at 29
    EXPECT_EQ(surface.at(26, 2), DrawingSurface::kBackground);
    EXPECT_EQ(surface.boundsOf(WHITE)[0] + surface.boundsOf(WHITE)[2], 29);
}

TEST_F(TextLayoutTest, SoftHyphenShowsOnlyAtALineEndWithTheSoftFlag) {
    // '-' has no glyph: the bitmap font draws it as a red box.
    DrawingSurface soft(40, 20), plain(40, 20);
    drawTextBox(soft.graphics(), 0, 0, 16, 20, text(u"AB\u00ADCA"), BITMAP, BITMAP, 20, true);
    EXPECT_EQ(soft.boundsOf(RED), (std::vector<int32_t>{8, 1, 4, 8}));
    drawTextBox(plain.graphics(), 0, 0, 16, 20, text(u"AB\u00ADCA"), BITMAP, BITMAP, 20, false);
    EXPECT_EQ(plain.countOf(RED), 0);
    // Inside a line it is neither drawn nor measured.
    DrawingSurface inside(40, 20);
    drawTextBox(inside.graphics(), 0, 0, 40, 20, text(u"AB\u00ADC"), BITMAP, BITMAP, 20, true);
    EXPECT_EQ(inside.countOf(RED), 0);
    EXPECT_EQ(inside.at(8, 2), WHITE);  // C right after B (at 0, 4, 8: each less the spacing)
}

TEST_F(TextLayoutTest, CentredParagraphAndTheCallersAnchorOnAFirstLine) {
    DrawingSurface surface(40, 20);
    // The first line's code stands after the scanned position: the caller's LEFT holds.
    drawTextBox(surface.graphics(), 0, 0, 40, 20, text(u"{c}A"), BITMAP, BITMAP, 20, true);
    EXPECT_EQ(surface.boundsOf(WHITE)[0], 0);
    // The second line's measurement finds the code: the lines are drawn centred.
    breakLines(20, 100, text(u"{c}AAAAAA A"), BITMAP, BITMAP);
    EXPECT_EQ(TextLayout::statics().currentAlignment, u'c');
    surface.clear();
    // Every line of a box takes the alignment its last line's measurement found: the first line (29
    // wide) is centred as well.
    drawTextBox(surface.graphics(), 0, 0, 40, 20, text(u"{c}AAAAAAA|A"), BITMAP, BITMAP, 20, true);
    EXPECT_EQ(surface.boundsOf(WHITE)[0], 5);
}

TEST_F(TextLayoutTest, VerticalCentreMovesTheFirstLine) {
    DrawingSurface surface(20, 20);
    drawTextBox(surface.graphics(), 0, 0, 20, 20, text(u"A"), BITMAP, BITMAP, Anchor::LEFT | Anchor::VCENTER,
                true);
    EXPECT_EQ(surface.boundsOf(WHITE)[1], 7);  // (20 - 8) / 2 + top margin 1
    surface.clear();
    drawTextBox(surface.graphics(), 0, 0, 20, 20, text(u"A"), BITMAP, BITMAP, Anchor::LEFT | Anchor::BOTTOM,
                true);
    EXPECT_EQ(surface.boundsOf(WHITE)[1], 13);
}

TEST_F(TextLayoutTest, MarkupHelpers) {
    StringRef t = text(u"ab{p}c{r}d");
    EXPECT_EQ(findMarkup(t, u'p', 0, 10), 2);
    EXPECT_EQ(findMarkup(t, u'p', 3, 10), -1);
    EXPECT_EQ(findMarkup(t, u'r', 0, 9), 6);
    EXPECT_EQ(findMarkup(t, u'r', 0, 8), -1);
    EXPECT_TRUE(hasSoftBreaks(text(u"a\u200B")));
    EXPECT_FALSE(hasSoftBreaks(text(u"a-b")));
    EXPECT_FALSE(hasSoftBreaks(nullptr));
    scanAlignment(text(u"{i}ab|cd"), 4);
    EXPECT_EQ(TextLayout::statics().currentAlignment, u'i');
    scanAlignment(text(u"{i}ab|cd"), 6);
    EXPECT_EQ(TextLayout::statics().currentAlignment, 0);
}

}  // namespace
