// The fonts of the content pack that the build compiles, read back through the game's own readers:
// the font table "/fnt", the glyph sprites of "/outfits" and their images from "/images", loaded by
// the first load pass the game makes. Checked: the kinds the game's code expects, the metrics of
// each font against DejaVu's published design widths, glyphs drawn in the font's colour with their
// cells on the baseline, and a glyph for every character of every text and built-in word of the
// five languages. Then the font compiler run over broken copies of the content: each broken rule
// is an error naming the file and line.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "cpp/defaultpkg/AppNorvikVesk/core/GameData.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/ResourceGroups.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/SharedByteBuffer.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/ClipStack.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/FontTable.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/GraphicsHelpers.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/Languages.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/LocalizedWords.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/PackedImages.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/SharedResourceStream.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/SpriteTable.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/TextBuffer.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/TextTable.h"
#include "cpp/defaultpkg/interfaces/TextDrawHooks.h"
#include "host/graphics/Anchor.h"
#include "runtime/io/InstallDirectory.h"
#include "tests/e2e/LabelContrast.h"
#include "tests/game/content/ContentFixture.h"
#include "tests/game/content/NoDrawHooks.h"
#include "tests/game/text/DrawingSurface.h"

namespace {

constexpr int kLanguageCount = 5;
const char16_t* const kLanguageCodes[kLanguageCount] = {u"en", u"de", u"es", u"fr", u"it"};
constexpr int kTextCount = 244;

// What each font of the pack is made from: content/fonts/NN-name.font.
struct BitmapFontExpectation {
    int font;
    bool bold;
    int pixelSize;
    uint32_t colour;
    int marginTop;
    int marginBottom;
    int rimAbove = 0;  // an outlined shadow layer: its ink rises this much above the letters
};
constexpr BitmapFontExpectation kBitmapFonts[] = {
    {0, false, 18, 0x24323F, 1, 1},  {1, false, 18, 0x545B64, 1, 1},   {2, false, 18, 0x00569A, 1, 1},
    {3, true, 20, 0xFFE27A, 1, 2},   {5, true, 20, 0x2E2414, 1, 2, 3}, {6, false, 20, 0x1B2838, 1, 1},
    {7, false, 20, 0xFFFFFF, 1, 1},  {10, true, 26, 0xFFB020, 0, 1},   {12, true, 26, 0x4A2E10, 0, 1, 3},
    {13, false, 16, 0x24323F, 1, 1},
};

uint32_t colourOf(int font) {
    for (const BitmapFontExpectation& f : kBitmapFonts)
        if (f.font == font) return f.colour;
    return 0;
}

// DejaVu Sans and Sans Bold design advances (units of a 2048-unit em) and their common ascender and
// descender, as the faces publish them.
constexpr double kUnitsPerEm = 2048;
constexpr double kAscender = 1901, kDescender = 483;
int designAdvance(char16_t c, bool bold) {
    switch (c) {
        case u'A':
            return bold ? 1585 : 1401;
        case u'0':
            return bold ? 1425 : 1303;
        default:
            return 0;
    }
}

StringRef text(const char16_t* s) {
    return String::fromUtf16(s);
}

std::string describe(const StringRef& s) {
    return s ? toUtf8(s) : std::string("(null)");
}

// The game's readers over a pack: the statics they need, set up and released.
void initReaders(const std::string& installDir, TextDrawHooks* hooks) {
    setInstallDirectory(String::fromUtf8(installDir.c_str()));
    SharedByteBuffer::initStatics();
    GameData::initStatics();
    SharedResourceStream::initStatics();
    LocalizedWords::initStatics();
    Languages::initStatics();
    Languages::statics().languageCount = kLanguageCount;
    Languages::statics().languageChoice = 0;
    Languages::statics().currentLanguageCode = String::fromUtf16(kLanguageCodes[0]);
    TextTable::initStatics();
    TextBuffer::initStatics();
    SpriteTable::initStatics();
    FontTable::initStatics();
    FontTable::setDrawHooks(hooks);
    ClipStack::initStatics();
    GraphicsHelpers::initStatics();
}

void releaseReaders() {
    GraphicsHelpers::releaseStatics();
    ClipStack::releaseStatics();
    FontTable::setDrawHooks(nullptr);
    FontTable::releaseStatics();
    SpriteTable::releaseStatics();
    TextBuffer::releaseStatics();
    TextTable::releaseStatics();
    Languages::releaseStatics();
    LocalizedWords::releaseStatics();
    SharedResourceStream::releaseStatics();
    GameData::releaseStatics();
    SharedByteBuffer::releaseStatics();
    releaseInstallDirectory();
}

// Loads the database, the sprites, their images (the first load pass of the game, group "startup")
// and the fonts, as the start-up stages do.
void loadFontsAsTheGameDoes() {
    ASSERT_EQ(GameData::loadDefinitions(), GameData::Status::Loaded);
    ASSERT_TRUE(loadOutfits());
    ASSERT_GT(markNeededImages(ResourceGroups::maskOf(1)), 0);
    for (int step = 0; step < 1000 && loadNextImage(nullptr) == 0; ++step) {
    }
    ASSERT_TRUE(loadFonts());
}

// The pack the build compiles, in the build root.
class FontContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        initReaders(VESK_BINARY_DIR, &hooks_);
        loadFontsAsTheGameDoes();
    }
    void TearDown() override { releaseReaders(); }

    // Loads every text of the language from its text pack.
    void loadTexts(int language) {
        Languages::statics().languageChoice = language;
        Languages::statics().currentLanguageCode = text(kLanguageCodes[language]);
        TextTable::releaseAllTexts();
        ASSERT_EQ(buildTextIndex(), kTextCount);
        ByteArrayRef mask = ResourceGroups::maskOf(24);
        dropUnneededTexts(mask);
        bool done = false;
        for (int frame = 0; frame < 1000 && !done; ++frame) {
            openTextPack(0, mask);
            done = loadNextTexts(mask, nullptr);
        }
        ASSERT_TRUE(done);
    }

    // Every bitmap font draws the text without a missing glyph.
    void expectEveryGlyph(const StringRef& s, const std::string& what) {
        if (!s) return;
        for (const BitmapFontExpectation& expected : kBitmapFonts) {
            EXPECT_FALSE(hasMissingGlyph(s, 0, s->length(), expected.font))
                << what << " in font " << expected.font << ": " << describe(s);
        }
    }

    NoDrawHooks hooks_;
};

