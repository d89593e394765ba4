// The button look, the scroll glyph, the two progress bars, the locked-text mask and the
// cut-corner fill, checked on the pixels they draw.
#include <string>
#include <vector>

#include "cpp/defaultpkg/AppNorvikVesk/flow/Buttons.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/CutCornerBox.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/LanguageChoiceScreen.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/LockedText.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/MessageBox.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/PackedBoxes.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/ProgressBars.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/ScrollArrows.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/ShadowedText.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/SimpleList.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/WidgetPainters.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/FontTable.h"
#include "tests/game/widgets/SpriteRecorder.h"
#include "tests/game/widgets/WidgetFixture.h"

namespace {

using widget_test::WidgetTest;
using namespace ButtonColours;

// Draws single widgets straight onto the test surface and checks chosen pixels, the bounds of a
// colour, or the sprite and panel calls they make. SetUp opens a frame that stays open for the
// whole test, so the bodies paint without beginPaint, and TearDown closes it before the base
// fixture goes. Several widgets take their place and size from the clip, which is why a box is
// pushed before they are drawn and popped after. Each text font gets a colour of its own, so its
// pixels can be told from the rest.
class SmallWidgetsTest : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        beginFrame(surface->graphics());
    }
    void TearDown() override {
        endFrame();
        WidgetTest::TearDown();
    }
    void button(int32_t x, int32_t y, int32_t w, int32_t h, bool pressed, bool tall) {
        pushClip(x, y, w, h, x, y);
        // The frame is given no size, only its look. It fills the current clip, so the push above
        // decides where the button stands.
        drawButtonFrame(pressed, tall);
        popClip();
    }
};

TEST_F(SmallWidgetsTest, TheButtonHasARoundedBodyAGlossBarAndAShadowBelow) {
    button(10, 10, 60, 46, false, false);
    EXPECT_EQ(surface->at(10 + 30, 10 + 20), BODY);
    EXPECT_EQ(surface->at(10 + 30, 10 + 3), GLOSS);                       // gloss rows 2..4
    EXPECT_EQ(surface->at(10 + 30, 10 + 45), OUTER_SHADE);                // bottom shadow
    EXPECT_EQ(surface->at(10 + 30, 10 + 42), INNER_SHADE);                // inner shadow h - 4
    EXPECT_EQ(surface->at(10 + 0, 10 + 0), DrawingSurface::kBackground);  // rounded corner
    EXPECT_EQ(surface->at(10 + 6, 10 + 0), TOP_CORNER);    // the corner pixel beside the top row
    EXPECT_EQ(surface->at(10 + 0, 10 + 20), OUTER_SHADE);  // side shade
    // The body ends at row h - 5.
    EXPECT_EQ(surface->boundsOf(BODY), (std::vector<int32_t>{10 + 2, 10 + 0, 56, 42}));
}

TEST_F(SmallWidgetsTest, APressedButtonIsDarkAndATallOneHasADeeperGloss) {
    button(0, 0, 60, 46, true, false);
    EXPECT_EQ(surface->at(30, 20), BODY_PRESSED);
    EXPECT_EQ(surface->at(30, 3), GLOSS_PRESSED);
    EXPECT_EQ(surface->at(30, 10), BODY_PRESSED);  // gloss ends at row 9 (a = 5)
    // Drawn 100 pixels to the right, so that both buttons can be sampled on one surface. The tall
    // look has a = 7 where the normal one has 5, so its gloss ends two rows lower.
    button(100, 0, 60, 46, false, true);
    EXPECT_EQ(surface->at(130, 11), GLOSS);  // tall: the gloss reaches row a + 4 = 11
    EXPECT_EQ(surface->at(130, 12), BODY);
}

TEST_F(SmallWidgetsTest, AButtonNarrowerThan29PixelsHasNoLastGlossRow) {
    button(0, 0, 28, 46, false, false);
    EXPECT_EQ(surface->at(14, 9), BODY);
    // One pixel wider than the button before, and row 9 has its gloss. The test pins the limit
    // from both sides.
    button(100, 0, 29, 46, false, false);
    EXPECT_EQ(surface->at(114, 9), GLOSS);
}

