/*
 * Tests font loading, text measuring and text drawing against the small fonts and sprites that the
 * fixture serves from memory. The setup loads sprites, images and fonts with language 0 chosen.
 * Most drawing tests then paint on a fresh surface and tell the parts apart by colour: white for
 * glyphs, green for overlays, red for missing glyphs and 0x112233 for the system fonts. Font data
 * depends on the language at load time, so tests that change the language or the font file call
 * loadFonts again.
 */
#include "cpp/defaultpkg/AppNorvikVesk/text/FontTable.h"

#include <gtest/gtest.h>

#include "DrawingSurface.h"
#include "FontSpriteFixture.h"
#include "host/graphics/Anchor.h"

using namespace fixture;

namespace {

StringRef text(const char16_t* s) {
    return String::fromUtf16(s);
}

// Ends the last line with a newline too, to match the form of the surface's masks.
std::string rows(std::initializer_list<const char*> lines) {
    std::string out;
    for (const char* line : lines) {
        out += line;
        out += '\n';
    }
    return out;
}

class FontTableTest : public FontSpriteFixture {
protected:
    void SetUp() override {
        FontSpriteFixture::SetUp();
        // Must follow the base setup, which creates the static data and registers the files read
        // here.
        loadAll();
    }
};

TEST_F(FontTableTest, BitmapGlyphsAdvanceAndSubtractTheSpacing) {
    DrawingSurface surface(12, 8);
    // B starts at column 4, the advance of 5 less the spacing of 1. The last glyph keeps its full
    // advance, so the width is 4 + 5 = 9.
    EXPECT_EQ(drawStringOn(0, surface.graphics(), text(u"AB"), 0, 0, Anchor::LEFT | Anchor::TOP), 9);
    EXPECT_EQ(surface.maskOf(WHITE), rows({"............", ".##.###.....", "#..##..#....", "#######.....",
                                           "#..##..#....", "#..####.....", "............", "............"}));
    // The overlay of A sits 5 below the glyph's top; B has none.
    EXPECT_EQ(surface.boundsOf(GREEN), (std::vector<int32_t>{0, 6, 4, 2}));
    EXPECT_EQ(stringWidth(0, text(u"AB")), 9);
}

TEST_F(FontTableTest, SpaceAdvancesByItsOwnWidthAndGivesBackTheSpacing) {
    DrawingSurface surface(16, 8);
    // The first A takes 5, the space 3 and the second A 5, which makes 13. No spacing is
    // subtracted next to a space.
    EXPECT_EQ(drawStringOn(0, surface.graphics(), text(u"A A"), 0, 0, Anchor::LEFT | Anchor::TOP), 13);
    EXPECT_EQ(stringWidth(0, text(u"A A")), 13);
    // The second A starts at 4 + 1 + 3.
    EXPECT_EQ(surface.at(8, 3), WHITE);
    // Row 3 is the crossbar of A, inked over all four columns, so it shows exactly where the cell
    // begins.
    EXPECT_EQ(surface.at(7, 3), DrawingSurface::kBackground);
}

TEST_F(FontTableTest, MissingGlyphIsARedBoxOfCellWidthAndLineHeight) {
    DrawingSurface surface(12, 12);
    drawStringOn(0, surface.graphics(), text(u"D"), 2, 0, Anchor::LEFT | Anchor::TOP);
    // Bounds are x, y, width and height. The box starts below the top margin of 1 and is as tall
    // as the line, 1 + 5 + 2 = 8.
    EXPECT_EQ(surface.boundsOf(RED), (std::vector<int32_t>{2, 1, 4, 8}));
    // The colour set for the box is still set on the graphics object after the call.
    EXPECT_EQ(surface.graphics()->getColor() & 0xFFFFFF, static_cast<int32_t>(RED));
    EXPECT_TRUE(hasMissingGlyph(text(u"AD"), 0, 2, 0));
    // Markup, the bar, the soft hyphen and the zero-width space have no glyph in the map either,
    // but do not count as missing.
    EXPECT_FALSE(hasMissingGlyph(text(u"A{B}|\u00AD\u200B"), 0, 7, 0));
    EXPECT_FALSE(hasMissingGlyph(text(u"D"), 0, 1, 2));  // a system font
}

TEST_F(FontTableTest, SoftHyphenIsInvisibleAndHasNoWidth) {
    DrawingSurface plain(12, 8), soft(12, 8);
    EXPECT_EQ(drawStringOn(0, soft.graphics(), text(u"A\u00ADB"), 0, 0, Anchor::LEFT | Anchor::TOP), 9);
    drawStringOn(0, plain.graphics(), text(u"AB"), 0, 0, Anchor::LEFT | Anchor::TOP);
    // Equal masks show that B moves up against A as if the hyphen were not there.
    EXPECT_EQ(soft.maskOf(WHITE), plain.maskOf(WHITE));
    EXPECT_EQ(stringWidth(0, text(u"A\u00ADB")), 9);
    EXPECT_EQ(stringWidth(0, text(u"{h}A|B")), 9);
}

TEST_F(FontTableTest, AnchorsPlaceTheCells) {
    struct Case {
        int32_t x, y, anchor;
        std::vector<int32_t> bounds;  // of the white pixels of "AB"
    };
    const Case cases[] = {
        {12, 0, Anchor::RIGHT | Anchor::TOP, {3, 1, 8, 5}},
        {12, 0, Anchor::HCENTER | Anchor::TOP, {8, 1, 8, 5}},
        {0, 9, Anchor::LEFT | Anchor::BOTTOM, {0, 2, 8, 5}},
        {0, 8, Anchor::LEFT | Anchor::VCENTER, {0, 5, 8, 5}},
        // The glyph cells' bottom sits on the given y.
        {0, 10, Anchor::LEFT | Anchor::BASELINE, {0, 5, 8, 5}},
    };
    for (const Case& c : cases) {
        DrawingSurface surface(20, 16);
        drawStringOn(0, surface.graphics(), text(u"AB"), c.x, c.y, c.anchor);
        EXPECT_EQ(surface.boundsOf(WHITE), c.bounds) << "anchor " << c.anchor;
    }
}

TEST_F(FontTableTest, AnchoredTextOnTheBaselineOfTheBox) {
    DrawingSurface surface(12, 10);
    // drawAnchoredText takes no graphics argument, so the surface has to be made current for the
    // frame.
    beginFrame(surface.graphics());
    drawAnchoredText(0, text(u"A"), Anchor::LEFT | Anchor::BASELINE);
    endFrame();
    // Baseline 1 + 5 + 0: the cell's top at 1.
    EXPECT_EQ(fontBaseline(0), 6);
    EXPECT_EQ(surface.boundsOf(WHITE), (std::vector<int32_t>{0, 1, 4, 5}));
}

TEST_F(FontTableTest, MetricsByKind) {
    EXPECT_EQ(lineHeight(0), 8);
    EXPECT_EQ(charWidth(0, u'A'), 5);
    // A space has no width of its own; its 3 come from the extra advance, and the two must be
    // added.
    EXPECT_EQ(charWidth(0, u' '), 0);
    EXPECT_EQ(charExtraAdvance(0, u' '), 3);
    EXPECT_EQ(charExtraAdvance(0, u'D'), 0);       // its page exists
    EXPECT_EQ(charExtraAdvance(0, u'\u00E9'), 3);  // its page is absent
    // Proportional widths, the default where the width page leaves a position unset or is absent.
    EXPECT_EQ(charWidth(1, u'A'), 6);
    EXPECT_EQ(charWidth(1, u'B'), 3);
    EXPECT_EQ(charWidth(1, u'C'), 5);
    EXPECT_EQ(charWidth(1, u'\u00E9'), 5);
    // An alias has the metrics of its font but draws through the hooks.
    EXPECT_EQ(lineHeight(4), 8);
    EXPECT_EQ(charWidth(4, u'A'), 5);
    EXPECT_EQ(stringWidth(4, text(u"AB")), 9);
    DrawingSurface surface(8, 8);
    // The recording hook answers 100 for each character, so 200 proves that the call went through
    // it.
    EXPECT_EQ(drawStringOn(4, surface.graphics(), text(u"AB"), 0, 0, 20), 200);
    EXPECT_EQ(hooks.lastFont, 4);
    // Fixed metrics.
    EXPECT_EQ(charWidth(5, u'x'), 7);
    // The first character counts 7 and the two further ones 6 each: 7 + 6 + 6 = 19.
    EXPECT_EQ(stringWidth(5, text(u"abc")), 19);
    EXPECT_EQ(stringWidth(5, text(u"")), 0);
    EXPECT_EQ(lineHeight(5), 10);
    EXPECT_EQ(fontBaseline(5), 8);
    // Null texts and unset fonts.
    EXPECT_EQ(stringWidth(0, nullptr), 0);
    EXPECT_EQ(drawStringOn(0, surface.graphics(), nullptr, 0, 0, 20), 0);
    // The file holds fonts 0 to 13. Numbers outside that range answer 0.
    EXPECT_EQ(lineHeight(14), 0);
    EXPECT_EQ(charWidth(-1, u'A'), 0);
}

TEST_F(FontTableTest, SystemFontSkipsLeadingMarkupAndTrailingSpace) {
    const int32_t plain = stringWidth(2, text(u"AB"));
    ASSERT_GT(plain, 0);
    EXPECT_EQ(stringWidth(2, text(u"{h}{c}AB ")), plain);
    // The spacing of 2 is counted once, between the two characters, and not after the last.
    EXPECT_EQ(stringWidth(3, text(u"AB")), plain + 2);
    EXPECT_EQ(fontBaseline(2), 3);
}

TEST_F(FontTableTest, SystemFontWithLetterSpacingDrawsEveryCharacter) {
    DrawingSurface spaced(60, 30), plain(60, 30);
    const int32_t advance = drawStringOn(3, spaced.graphics(), text(u"AB"), 0, 0, 20);
    drawStringOn(2, plain.graphics(), text(u"AB"), 0, 0, 20);
    EXPECT_EQ(advance, charWidth(3, u'A') + charWidth(3, u'B') + 2);
    EXPECT_GT(spaced.countOf(0x112233), 0);
    // The same amount of ink as in the unspaced font shows that no character is lost or drawn over
    // another.
    EXPECT_EQ(spaced.countOf(0x112233), plain.countOf(0x112233));
}

TEST_F(FontTableTest, SystemFontVerticalCentreDrawsFromTheTopHalfALineUp) {
    DrawingSurface centred(60, 60), top(60, 60);
    drawStringOn(2, centred.graphics(), text(u"AB"), 5, 30, Anchor::LEFT | Anchor::VCENTER);
    drawStringOn(2, top.graphics(), text(u"AB"), 5, 30 - lineHeight(2) / 2, Anchor::LEFT | Anchor::TOP);
    // Without this check two blank surfaces would pass as equal.
    EXPECT_GT(top.countOf(0x112233), 0);
    EXPECT_EQ(centred.maskOf(0x112233), top.maskOf(0x112233));
}

TEST_F(FontTableTest, LanguageOverridesFollowTheLanguage) {
    Languages::statics().languageChoice = 1;
    // Overrides are applied while the file is read, so changing the choice alone would not change
    // the glyph.
    ASSERT_TRUE(loadFonts());
    DrawingSurface surface(8, 8);
    drawStringOn(0, surface.graphics(), text(u"B"), 0, 0, 20);
    // A mask row is 8 pixels and a newline, 9 characters. This skips the margin row and takes the
    // five glyph rows, which now show the shape of C.
    EXPECT_EQ(surface.maskOf(WHITE).substr(9, 9 * 5),
              rows({".###....", "#.......", "#.......", "#.......", ".###...."}));
    Languages::statics().languageChoice = 0;
    ASSERT_TRUE(loadFonts());
    surface.clear();
    drawStringOn(0, surface.graphics(), text(u"B"), 0, 0, 20);
    // The top left pixel is inked in B but not in C, which is enough to tell them apart.
    EXPECT_EQ(surface.at(0, 1), WHITE);
}

TEST_F(FontTableTest, SetSystemFontReplacesTheRecord) {
    setSystemFont(0, 0x006AA6);
    EXPECT_EQ(FontTable::fontKind(0), FontTable::SYSTEM_FONT);
    EXPECT_EQ(FontTable::fontRecord(0)->length(), 7);
    // Record bytes are signed, so the low colour byte 0xA6 has to be compared as a negative
    // int8_t.
    EXPECT_EQ((*FontTable::fontRecord(0))[4], static_cast<int8_t>(0xA6));
    EXPECT_GT(charWidth(0, u'A'), 0);
    ASSERT_TRUE(loadFonts());
    EXPECT_EQ(FontTable::fontKind(0), FontTable::BITMAP_FONT);
}

TEST_F(FontTableTest, MalformedFontFilesAreRefusedWhole) {
    struct Case {
        const char* what;
        FontFile file;
    };
    std::vector<Case> cases;
    {
        FontFile f = standardFonts();
        f.records.pop_back();
        cases.push_back({"13 fonts", f});
    }
    {
        FontFile f = standardFonts();
        // Byte 2 of an alias record names its target. Font 5 is itself of the derived kind, so it
        // cannot be one.
        f.records[4][2] = 5;
        cases.push_back({"alias of a derived font", f});
    }
    {
        FontFile f = standardFonts();
        f.records[4][2] = 4;
        cases.push_back({"alias of itself", f});
    }
    {
        FontFile f = standardFonts();
        f.records[4][2] = 14;
        cases.push_back({"alias out of range", f});
    }
    {
        FontFile f = standardFonts();
        // The file has a single character map, number 0.
        f.records[0][13] = 1;
        cases.push_back({"map index out of range", f});
    }
    {
        FontFile f = standardFonts();
        // Three glyphs from position 62 on would take 62, 63 and 64, but a page ends at 63.
        f.firstGlyph = 62;
        cases.push_back({"page beyond 64 positions", f});
    }
    {
        FontFile f = standardFonts();
        f.records[0].resize(10);
        cases.push_back({"short bitmap record", f});
    }
    {
        FontFile f = standardFonts();
        // 'B' is 66 and so lies on page 1, which a table of one page does not have.
        f.glyphPageCount = 1;
        cases.push_back({"override outside the page table", f});
    }
    for (const Case& c : cases) {
        // Block 1 is the one with an override, so the last case needs this language.
        Languages::statics().languageChoice = 1;
        resources.put("/fnt", c.file.encode());
        EXPECT_FALSE(loadFonts()) << c.what;
        // A refused file must leave the fonts loaded before it in use.
        EXPECT_EQ(FontTable::fontKind(0), FontTable::BITMAP_FONT) << c.what;
        EXPECT_EQ(charWidth(0, u'A'), 5) << c.what;
    }
    Bytes truncated = standardFonts().encode();
    // Cuts the valid file at every seventh byte, starting with an empty file and never reaching
    // the full length.
    for (size_t cut = 0; cut < truncated.size(); cut += 7) {
        resources.put("/fnt", Bytes(truncated.begin(), truncated.begin() + static_cast<ptrdiff_t>(cut)));
        EXPECT_FALSE(loadFonts()) << cut;
    }
    resources.remove("/fnt");
    EXPECT_FALSE(loadFonts());
}

TEST_F(FontTableTest, MissingPageTableMeansEveryGlyphIsMissing) {
    FontFile f = standardFonts();
    // Written as 0xFFFF with no pages after it.
    f.glyphPageCount = -1;
    f.languageBlocks = 2;
    Bytes bytes = f.encode();
    // The override block of language 0 is empty, so loading has no glyph to replace in the absent
    // table.
    Languages::statics().languageChoice = 0;
    resources.put("/fnt", bytes);
    ASSERT_TRUE(loadFonts());
    EXPECT_TRUE(hasMissingGlyph(text(u"A"), 0, 1, 0));
    EXPECT_FALSE(hasMissingGlyph(text(u" "), 0, 1, 0));
    DrawingSurface surface(8, 10);
    drawStringOn(0, surface.graphics(), text(u"A"), 0, 0, 20);
    EXPECT_EQ(surface.boundsOf(RED), (std::vector<int32_t>{0, 1, 4, 8}));
}

}  // namespace
