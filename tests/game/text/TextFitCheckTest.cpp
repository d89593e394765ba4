/*
 * Checks the run that measures the game's texts against their layout boxes, and the preview of the
 * bitmap fonts. A binary check list names texts with the boxes and fonts they are used in;
 * runTextFitCheck reads it, tests each entry and leaves a report string in the main statics, and a
 * second call clears that report. The fixture supplies a small text pack, four boxes of known size
 * and an active group mask, which must be back in force after a run. Lower-level tests call the
 * fit functions directly to pin down their result codes.
 */
#include "cpp/defaultpkg/AppNorvikVesk/text/TextFitCheck.h"

#include <gtest/gtest.h>

#include <string>

#include "DrawingSurface.h"
#include "FontSpriteFixture.h"
#include "TextPackWriter.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/GameStatics.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/LayoutMetrics.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/TextLayout.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/TextTable.h"

using namespace fixture;

namespace {

// Font 5: fixed metrics, 7 wide and 10 high per character; font 0: bitmap with glyphs for A, B, C.
// Boxes: 24 is 35 x 10 (one line of five), 23 is 35 x 15, 84 is 35 x 1000, 5 is 0 x 0.
constexpr int FIXED = 5;
constexpr int BITMAP = 0;

struct Entry {
    int mode, box, body, heading;
};

// Writes the list the check reads: a 16-bit text id, a byte with the number of entries, then the
// entries, with -1 as the closing id. An entry takes three bytes in mode 0 and a fourth for the
// heading font in other modes, so text 12 in the first test takes 2 + 1 + 3 + 3 + 4 = 13 bytes.
// Values are cut to a byte: a heading of -3 is stored as 253.
Bytes checkList(const std::vector<std::pair<int, std::vector<Entry>>>& groups) {
    Bytes out;
    for (const auto& [id, entries] : groups) {
        put16(out, id);
        out.push_back(static_cast<uint8_t>(entries.size()));
        for (const Entry& e : entries) {
            out.push_back(static_cast<uint8_t>(e.mode));
            out.push_back(static_cast<uint8_t>(e.box));
            out.push_back(static_cast<uint8_t>(e.body));
            if (e.mode != 0) out.push_back(static_cast<uint8_t>(e.heading));
        }
    }
    put16(out, -1);
    return out;
}

// One line more than the twenty a text box can hold. At 10 each they are 210 high, well inside box
// 84, so a failure comes from the number of lines and not from the height.
std::u16string twentyOneLines() {
    std::u16string text;
    for (int i = 0; i < 21; ++i)
        text += u"a|";
    return text;
}

class TextFitCheckTest : public FontSpriteFixture {
protected:
    void SetUp() override {
        FontSpriteFixture::SetUp();
        loadAll();
        TextLayout::initStatics();
        TextTable::initStatics();
        Languages::statics().currentLanguageCode = String::fromUtf16(u"en");
        // These four fields are the boxes that the lists name by number: 24, 23, 84 and 5, in this
        // order.
        layoutMetrics.titleBox = makeLayoutBox(35, 10, 0, 0);
        layoutMetrics.titleBandBox = makeLayoutBox(35, 15, 0, 0);
        layoutMetrics.shortTextScreenBox = makeLayoutBox(35, 1000, 0, 0);
        layoutMetrics.softKeyGapBox = makeLayoutBox(0, 0, 0, 0);
        TextPackWriter pack;
        pack.text(12, u"aaaaaa").text(13, twentyOneLines()).text(14, u"abcdefgh").text(15, u"aa");
        pack.text(40, u"aa bb").text(41, u"AB");
        resources.put("/vesken", pack.bytes());
        buildTextIndex();
        MainStatics& s = mainStatics();
        s.activeGroupMask = ResourceGroups::maskOf(1);
        s.textFitReport = nullptr;
        s.checkListName = String::fromUtf16(u"/$check");
        s.fontPreviewFont = -1;
        s.fontPreviewSample = nullptr;
    }
    // The main statics outlive the fixture, so the objects placed there are let go before the
    // layout and text statics are released.
    void TearDown() override {
        MainStatics& s = mainStatics();
        s.activeGroupMask = nullptr;
        s.textFitReport = nullptr;
        s.checkListName = nullptr;
        s.fontPreviewSample = nullptr;
        TextTable::releaseStatics();
        TextLayout::releaseStatics();
        FontSpriteFixture::TearDown();
    }