TEST_F(SmallWidgetsTest, TheUpGlyphIsAnOutlinedTriangleFromItsTop) {
    using namespace ScrollArrowColours;
    // The centre column is 20 + 14 / 2 = 27. Three rows below the tip the outline has moved three
    // pixels to each side, to 24 and 30, with the inside colour between.
    paintArrowGlyph(packBox(20, 30, 14, 8), false, true);
    EXPECT_EQ(surface->at(27, 30), OUTLINE);  // the tip: one pixel at the centre
    EXPECT_EQ(surface->at(26, 30), DrawingSurface::kBackground);
    EXPECT_EQ(surface->at(27, 33), INSIDE);
    EXPECT_EQ(surface->at(24, 33), OUTLINE);
    EXPECT_EQ(surface->at(30, 33), OUTLINE);
    // The flags are the highlight and then the direction up. Pointing down, the tip is in row 30 +
    // 8 - 1 = 37.
    paintArrowGlyph(packBox(60, 30, 14, 8), true, false);
    EXPECT_EQ(surface->at(67, 37), OUTLINE_HIGHLIGHTED);  // a down arrow's tip is its last row
    EXPECT_EQ(surface->at(67, 34), INSIDE_HIGHLIGHTED);
}

TEST_F(SmallWidgetsTest, StartupProgressFillsStepPlusOneEighths) {
    const LayoutBox bar = layoutMetrics.progressBarBox;
    const int32_t w = boxWidth(bar);
    ASSERT_EQ(w, 198);
    for (int32_t step : {0, 3, 7}) {
        surface->clear();
        paintStartupProgress(nullptr, step);
        // Of the 198 pixels, step 0 fills 198 / 8 = 24, step 3 fills 99 and step 7 all of them.
        const int32_t filled = w * (step + 1) / 8;
        const std::vector<int32_t> pressed = surface->boundsOf(BODY_PRESSED);
        EXPECT_EQ(pressed[0], boxX(bar) + 2) << step;
        // The fill keeps two pixels clear at each end of the bar. At step 7 it therefore stops at
        // 196 and not at 198, while the smaller steps end at their computed width.
        EXPECT_EQ(pressed[0] + pressed[2], boxX(bar) + std::min(filled, w - 2)) << step;
        EXPECT_EQ(surface->countOf(BODY) == 0, step == 7) << step;
    }
}

// Adds a recorder for sprite calls. Its calls and clips lists run in parallel, so clips[4] is the
// clip that was set when calls[4] was made.
class SpriteWidgetsTest : public SmallWidgetsTest {
protected:
    widget_test::SpriteRecorder sprites;
};

TEST_F(SpriteWidgetsTest, TheTiledBarFollowsDoneOverTotal) {
    const LayoutBox bar = layoutMetrics.progressBarBox;
    const int32_t x = boxX(bar), y = boxY(bar), w = boxWidth(bar);
    paintProgressBarOf(4, 2);
    // The total comes first in the call and then the part done: 198 * 2 / 4 = 99. The right cap of
    // the fill therefore starts at 99 - 16 = 83.
    const int32_t filled = w * 2 / 4;
    std::vector<std::string> expected = {
        widget_test::spriteCall(3, x + 9, y + 13, 0),
        widget_test::spriteCall(3, x + w - 9, y + 13, 0),
        widget_test::spriteCall(2, x, y + 13, 0),
        widget_test::spriteCall(2, x + filled - 16, y + 13, 2),
    };
    ASSERT_GE(sprites.calls.size(), expected.size());
    // Only the first four calls are compared here, since the number of middle tiles after them
    // depends on the filled width.
    EXPECT_EQ(std::vector<std::string>(sprites.calls.begin(), sprites.calls.begin() + 4), expected);
    // The middle tiles stand in a box from 16 to filled - 16.
    ASSERT_GT(sprites.calls.size(), 4u);
    EXPECT_EQ(sprites.calls[4], widget_test::spriteCall(2, x + 16, y + 13, 1));
    // The tiles are clipped to the space between the caps, 99 - 32 = 67 pixels wide, so the last
    // one cannot run over the right cap.
    EXPECT_EQ(sprites.clips[4], (std::vector<int32_t>{x + 16, y, filled - 32, 26}));
}

TEST_F(SpriteWidgetsTest, ATotalOfZeroOrDonePastTotalDrawsAFullBar) {
    const LayoutBox bar = layoutMetrics.progressBarBox;
    const int32_t x = boxX(bar), y = boxY(bar), w = boxWidth(bar);
    // A total of 0 must not be divided by, and 9 of 3 must not run past the end. Both put the
    // right cap at 198 - 16 = 182, as in a full bar.
    for (auto [total, done] : {std::pair{0, 0}, std::pair{3, 9}}) {
        sprites.calls.clear();
        paintProgressBarOf(total, done);
        ASSERT_GE(sprites.calls.size(), 4u);
        EXPECT_EQ(sprites.calls[3], widget_test::spriteCall(2, x + w - 16, y + 13, 2));
    }
}

