// The text panel: its frame by kind, the page arrows that show where text lies before or after the
// page and turn it on a tap near them, paging by the left and right keys, and the text screens that
// draw a short text centred.
#include <string>
#include <vector>

#include "GameNames.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/KeyState.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/ListScreen.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/PackedBoxes.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/PanelFrames.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/ScreenKinds.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/ScrollArrows.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/TextPanel.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/FontTable.h"
#include "tests/game/screens/ScreenFixture.h"

namespace {

using screen_test::ScreenTest;

const LayoutBox kFrame = packBox(100, 280, 280, 200);
const LayoutBox kUpArrow = packBox(228, 290, 26, 18);
const LayoutBox kDownArrow = packBox(228, 456, 26, 18);
constexpr int32_t kLeftKey = 2;
constexpr int32_t kRightKey = 5;

class TextPanelTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        recordSprites();
        // Slot 0 shows two lines of the body font at a time.
        screen = makeRef<TextScreen>(false);
        placeTextScreen(screen, 0, packPair(200, 2 * lineHeight(13)), packPair(140, 300), 13, 0);
    }
    // Six one-line paragraphs: three pages of two lines.
    void showSixLines() { screen->setText(String::fromUtf16(u"one|two|three|four|five|six")); }
    // The arrows drawn in one paint of the panel, as direction names.
    std::vector<std::string> arrowsOfOnePaint(bool horizontal = false) {
        sprites->calls.clear();
        beginPaint();
        TextPanel::paint(ScreenKind::MENU, screen, kFrame, kUpArrow, kDownArrow, 0, horizontal);
        endPaint();
        std::vector<std::string> arrows;
        for (const std::string& call : spriteCalls()) {
            for (const auto& [frame, name] : std::vector<std::pair<int, std::string>>{
                     {0, "up"}, {1, "right"}, {2, "down"}, {3, "left"}}) {
                const int sprite = horizontal ? SCROLL_ARROW_SPRITE : SET_SCROLL_ARROW_SPRITE;
                if (call.rfind("sprite " + std::to_string(sprite) + " ", 0) == 0 && call.size() > 7 &&
                    call.substr(call.size() - 7) == " time " + std::to_string(frame))
                    arrows.push_back(name);
            }
        }
        return arrows;
    }
    static void holdKey(int32_t keyCode) {
        (*s().keyDownMap)[(keyCode >> 3) & 63] |= static_cast<int8_t>(1 << (keyCode & 7));
    }
    static int32_t firstLine() { return TextScreen::statics().firstVisibleLine; }

    TextScreenRef screen;
};

TEST_F(TextPanelTest, ArrowsShowWhereTextLiesBeyondThePage) {
    screen->setText(String::fromUtf16(u"one|two"));
    EXPECT_TRUE(arrowsOfOnePaint().empty());  // a text that fits shows no arrow
    showSixLines();
    EXPECT_EQ(arrowsOfOnePaint(), (std::vector<std::string>{"down"}));
    screen->nextPage();
    EXPECT_EQ(arrowsOfOnePaint(), (std::vector<std::string>{"down", "up"}));
    screen->nextPage();
    EXPECT_EQ(arrowsOfOnePaint(), (std::vector<std::string>{"up"}));
    EXPECT_EQ(arrowsOfOnePaint(true), (std::vector<std::string>{"left"}));
}

// The down arrow's area lies 4 pixels below its box; a tap up to 24 pixels beside it turns the page,
// once, when the stylus is lifted.
TEST_F(TextPanelTest, ATapNearAnArrowTurnsThePageOnRelease) {
    showSixLines();
    press(boxX(kDownArrow) - 20, boxY(kDownArrow) + 4 + 9);
    arrowsOfOnePaint();
    EXPECT_EQ(firstLine(), 0);
    release();
    arrowsOfOnePaint();
    EXPECT_EQ(firstLine(), 2);
    arrowsOfOnePaint();
    EXPECT_EQ(firstLine(), 2);
    // Beyond the margin nothing turns.
    press(boxX(kDownArrow) - 30, boxY(kDownArrow) + 4 + 9);
    arrowsOfOnePaint();
    release();
    arrowsOfOnePaint();
    EXPECT_EQ(firstLine(), 2);
}

TEST_F(TextPanelTest, LeftAndRightKeysTurnPagesAndAreLetGoOfAtTheEnds) {
    showSixLines();
    holdKey(kLeftKey);
    EXPECT_EQ(TextPanel::scrollByKeys(screen), -1);
    EXPECT_EQ(firstLine(), 0);
    EXPECT_EQ(KeyState::directionBits(0), 0);  // consumed although nothing turned
    holdKey(kRightKey);
    EXPECT_EQ(TextPanel::scrollByKeys(screen), 1);
    EXPECT_EQ(firstLine(), 2);
    holdKey(kRightKey);
    TextPanel::scrollByKeys(screen);
    EXPECT_EQ(firstLine(), 4);
    holdKey(kRightKey);
    EXPECT_EQ(TextPanel::scrollByKeys(screen), 1);
    EXPECT_EQ(firstLine(), 4);
    EXPECT_EQ(KeyState::directionBits(0), 0);
    holdKey(kLeftKey);
    holdKey(kRightKey);
    EXPECT_EQ(TextPanel::scrollByKeys(screen), 0);
    EXPECT_EQ(TextPanel::scrollByKeys(nullptr), 0);
}

