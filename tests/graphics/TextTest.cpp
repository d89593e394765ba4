// System-font text through the platform font: measuring, drawing, anchors, clipping and colours,
// and a checked-in reference of a few drawn strings.
//
// The reference (tests/graphics/data/TextReference.txt) holds, per string, its measured width and
// the drawn pixels as '#' and '.'. It was produced by this test; after a deliberate change of the
// platform font, run the test with VESK_UPDATE_TEXT_REFERENCE=1 to write it again and review the
// difference.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "host/graphics/Anchor.h"
#include "host/graphics/Font.h"
#include "host/graphics/Graphics.h"
#include "host/graphics/SystemFont.h"
#include "runtime/lang/String.h"
#include "tests/graphics/TestSurface.h"

namespace {

// Checks the system font through the measuring calls of Font and the string drawing of Graphics.
// The drawing tests put a string on a TestSurface and compare the changed pixels with the measured
// box, a clip or another drawing of the same text. The last test turns sample strings into text
// with renderReference and compares the result with the stored file, or rewrites that file when
// the environment variable is set.
StringRef text(const char* utf8) {
    return String::fromUtf8(utf8);
}

int32_t widthOf(const char* utf8) {
    StringRef s = text(utf8);
    return Font::getDefaultFont()->substringWidth(s, 0, s->length());
}

// The values passed to getFont do not affect measuring, and both fonts share one handle. After
// both references are dropped, a new font must still measure the same, so the result may not
// depend on the first Font objects staying alive. The font does remember what was asked for, as
// face() shows.
TEST(FontMeasure, EveryFontMeasuresWithTheOneSystemFont) {
    Ref<Font> plain = Font::getFont(0, 0, 0);
    Ref<Font> other = Font::getFont(32, 1, 16);
    StringRef s = text("Glyphrunner");
    int32_t width = plain->substringWidth(s, 0, s->length());
    EXPECT_GT(width, 0);
    EXPECT_EQ(other->substringWidth(s, 0, s->length()), width);
    EXPECT_EQ(plain->fontHandle(), other->fontHandle());
    EXPECT_NE(plain->fontHandle(), nullptr);
    plain = nullptr;
    other = nullptr;
    EXPECT_EQ(Font::getFont(1, 2, 3)->substringWidth(s, 0, s->length()), width);
    EXPECT_EQ(Font::getFont(1, 2, 3)->face(), 1);
}

TEST(FontMeasure, CharactersArraysAndSubstringsAgree) {
    Ref<Font> font = Font::getDefaultFont();
    StringRef s = text("Wave");
    auto chars = makeRef<CharArray>(4);
    for (int32_t i = 0; i < 4; ++i)
        (*chars)[i] = s->charAt(i);
    EXPECT_EQ(font->charsWidth(chars, 0, 4), font->substringWidth(s, 0, 4));
    // The last two arguments are a start and a count, so (1, 2) measures the "av" of "Wave" in
    // both calls.
    EXPECT_EQ(font->charsWidth(chars, 1, 2), font->substringWidth(s, 1, 2));
    EXPECT_EQ(font->charWidth(u'W'), font->substringWidth(s, 0, 1));
    EXPECT_GT(font->charWidth(u'W'), font->charWidth(u'i'));
    EXPECT_EQ(font->substringWidth(s, 2, 0), 0);
}

// A range that does not fit is refused, not shortened: start 2 with count 2 in "abc" gives 0, not
// the width of "c". Start 0x7FFFFFFF plus 2 overflows 32 bits, so a bounds check must not rely on
// that sum.
TEST(FontMeasure, RangesOutsideTheTextMeasureNothing) {
    Ref<Font> font = Font::getDefaultFont();
    StringRef s = text("abc");
    auto chars = makeRef<CharArray>(3);
    EXPECT_EQ(font->substringWidth(s, 2, 2), 0);
    EXPECT_EQ(font->substringWidth(s, -1, 2), 0);
    EXPECT_EQ(font->substringWidth(s, 0, -1), 0);
    EXPECT_EQ(font->substringWidth(nullptr, 0, 1), 0);
    EXPECT_EQ(font->charsWidth(chars, 1, 3), 0);
    EXPECT_EQ(font->charsWidth(chars, 0x7FFFFFFF, 2), 0);
    EXPECT_EQ(font->charsWidth(nullptr, 0, 1), 0);
}

// Right and bottom are inclusive. The defaults describe an empty box, with left greater than
// right, so the first pixel replaces all four values.
struct Box {
    int32_t left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
};

Box boundsOf(const PixelSet& pixels) {
    Box box;
    for (auto [x, y] : pixels) {
        box.left = std::min(box.left, x);
        box.top = std::min(box.top, y);
        box.right = std::max(box.right, x);
        box.bottom = std::max(box.bottom, y);
    }
    return box;
}

TEST(GraphicsText, DrawsInTheColourOfEveryFormat) {
    for (SurfaceFormat format : allSurfaceFormats()) {
        SCOPED_TRACE(formatName(format));
        TestSurface surface(64, 32, format);
        surface.g().setColor(0x123456);
        surface.g().drawString(text("Hi"), 2, 2, Anchor::TOP | Anchor::LEFT);
        PixelSet pixels = surface.written();
        EXPECT_FALSE(pixels.empty());
        uint32_t value = format.native ? PixelFormat::packColor(format.depth, 0x123456)
                                       : PixelFormat::deviceColor(format.depth, 0x123456, 0);
        // Text has no blended edges: all written pixels must hold the one solid colour.
        for (auto [x, y] : pixels)
            EXPECT_EQ(surface.at(x, y), value);
        EXPECT_TRUE(surface.guardsIntact());
    }
}

TEST(GraphicsText, AnchorsPlaceTheTextBox) {
    const int32_t width = widthOf("Mix");
    const int32_t height = systemTextHeight();
    ASSERT_GT(height, 0);
    struct Case {
        int32_t anchor, left, top;
    };
    // The anchor point is (40, 30). With RIGHT the box ends there; with HCENTER it starts half a
    // width earlier, rounded down, so a width of 21 would give 40 - 10 = 30. BASELINE and 0 both
    // put the top of the box at y 30.
    const Case cases[] = {{Anchor::BASELINE | Anchor::LEFT, 40, 30},
                          {0, 40, 30},
                          {Anchor::RIGHT | Anchor::TOP, 40 - width, 30},
                          {Anchor::HCENTER | Anchor::BOTTOM, 40 - (width >> 1), 30 - height},
                          {Anchor::VCENTER, 40, 30 - (height >> 1)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.anchor);
        TestSurface surface(100, 64, {24, true});
        surface.g().setColor(0xFFFFFF);
        surface.g().drawString(text("Mix"), 40, 30, c.anchor);
        Box box = boundsOf(surface.written());
        EXPECT_GE(box.left, c.left);
        // box.right is the last inked column, while left + width is the first column past the box,
        // hence the strict comparison.
        EXPECT_LT(box.right, c.left + width);
        EXPECT_GE(box.top, c.top);
        EXPECT_LT(box.bottom, c.top + height);
        // The ink reaches close to both ends of the measured width.
        EXPECT_LE(box.left, c.left + 2);
        EXPECT_GE(box.right, c.left + width - 3);
    }
}

TEST(GraphicsText, TextIsCutExactlyAtTheClip) {
    TestSurface whole(80, 30, {16, true});
    whole.g().setColor(0xFFFFFF);
    whole.g().translate(-3, 2);
    whole.g().drawString(text("Sunken"), 0, 0, 0);
    TestSurface clipped(80, 30, {16, true});
    clipped.g().setColor(0xFFFFFF);
    clipped.g().translate(-3, 2);
    // Set after the translation, so on the surface the clip runs from x 8 - 3 = 5 to 25 and from y
    // 4 + 2 = 6 to 13. The filter on the unclipped drawing below uses the same bounds.
    clipped.g().setClip(8, 4, 20, 7);
    clipped.g().drawString(text("Sunken"), 0, 0, 0);
    PixelSet expected;
    for (auto [x, y] : whole.written())
        if (x >= 5 && x < 25 && y >= 6 && y < 13) expected.insert({x, y});
    // Without this, two empty sets would compare equal and prove nothing.
    EXPECT_FALSE(expected.empty());
    EXPECT_EQ(clipped.written(), expected);
    // Partly off the surface on every side.
    TestSurface edge(12, 8, {24, false});
    edge.g().setColor(0xFFFFFF);
    edge.g().drawString(text("Riddles"), -5, -6, 0);
    EXPECT_TRUE(edge.guardsIntact());
}

TEST(GraphicsText, KeyColourEmptyTextAndMissingFontDrawNothing) {
    TestSurface surface(64, 32, {16, true});
    // Text in this colour leaves no pixels. The calls after it switch to white, so their empty
    // result comes from the arguments and not from the colour.
    surface.g().setColor(0xFF00FF);
    surface.g().drawString(text("Hidden"), 0, 0, 0);
    EXPECT_TRUE(surface.written().empty());
    surface.g().setColor(0xFFFFFF);
    surface.g().drawString(text(""), 0, 0, 0);
    surface.g().drawString(nullptr, 0, 0, 0);
    surface.g().drawSubstring(text("abc"), 2, 5, 0, 0, 0);
    surface.g().drawSubstring(text("abc"), -1, 1, 0, 0, 0);
    surface.g().drawStringLiteral(nullptr, 0, 0, 0);
    EXPECT_TRUE(surface.written().empty());
    surface.g().setFont(nullptr);
    surface.g().drawString(text("NoFont"), 0, 0, 0);
    EXPECT_TRUE(surface.written().empty());
}

TEST(GraphicsText, SubstringAndLiteralDrawTheSameAsTheirString) {
    TestSurface a(80, 30, {24, true}), b(80, 30, {24, true}), c(80, 30, {24, true});
    for (TestSurface* s : {&a, &b, &c})
        s->g().setColor(0xFFFFFF);
    a.g().drawString(text("runn"), 1, 1, 0);
    // Index 5 of "Glyphrunner" with a count of 4 is "runn", the string drawn on the other two
    // surfaces.
    b.g().drawSubstring(text("Glyphrunner"), 5, 4, 1, 1, 0);
    c.g().drawStringLiteral(u"runn", 1, 1, 0);
    EXPECT_EQ(a.written(), b.written());
    EXPECT_EQ(a.written(), c.written());
}

std::string referencePath() {
    return std::string(VESK_SOURCE_DIR) + "/tests/graphics/data/TextReference.txt";
}

// Widths and pictures of a few strings, as text.
std::string renderReference() {
    std::ostringstream out;
    for (const char* sample :
         {"Glyphrunner", "Hello, World!", "\xC3\x84gypten \xC3\xA9t\xC3\xA9 \xC3\x9F", "0123456789"}) {
        StringRef s = text(sample);
        int32_t width = Font::getDefaultFont()->substringWidth(s, 0, s->length());
        // The margin of one pixel on each side, with the text drawn at (1, 1), lets ink that
        // strays just outside the measured box show in the picture.
        TestSurface surface(width + 2, systemTextHeight() + 2, {16, true});
        surface.g().setColor(0xFFFFFF);
        surface.g().drawString(s, 1, 1, 0);
        out << "text " << sample << "\nwidth " << width << "\nheight " << systemTextHeight() << "\n"
            << surface.picture() << "\n";
    }
    return out.str();
}

TEST(GraphicsText, MatchesTheCheckedInReference) {
    std::string rendered = renderReference();
    // Any value counts, even an empty one, because only an unset variable gives null. The
    // temporary stream closes at the end of its statement, and the test then ends as skipped, so a
    // rewrite is not mistaken for a passed comparison.
    if (std::getenv("VESK_UPDATE_TEXT_REFERENCE") != nullptr) {
        std::ofstream(referencePath()) << rendered;
        GTEST_SKIP() << "reference written";
    }
    std::ifstream file(referencePath());
    ASSERT_TRUE(file) << referencePath();
    std::stringstream expected;
    // Takes the file whole, blank lines and line ends included, so the comparison is exact.
    expected << file.rdbuf();
    EXPECT_EQ(rendered, expected.str());
}

}  // namespace