TEST_F(SpriteWidgetsTest, ANearlyEmptyBarShowsOnlyItsCaps) {
    const LayoutBox bar = layoutMetrics.progressBarBox;
    const int32_t x = boxX(bar), y = boxY(bar);
    // 198 * 1 / 100 gives 1 pixel, which would put the right cap at -15. It is held at 16,
    // directly after the left cap, and so no room is left for middle tiles.
    paintProgressBarOf(100, 1);
    ASSERT_EQ(sprites.calls.size(), 4u);
    EXPECT_EQ(sprites.calls[3], widget_test::spriteCall(2, x + 16, y + 13, 2));
}

// Runs without the fixture, as masking needs no surface. The length and the spaces survive, so the
// shape of the words stays readable, and a null text comes back as null.
TEST(LockedTextTest, EveryCharacterButASpaceBecomesAQuestionMark) {
    EXPECT_EQ(maskLockedText(String::fromUtf16(u"ab c"))->view(), u"?? ?");
    EXPECT_EQ(maskLockedText(String::fromUtf16(u""))->view(), u"");
    EXPECT_FALSE(maskLockedText(nullptr));
}

TEST_F(SmallWidgetsTest, TheCutCornerFillLeavesTwoPixelCorners) {
    pushClip(10, 10, 20, 12, 10, 10);
    fillCutCornerBox(0xFF00FF);
    popClip();
    EXPECT_EQ(surface->boundsOf(0xFF00FF), (std::vector<int32_t>{10, 10, 20, 12}));
    EXPECT_EQ(surface->at(10, 10), DrawingSurface::kBackground);
    EXPECT_EQ(surface->at(11, 11), DrawingSurface::kBackground);
    EXPECT_EQ(surface->at(12, 10), 0xFF00FFu);
    EXPECT_EQ(surface->at(10, 12), 0xFF00FFu);
    EXPECT_EQ(surface->at(29, 21), DrawingSurface::kBackground);
    // A 2 by 2 square is missing at each of the four corners, so 240 - 16 = 224 pixels are filled.
    // The bounds above are still the full box, because the edges between the corners are drawn.
    EXPECT_EQ(surface->countOf(0xFF00FF), 20 * 12 - 4 * 4);
}

TEST_F(SpriteWidgetsTest, TheScrollArrowPicksItsFrameByDirectionAndHighlight) {
    pushClip(10, 20, 50, 46, 10, 20);
    // Directions are the bits 1, 2, 4 and 8 and give frames 0 to 3, with 4 added for the
    // highlight: direction 4 highlighted is 2 + 4 = 6. The last argument selects the sprite. The
    // centre is 10 + 25 = 35 and 20 + 23 = 43.
    drawScrollArrow(1, false, 0);
    drawScrollArrow(2, false, 0);
    drawScrollArrow(4, true, 1);
    drawScrollArrow(8, true, 0);
    popClip();
    // Without a sprite record the frame is placed at the box centre.
    EXPECT_EQ(sprites.calls,
              (std::vector<std::string>{
                  widget_test::spriteCall(0, 35, 43, 0), widget_test::spriteCall(0, 35, 43, 1),
                  widget_test::spriteCall(1, 35, 43, 6), widget_test::spriteCall(0, 35, 43, 7)}));
}

// Records the tiled panels the message box asks for: the box they fill on the screen.
std::vector<std::vector<int32_t>>* panels = nullptr;

// Stands in for the panel painter, which is told a size but no position, so the position is read
// from the frame's translation. Being a plain function it cannot capture anything and writes
// through panels, which must point to a live vector before a message is painted.
void recordPanel(bool filled, int32_t w, int32_t h) {
    const Ref<Graphics> g = frameGraphics();
    panels->push_back({filled ? 1 : 0, g->getTranslateX(), g->getTranslateY(), w, h});
}

TEST_F(SmallWidgetsTest, TheMessagePanelGrowsByARowPerLineAndStandsOnThreeQuarters) {
    constexpr uint32_t kText = 0x0A0B0C;
    setSystemFont(MessageBoxLayout::PANEL_FONT, kText);
    std::vector<std::vector<int32_t>> recorded;
    panels = &recorded;
    widgetPainters().paintTiledPanel = &recordPanel;
    const int32_t panelWidth = layoutMetrics.messageBoxWidth;
    ASSERT_EQ(panelWidth, 152);
    paintMessageBox(String::fromUtf16(u"Hi"), 0);
    StringRef longText = String::fromUtf16(u"A message long enough to need a second row of its panel");
    // A row of text may be 152 * 7 / 8 = 133 pixels wide. The whole number of such widths in the
    // text is the number of rows added to the first.
    const int32_t lines = stringWidth(0, longText) / (152 * 7 / 8);
    ASSERT_GE(lines, 1);
    paintMessageBox(longText, 0);
    resetWidgetPainters();
    panels = nullptr;
    // The panel is centred on three quarters of the screen height, 240 - 22 = 218, unless that
    // would push it past the bottom, where 320 - 44 = 276 is the limit.
    const int32_t shortY = std::min(320 - 44, 320 * 6 / 8 - 22);
    const int32_t tallHeight = 44 * lines + 44;
    const int32_t tallY = std::min(320 - tallHeight, 320 * 6 / 8 - tallHeight / 2);
    EXPECT_EQ(recorded,
              (std::vector<std::vector<int32_t>>{{1, 44, shortY, 152, 44}, {1, 44, tallY, 152, tallHeight}}));
    const std::vector<int32_t> text = surface->boundsOf(kText);
    ASSERT_GT(text[2], 0);
    // The surface was not cleared between the two messages, so the bounds cover both texts. The
    // taller panel starts higher up, which makes its top the limit for both.
    EXPECT_GE(text[1], tallY);
}