TEST_F(FontContentTest, FontsHaveTheKindsTheGameDraws) {
    for (const BitmapFontExpectation& expected : kBitmapFonts) {
        EXPECT_EQ(FontTable::fontKind(expected.font), FontTable::BITMAP_FONT) << "font " << expected.font;
        // Loaded with the first load pass, and so is the overlay sprite the font preview asks for.
        EXPECT_TRUE(spriteFirstImage(FontTable::glyphSpriteId(expected.font))) << "font " << expected.font;
        EXPECT_TRUE(spriteFirstImage(FontTable::overlaySpriteId(expected.font))) << "font " << expected.font;
    }
    EXPECT_EQ(FontTable::fontKind(8), FontTable::SYSTEM_FONT);
    EXPECT_EQ(FontTable::fontKind(9), FontTable::SYSTEM_FONT);
    // The shadowed fonts are derived fonts with their main font's metrics.
    for (auto [derived, main] : {std::pair{4, 3}, std::pair{11, 10}}) {
        EXPECT_EQ(FontTable::fontKind(derived), FontTable::DERIVED_FONT);
        EXPECT_EQ(lineHeight(derived), lineHeight(main));
        EXPECT_EQ(fontBaseline(derived), fontBaseline(main));
        EXPECT_EQ(stringWidth(derived, text(u"88:88")), stringWidth(main, text(u"88:88")));
    }
    // The HUD places the timer by half of font 10's spacing.
    EXPECT_EQ(FontTable::bitmapSpacing(10), 0);
}