TEST_F(TextPanelTest, TheFrameFollowsTheKind) {
    beginPaint();
    TextPanel::paintFrame(ScreenKind::FRAMED_SOFT_KEYS, packBox(100, 100, 50, 30), 0);
    // A black cut-corner box, and a light grey one two pixels in.
    EXPECT_EQ(surface->at(100, 100), DrawingSurface::kBackground);
    EXPECT_EQ(surface->at(100, 115), static_cast<uint32_t>(TextPanel::CUT_CORNER_OUTER));
    EXPECT_EQ(surface->at(102, 102), static_cast<uint32_t>(TextPanel::CUT_CORNER_OUTER));
    EXPECT_EQ(surface->at(125, 115), static_cast<uint32_t>(TextPanel::CUT_CORNER_INNER));
    EXPECT_EQ(surface->boundsOf(TextPanel::CUT_CORNER_INNER), (std::vector<int32_t>{102, 102, 46, 26}));
    // Moved right by dx; the panel frame for the menu kinds; no frame for an empty box.
    TextPanel::paintFrame(ScreenKind::MENU, packBox(200, 200, 100, 100), 10);
    EXPECT_EQ(surface->boundsOf(PanelFrames::PANEL_FILL), (std::vector<int32_t>{216, 206, 88, 88}));
    surface->clear();
    TextPanel::paint(ScreenKind::MENU, nullptr, LayoutBox{}, kUpArrow, kDownArrow, 0, false);
    EXPECT_EQ(surface->countOf(PanelFrames::PANEL_FILL), 0);
    endPaint();
}

TEST_F(TextPanelTest, ArrowAreasAreMovedOffTheFrameEdge) {
    struct Case {
        LayoutBox area;
        int32_t dy, extra;
        LayoutBox expected;
    };
    const Case cases[] = {
        {packBox(228, 299, 26, 18), -4, 0, packBox(228, 303, 26, 14)},  // an up arrow: 4 off its top
        {packBox(228, 487, 26, 18), 0, 4, packBox(228, 491, 26, 18)},   // a down arrow: 4 lower
        {packBox(10, 2, 26, 2), -4, 0, packBox(10, 6, 26, 0)},          // height clamped at 0
        {packBox(10, 0, 26, 18), 4, 0, packBox(10, 0, 26, 22)},         // position clamped at 0
    };
    for (const Case& c : cases)
        EXPECT_EQ(offsetPanelArea(c.area, c.dy, c.extra), c.expected);
}

// A list screen gives its text panel the text of a new selection once, and remembers the selection.
TEST_F(TextPanelTest, ANewSelectionGivesThePanelItsTextOnce) {
    showSixLines();
    screen->nextPage();
    s().currentScreen = ScreenId::HelpMenu;
    flowState().helpListSelection = 2;
    forgetListSelection();
    refreshTextOnSelection(screen, String::fromUtf16(u"Stones"));
    EXPECT_EQ(std::u16string(TextScreen::currentText()->view()), u"Stones");
    EXPECT_EQ(firstLine(), 0);
    EXPECT_EQ(rememberedListSelection(), 2);
    refreshTextOnSelection(screen, String::fromUtf16(u"Gates"));  // the same selection: kept
    EXPECT_EQ(std::u16string(TextScreen::currentText()->view()), u"Stones");
    refreshTextOnSelection(nullptr, String::fromUtf16(u"Gates"));
    EXPECT_EQ(std::u16string(TextScreen::currentText()->view()), u"Stones");
}

// Text screens 2, 3 and 4 centre a text that fits them; the others always draw it from the top left.
TEST_F(TextPanelTest, ShortTextsOfTheCentringTextScreensStandInTheMiddle) {
    play_test::RecordingScreen recording(480, 800);
    TextScreenRef centring = makeRef<TextScreen>(true);
    placeTextScreen(centring, 2, packPair(200, 100), packPair(140, 300), 13, 0);
    placeTextScreen(screen, 0, packPair(200, 100), packPair(140, 300), 13, 0);
    for (const TextScreenRef& shown : {centring, screen}) {
        shown->setText(String::fromUtf16(u"Hi"));
        beginFrame(recording.graphics());
        TextPanel::paint(ScreenKind::MENU, shown, LayoutBox{}, kUpArrow, kDownArrow, 0, false);
        endFrame();
    }
    // Each text is drawn in its text screen's box, x from the box's left side.
    const std::vector<play_test::DrawCall> texts = recording.recorder().callsOf("text");
    ASSERT_EQ(texts.size(), 2u);
    const int32_t centred = 100 - stringWidth(13, String::fromUtf16(u"Hi")) / 2;
    EXPECT_NEAR(texts[0].values[0], centred, 1);
    EXPECT_EQ(texts[1].values[0], 0);
    EXPECT_EQ(textScreenIndex(centring), 2);
    EXPECT_EQ(textScreenIndex(makeRef<TextScreen>(false)), -1);
}

}  // namespace