TEST_F(SmallWidgetsTest, KindsOneAndTwoWriteOverTheWholeBoxWithoutAPanel) {
    constexpr uint32_t kText = 0x0D0E0F;
    setSystemFont(MessageBoxLayout::FULL_BOX_FONT, kText);
    std::vector<std::vector<int32_t>> recorded;
    panels = &recorded;
    widgetPainters().paintTiledPanel = &recordPanel;
    pushClip(20, 30, 200, 100, 20, 30);
    paintMessageBox(String::fromUtf16(u"Hello"), 1);
    popClip();
    // The painter hook is shared state and recorded is a local, so both the hook and the pointer
    // are dropped before the checks.
    resetWidgetPainters();
    panels = nullptr;
    EXPECT_TRUE(recorded.empty());
    const std::vector<int32_t> text = surface->boundsOf(kText);
    ASSERT_GT(text[2], 0);
    EXPECT_GE(text[0], 20);
    EXPECT_LE(text[0] + text[2], 220);
    EXPECT_GE(text[1], 30);
    EXPECT_LE(text[1] + text[3], 130);
}

TEST_F(SmallWidgetsTest, TheCompositeFontsDrawTheirShadowDownAndLeft) {
    constexpr uint32_t kMain = 0x101010, kShadow = 0x202020;
    StringRef text = String::fromUtf16(u"Score");
    setSystemFont(3, kMain);
    setSystemFont(5, kShadow);
    // This call draws the text with font 3 and its shadow with font 5. The second call further
    // down uses 10 and 12, where the shadow drops by 4 pixels instead of 2 but still goes 2 to the
    // left.
    drawShadowedFont4(surface->graphics(), text, 0, 5, 50, 50, 20);
    std::vector<int32_t> main = surface->boundsOf(kMain);
    std::vector<int32_t> shadow = surface->boundsOf(kShadow);
    ASSERT_GT(main[2], 0);
    // The main text covers the shadow where they overlap, so compare the left and bottom edges.
    EXPECT_EQ(shadow[0], main[0] - 2);
    EXPECT_EQ(shadow[1] + shadow[3], main[1] + main[3] + 2);
    surface->clear();
    setSystemFont(10, kMain);
    setSystemFont(12, kShadow);
    drawShadowedFont11(surface->graphics(), text, 0, 5, 50, 50, 20);
    main = surface->boundsOf(kMain);
    shadow = surface->boundsOf(kShadow);
    EXPECT_EQ(shadow[0], main[0] - 2);
    EXPECT_EQ(shadow[1] + shadow[3], main[1] + main[3] + 4);
}

TEST_F(SmallWidgetsTest, TheLanguageChoiceDrawsOnAFullRepaintOrWhenTheSelectionChanged) {
    // Differs from the current selection, so the first paint has to draw. That paint stores the
    // selection, which is why the second one leaves the cleared surface alone.
    s().lastPaintedListSelection = -1;
    paintLanguageChoiceScreen();
    EXPECT_EQ(surface->at(5, 5), 0xFFFFFFu);
    surface->clear();
    paintLanguageChoiceScreen();  // the same selection, no full repaint
    EXPECT_EQ(surface->at(5, 5), DrawingSurface::kBackground);
    s().fullRepaintThisPaint = 1;
    paintLanguageChoiceScreen();
    s().fullRepaintThisPaint = 0;
    EXPECT_EQ(surface->at(5, 5), 0xFFFFFFu);
}

TEST_F(SmallWidgetsTest, NullTextsDrawNoTextAndNothingBreaks) {
    paintMessageBox(nullptr, 0);
    paintMessageBox(nullptr, 1);
    paintListRow(packBox(10, 10, 100, 46), 0, 0, nullptr);
    paintStartupProgress(nullptr, 0);
    // The row was given no text but still painted its button, here in the pressed colour.
    EXPECT_EQ(surface->at(60, 30), ButtonColours::BODY_PRESSED);
}

}  // namespace