    static std::string report() {
        const StringRef r = mainStatics().textFitReport;
        return r ? toUtf8(r) : std::string("<none>");
    }
};

TEST_F(TextFitCheckTest, ReportListsTheFailingEntriesById) {
    // Several entries must stay out of the report: the 0 x 0 box of text 12, text 41, which fits,
    // text 50, which the pack does not hold, and the entries of text 15 with font 20 or heading
    // -3.
    resources.put("/$check", checkList({
                                 {12, {{0, 24, FIXED, 0}, {0, 5, FIXED, 0}, {1, 23, FIXED, FIXED}}},
                                 {40, {{1, 84, FIXED, FIXED}, {0, 24, BITMAP, 0}}},
                                 {41, {{0, 24, BITMAP, 0}}},
                                 {50, {{0, 24, FIXED, 0}}},
                                 {13, {{1, 84, FIXED, FIXED}, {2, 84, FIXED, FIXED}}},
                                 {14, {{2, 84, FIXED, FIXED}}},
                                 {15, {{0, 24, 20, 0}, {1, 24, FIXED, -3}}},
                             }));
    runTextFitCheck();
    // Each item is a text id, then entry position and code, in the order of the list. Text 12 is 6
    // * 7 = 42 wide against 35, code 4; in box 23 it breaks into two lines, 20 high against 15,
    // code 5. Font 0 has no lower-case glyphs, code 2 for text 40. Text 14 is one word that has to
    // be cut, code 3. Text 13 has too many lines for mode 1 but not for mode 2.
    EXPECT_EQ(report(), "12=0:4,2:5; 40=1:2; 13=0:5; 14=0:3");
    // The texts of the mask before the check are back; text 12 (group 2) is gone again.
    EXPECT_FALSE(getText(12));
    EXPECT_TRUE(getText(40));
    EXPECT_FALSE(mainStatics().textFitSavedMask);
    EXPECT_FALSE(SharedResourceStream::isOpen());
    // A second call drops the report and asks for a full repaint.
    mainStatics().fullRepaintPending = 0;
    runTextFitCheck();
    EXPECT_EQ(report(), "<none>");
    EXPECT_EQ(mainStatics().fullRepaintPending, 1);
}

TEST_F(TextFitCheckTest, AllFittingGivesAnEmptyReportAndAGreenBand) {
    resources.put("/$check", checkList({{41, {{0, 24, BITMAP, 0}}}, {40, {{1, 84, FIXED, FIXED}}}}));
    runTextFitCheck();
    EXPECT_EQ(report(), "");
    DrawingSurface surface(10, 10);
    drawTextFitReport(surface.graphics(), 10, 10);
    EXPECT_EQ(surface.boundsOf(GREEN), (std::vector<int32_t>{0, 0, 10, 5}));
}

TEST_F(TextFitCheckTest, RefusesWhileALoaderHoldsTheSharedStream) {
    resources.put("/$check", checkList({{12, {{0, 24, FIXED, 0}}}}));
    // Plays a loader in the middle of its work. The check must neither start nor close a stream
    // that it did not open, so the test closes it itself.
    ASSERT_TRUE(SharedResourceStream::open(String::fromUtf16(u"/images")));
    runTextFitCheck();
    EXPECT_EQ(report(), "<none>");
    EXPECT_TRUE(SharedResourceStream::isOpen());
    SharedResourceStream::close();
}

TEST_F(TextFitCheckTest, CodesOfSingleLinesBoxesAndTextScreens) {
    const auto t = [](const char16_t* s) { return String::fromUtf16(s); };
    EXPECT_EQ(checkTextFit(t(u"aaaaaaaaaaaa"), FIXED, FIXED, 5, false, false), 0);  // 0 x 0 skips both
    // A line exactly as high as its box, 10 in 10, still fits.
    EXPECT_EQ(checkTextFit(t(u"a"), FIXED, FIXED, 24, false, false), 0);
    EXPECT_EQ(checkTextFit(t(u"a"), FIXED, FIXED, 123456, false, false), 0);  // no box: 65535 x 65535
    const std::u16string lines = twentyOneLines();
    // The two flags match the list's modes: the first alone behaves like mode 1, limited to twenty
    // lines, and both together like mode 2, where the same 21 lines pass.
    EXPECT_EQ(checkTextFit(String::fromUtf16(lines), FIXED, FIXED, 84, true, false), 5);
    EXPECT_EQ(checkTextFit(String::fromUtf16(lines), FIXED, FIXED, 84, true, true), 0);
    std::u16string many;
    for (int i = 0; i < 201; ++i)
        many += u"a|";
    // The last flag raises the line limit but does not remove it: 201 lines fail with it, and 21
    // already fail without it.
    EXPECT_EQ(checkLineBreaks(String::fromUtf16(many), 35, FIXED, FIXED, true), 6);
    EXPECT_EQ(checkLineBreaks(String::fromUtf16(lines), 35, FIXED, FIXED, false), 6);
    // The break after the hyphen leaves "ent", which fits whole; "enter" below would need the full
    // 35 and is cut.
    EXPECT_EQ(checkLineBreaks(t(u"re-ent"), 35, FIXED, FIXED, false), 0);
    EXPECT_EQ(checkLineBreaks(t(u"re-enter"), 35, FIXED, FIXED, false), 3);  // "ente" cut
    // A text-screen text is tested against the height of its heading font when it has a heading.
    layoutMetrics.titleBox = makeLayoutBox(35, 9, 0, 0);
    // The heading font comes before the body font in this call. The heading line is 10 high
    // against 9 and fails; without the code the text uses font 1, whose line fits, and then only a
    // missing glyph can fail it.
    EXPECT_EQ(checkTextFit(t(u"{h}a"), FIXED, 1, 24, true, true), 5);
    EXPECT_EQ(checkTextFit(t(u"A"), FIXED, 1, 24, true, true), 0);
    EXPECT_EQ(checkTextFit(t(u"a"), FIXED, 1, 24, true, true), 2);  // no glyph for "a"
}

TEST_F(TextFitCheckTest, FontPreviewWalksTheLoadedBitmapFonts) {
    // Font 1 names an overlay sprite whose image is not loaded, but draws no overlays.
    (*FontTable::fontRecord(1))[FontTable::BitmapByte::OVERLAY_SPRITE_LOW] = 22;
    nextFontPreview();
    EXPECT_EQ(mainStatics().fontPreviewFont, 0);
    // The sample consists of the characters that the font has glyphs for.
    EXPECT_EQ(toUtf8(mainStatics().fontPreviewSample), "ABC");
    DrawingSurface surface(40, 200);
    drawFontPreview(surface.graphics(), 40, 200);
    EXPECT_GT(surface.countOf(0x666666), 0);
    EXPECT_GT(surface.countOf(WHITE), 0);
    nextFontPreview();
    EXPECT_EQ(mainStatics().fontPreviewFont, 1);
    // After the last font to show, the preview returns to -1 and drops its sample, so the next
    // call starts over from the first font.
    nextFontPreview();
    EXPECT_EQ(mainStatics().fontPreviewFont, -1);
    EXPECT_FALSE(mainStatics().fontPreviewSample);
    // Font 0 draws overlays from a sprite whose image is not loaded: it is passed over.
    (*FontTable::fontRecord(0))[FontTable::BitmapByte::OVERLAY_SPRITE_LOW] = 22;
    nextFontPreview();
    EXPECT_EQ(mainStatics().fontPreviewFont, 1);
}

}  // namespace