TEST_F(FontContentTest, GlyphsHaveTheFaceAdvancesAndLineHeights) {
    for (const BitmapFontExpectation& expected : kBitmapFonts) {
        for (char16_t c : {u'A', u'0'}) {
            const double design = designAdvance(c, expected.bold) * expected.pixelSize / kUnitsPerEm;
            EXPECT_NEAR(charWidth(expected.font, c), design, 1.0)
                << "font " << expected.font << " '" << char(c) << "'";
        }
        // The glyph cells hold the face's ascender and descender and maybe a little more for
        // accented capitals; the line adds the margins.
        const int cell = lineHeight(expected.font) - expected.marginTop - expected.marginBottom;
        const double faceHeight = (kAscender + kDescender) * expected.pixelSize / kUnitsPerEm;
        EXPECT_GE(cell, std::floor(faceHeight)) << "font " << expected.font;
        EXPECT_LE(cell, std::ceil(faceHeight) + 3) << "font " << expected.font;
        EXPECT_EQ(spriteCellHeight(FontTable::glyphSpriteId(expected.font)), cell);
        EXPECT_EQ(stringWidth(expected.font, text(u"A0")),
                  charWidth(expected.font, u'A') + charWidth(expected.font, u'0'));
    }
}

TEST_F(FontContentTest, GlyphsDrawInTheFontColourAtCapHeight) {
    for (const BitmapFontExpectation& expected : kBitmapFonts) {
        DrawingSurface top(80, 60);
        const int32_t drawn =
            drawStringOn(expected.font, top.graphics(), text(u"Hx"), 4, 10, Anchor::LEFT | Anchor::TOP);
        EXPECT_EQ(drawn, stringWidth(expected.font, text(u"Hx")));
        EXPECT_EQ(top.countOf(0xFF0000), 0) << "font " << expected.font << " drew a missing glyph";
        const std::vector<int32_t> ink = top.boundsOf(expected.colour);
        ASSERT_GT(ink[2], 0) << "font " << expected.font << " drew nothing in its colour";
        // DejaVu's cap height; an outlined layer is thickened by 2 px on each side.
        const double capHeight = 1493 * expected.pixelSize / kUnitsPerEm + (expected.rimAbove ? 4 : 0);
        EXPECT_NEAR(ink[3], capHeight, 1.5) << "font " << expected.font;
        EXPECT_GE(ink[0], expected.rimAbove ? 3 : 4);
        EXPECT_GT(ink[1] + expected.rimAbove, 10 + expected.marginTop);
        // Anchored on the font's baseline the text lies where it lies anchored at its top.
        DrawingSurface onBaseline(80, 60);
        drawStringOn(expected.font, onBaseline.graphics(), text(u"Hx"), 4, 10 + fontBaseline(expected.font),
                     Anchor::LEFT | Anchor::BASELINE);
        EXPECT_EQ(onBaseline.maskOf(expected.colour), top.maskOf(expected.colour))
            << "font " << expected.font;
    }
}

// The contrast of the text colours the content uses against what lies behind them, as the web's
// accessibility guidelines measure it (tests/e2e/LabelContrast.h): at least 4.5:1 for text. The
// grounds are the wall's blocks and the panel fill (0xFFDA75), the ornate panels (0xFFFCB3), the
// selection bar (0xFFDA57), the main menu's parchment (0xF4E6C2), white boxes, the buttons' bodies
// (0x9FE5FF, pressed 0x0071B2) and the dark board behind the head-up display (0x35241D and, in the
// sunken halls, 0x002534). The shadowed fonts 4 and 11 draw their letters on an outlined dark layer
// (fonts 5 and 12): the letters need contrast against that layer, the layer against the panels.
TEST_F(FontContentTest, TextColoursStandOutFromTheirGrounds) {
    struct Case {
        int font;
        uint32_t ground;
        const char* what;
    };
    const Case cases[] = {
        {0, 0xFFDA75, "body on the panels"},
        {0, 0xC9B089, "body on the wall's darkest tiles"},
        {13, 0xC9B089, "the paths' goals on the wall's darkest tiles"},
        {0, 0xFFFCB3, "body on the ornate panels"},
        {0, 0xFFDA57, "body on the selection bar"},
        {0, 0xF4E6C2, "main menu rows on the parchment"},
        {0, 0xFFFFFF, "body in a white box"},
        {1, 0xFFDA75, "locked rows on the panels"},
        {1, 0xFFFCB3, "locked rows on the ornate panels"},
        {1, 0xFFDA57, "a locked row on the selection bar"},
        {2, 0xFFDA57, "the selected row on the selection bar"},
        {2, 0xFFFCB3, "the selected row on the ornate panels"},
        {13, 0xFFFCB3, "small text on the ornate panels"},
        {13, 0xFFFFFF, "small text in a white box"},
        {3, 0x2E2414, "gold letters on their rim"},
        {3, 0x35241D, "gold letters on the dark board"},
        {3, 0x002534, "gold letters on the sunken halls' board"},
        {5, 0xFFFCB3, "the letters' rim on the ornate panels"},
        {5, 0xFFDA75, "the letters' rim on the panels"},
        {10, 0x4A2E10, "gold digits on their rim"},
        {10, 0x35241D, "gold digits on the dark board"},
        {10, 0x002534, "gold digits on the sunken halls' board"},
        {12, 0xFFFCB3, "the digits' rim on the ornate panels"},
        {12, 0xFFDA75, "the digits' rim on the panels"},
        {6, 0x9FE5FF, "a button's label"},
        {7, 0x0071B2, "a pressed button's label"},
    };
    for (const Case& c : cases) {
        EXPECT_GE(e2e::contrastRatio(colourOf(c.font), c.ground), 4.5)
            << c.what << ": font " << c.font << " on 0x" << std::hex << c.ground;
    }
}

TEST_F(FontContentTest, EveryTextOfEveryLanguageHasItsGlyphs) {
    for (int language = 0; language < kLanguageCount; ++language) {
        loadTexts(language);
        int texts = 0;
        for (int id = 0; id < kTextCount; ++id) {
            StringRef s = getText(id);
            texts += s && s->length() > 0 ? 1 : 0;
            expectEveryGlyph(
                s, "text " + std::to_string(id) + " of " + describe(text(kLanguageCodes[language])));
        }
        EXPECT_GT(texts, 0);
    }
}

TEST_F(FontContentTest, EveryBuiltInWordAndLanguageNameHasItsGlyphs) {
    for (int language = 0; language < kLanguageCount; ++language) {
        Languages::statics().currentLanguageCode = text(kLanguageCodes[language]);
        for (int id = 0; id < LocalizedWords::WORD_COUNT; ++id)
            expectEveryGlyph(getLocalizedWord(id), "word " + std::to_string(id));
    }
    expectEveryGlyph(LocalizedWords::statics().languageNames, "the language names");
    // A character no text uses stays missing: the check above can fail.
    EXPECT_TRUE(hasMissingGlyph(text(u"\u4E00"), 0, 1, 0));
}

namespace fs = std::filesystem;

struct BrokenFont {
    const char* name;
    const char* file;  // below content/
    const char* from;
    const char* to;
    const char* expectedError;  // "{edit}" and "{edit-1}" stand for the edited line and the one above
};

// A copy of the real content tree, broken by one edit, compiled by respack.
class BrokenFontTest : public ::testing::TestWithParam<BrokenFont> {
protected:
    void SetUp() override {
        root_ = content_fixture::makeContentCopy("vesk-fonts");
        if (root_.empty()) FAIL() << "cannot make a folder";
    }
    void TearDown() override { content_fixture::removeQuietly(root_); }

    // Replaces the first occurrence of `from` and answers its line.
    int edit(const std::string& file, const std::string& from, const std::string& to) const {
        const fs::path path = root_ / "content" / file;
        std::ifstream in(path, std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        in.close();
        const size_t at = text.find(from);
        if (at == std::string::npos) return 0;
        text.replace(at, from.size(), to);
        std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
        return 1 + static_cast<int>(
                       std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
    }

    // respack's exit code and output.
    std::pair<int, std::string> compile() const {
        content_fixture::CommandRun run = content_fixture::runRespack(root_ / "content", root_ / "out");
        return {run.exitCode, run.output};
    }

    fs::path root_;
};

std::string withLine(std::string error, int line) {
    for (auto [marker, value] : {std::pair<std::string, int>{"{edit}", line}, {"{edit-1}", line - 1}}) {
        const size_t at = error.find(marker);
        if (at != std::string::npos) error.replace(at, marker.size(), std::to_string(value));
    }
    return error;
}

TEST_P(BrokenFontTest, FailsWithFileAndLine) {
    const BrokenFont& broken = GetParam();
    const int line = edit(broken.file, broken.from, broken.to);
    ASSERT_GT(line, 0) << broken.from << " not in " << broken.file;
    const auto [exitCode, output] = compile();
    EXPECT_EQ(exitCode, 1) << output;
    EXPECT_NE(output.find(withLine(broken.expectedError, line)), std::string::npos) << output;
    EXPECT_FALSE(fs::exists(root_ / "out" / "vesk.res"));
}

// 64 Cyrillic and 49 Greek letters: with the characters the texts already use, more than a font's
// 128 glyph cells.
std::string manyLetters() {
    std::u16string letters;
    for (char16_t c = 0x0410; c < 0x0450; ++c)
        letters.push_back(c);
    for (char16_t c = 0x03B1; c <= 0x03C9; ++c)
        letters.push_back(c);
    for (char16_t c = 0x0391; c <= 0x03A9; ++c) {
        if (c != 0x03A2) letters.push_back(c);  // no letter has that code
    }
    return toUtf8(String::fromUtf16(letters.c_str()));
}

const std::string kManyLetters = manyLetters();

INSTANTIATE_TEST_SUITE_P(
    Fonts, BrokenFontTest,
    ::testing::Values(
        BrokenFont{
            "AliasOfADerivedFont", "fonts/04-heading-shadowed.font", "alias 3", "alias 11",
            "04-heading-shadowed.font:{edit}: error: a derived font cannot alias another derived font"},
        BrokenFont{
            "CompositeFontNotDerived", "fonts/11-digits-shadowed.font", "kind derived\nalias 10",
            "kind system\ncolour 0\nface-style-size 0",
            "11-digits-shadowed.font:{edit-1}: error: font 11 is drawn by the game's composite-text hooks"},
        BrokenFont{"OtherFontDerived", "fonts/13-small.font",
                   "kind bitmap\nface DejaVuSans.ttf\nsize 16\ncolour 0x24323F\nmargins 1 1\nspacing 0\n"
                   "glyph-sprite 13",
                   "kind derived\nalias 0",
                   "13-small.font:{edit-1}: error: only fonts 4 and 11 can be derived"},
        BrokenFont{"SharedGlyphSprite", "fonts/07-button-highlighted.font", "glyph-sprite 10",
                   "glyph-sprite 9", "07-button-highlighted.font:2: error: sprite 9 is also font 6's"},
        BrokenFont{"SizeOutOfRange", "fonts/00-body.font", "size 18", "size 99",
                   "00-body.font:{edit}: error: '99' is not a number from 6 to 64 for 'size'"},
        BrokenFont{"UnknownEntry", "fonts/00-body.font", "spacing 0", "stroke 2",
                   "00-body.font:{edit}: error: 'stroke' is not an entry of a font of this kind"},
        BrokenFont{"EntryTwice", "fonts/00-body.font", "spacing 0", "size 18",
                   "00-body.font:{edit}: error: 'size' is given twice"},
        BrokenFont{"NotDejaVu", "fonts/03-heading.font", "face DejaVuSans-Bold.ttf", "face Arial.ttf",
                   "03-heading.font:{edit}: error: faces are DejaVu files by name"},
        BrokenFont{"TimerFontNotBitmap", "fonts/10-digits.font",
                   "kind bitmap\nface DejaVuSans-Bold.ttf\nsize 26\ncolour 0xFFB020\nmargins 0 1\nspacing 0\n"
                   "glyph-sprite 11",
                   "kind system\ncolour 0xFFFFFF\nface-style-size 0",
                   "10-digits.font:{edit-1}: error: font 10 must be a bitmap font"},
        BrokenFont{"CharacterTheFaceLacks", "text/de.txt", "Optionen", "Optionen \u4E00",
                   "de.txt:{edit}: error: the face has no glyph for U+4E00 in DejaVuSans"}),
    [](const ::testing::TestParamInfo<BrokenFont>& info) { return std::string(info.param.name); });

TEST_F(BrokenFontTest, TooManyCharactersForTheGlyphCells) {
    const int line = edit("text/fr.txt", "Options", "Options " + kManyLetters);
    ASSERT_GT(line, 0);
    const auto [exitCode, output] = compile();
    EXPECT_EQ(exitCode, 1) << output;
    EXPECT_NE(output.find("fr.txt:" + std::to_string(line) + ": error: "), std::string::npos) << output;
    EXPECT_NE(output.find("different characters are needed; a font holds 128"), std::string::npos) << output;
}

TEST_F(BrokenFontTest, NoBreakSpaceIsABlankGlyphNotAMissingOne) {
    ASSERT_GT(edit("text/fr.txt", "Options", "Options\u00A0!"), 0);
    const auto [exitCode, output] = compile();
    EXPECT_EQ(exitCode, 0) << output;
}

TEST_F(BrokenFontTest, EveryFontNeedsARecipe) {
    fs::remove(root_ / "content" / "fonts" / "13-small.font");
    const auto [exitCode, output] = compile();
    EXPECT_EQ(exitCode, 1) << output;
    EXPECT_NE(output.find("fonts: error: no recipe makes font 13"), std::string::npos) << output;
}

// With an overlay sprite for every bitmap font the fonts hold characters beyond their 128 glyph
// cells: the first 127 keep glyph cells, the others are overlay cells drawn over a blank cell.
TEST_F(BrokenFontTest, OverlaySpritesHoldTheCharactersBeyondTheGlyphCells) {
    // Overlay sprites 14, 15, ...; their images load with every group like the glyph sprites'.
    const fs::path groupTable = root_ / "content" / "database" / "tables" / "06-image-groups.table";
    std::ifstream groupsIn(groupTable);
    const std::string groups((std::istreambuf_iterator<char>(groupsIn)), std::istreambuf_iterator<char>());
    groupsIn.close();
    int overlaySprite = 14;
    for (const auto& entry : fs::directory_iterator(root_ / "content" / "fonts")) {
        std::ifstream in(entry.path());
        const std::string recipe((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (recipe.find("kind bitmap") == std::string::npos) continue;
        std::ofstream(entry.path(), std::ios::app) << "overlay-sprite " << overlaySprite << "\n";
        const std::string row = "row " + std::to_string(overlaySprite) + " ";
        if (groups.find("\n" + row) == std::string::npos)
            std::ofstream(groupTable, std::ios::app) << row << "everywhere\n";
        ++overlaySprite;
    }
    ASSERT_GT(edit("text/fr.txt", "Options", "Options " + kManyLetters), 0);
    const auto [exitCode, output] = compile();
    ASSERT_EQ(exitCode, 0) << output;

    NoDrawHooks hooks;
    initReaders((root_ / "out").string(), &hooks);
    loadFontsAsTheGameDoes();
    for (const BitmapFontExpectation& expected : kBitmapFonts) {
        EXPECT_NE(FontTable::overlaySpriteId(expected.font), FontTable::glyphSpriteId(expected.font));
        EXPECT_FALSE(hasMissingGlyph(text(u"Options \u0416\u042F\u03A9\u20AC"), 0, 12, expected.font));
        // A glyph cell (A) and overlay cells (Cyrillic Zhe and Ya, the euro sign) draw in the font's
        // colour and as wide as they measure.
        for (const char16_t* sample : {u"A", u"\u0416", u"\u042F", u"\u20AC"}) {
            DrawingSurface surface(60, 60);
            const int32_t drawn = drawStringOn(expected.font, surface.graphics(), text(sample), 2, 2,
                                               Anchor::LEFT | Anchor::TOP);
            EXPECT_EQ(drawn, charWidth(expected.font, sample[0]));
            EXPECT_EQ(surface.countOf(0xFF0000), 0) << "font " << expected.font;
            const std::vector<int32_t> ink = surface.boundsOf(expected.colour);
            EXPECT_GT(ink[2], 0) << "font " << expected.font << " U+" << std::hex << int(sample[0]);
            EXPECT_LE(ink[0] + ink[2], 2 + drawn + 1 + expected.rimAbove) << "font " << expected.font;
        }
    }
    releaseReaders();
}

TEST_F(BrokenFontTest, OverlaySpritesAreForEveryBitmapFontOrNone) {
    const int line = edit("fonts/13-small.font", "glyph-sprite 13", "glyph-sprite 13\noverlay-sprite 14");
    ASSERT_GT(line, 0);
    const auto [exitCode, output] = compile();
    EXPECT_EQ(exitCode, 1) << output;
    EXPECT_NE(output.find("every bitmap font names an 'overlay-sprite', or none does"), std::string::npos)
        << output;
}

}  // namespace
