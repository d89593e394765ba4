// The framed soft-key bar and the template soft keys: which command each side shows and posts,
// where the labels stand, the pause rule and the grown touch area.
#include <string>
#include <vector>

#include "cpp/defaultpkg/AppNorvikVesk/flow/Buttons.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/PackedBoxes.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/ScreenCommands.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/ScreenFlow.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/SoftKeyBar.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/TemplateSoftKeys.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/WidgetPainters.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/FontTable.h"
#include "tests/game/widgets/WidgetFixture.h"

namespace {

using widget_test::WidgetTest;

// Paints the framed soft-key bar and the template soft keys from a set of command slots, and
// checks their boxes, their colours and the command a tap posts. A test fills slots, queues a
// touch and paints; the paint that sees the release returns whether a key was clicked and leaves
// the command in postedCommand. The expected boxes come from the same buttonBox and labelBox calls
// for the label of the command in the slot, so label, touch point and pixel check stay in step.
constexpr int32_t kYes = 46;  // labelled with the built-in word "Yes"
constexpr int32_t kNo = 47;   // "No"
// Every state of a label has its own text colour, so counting a colour tells which font was used.
// The plain and the bold bar fonts share these two, so a count cannot tell those apart.
constexpr uint32_t kPlain = 0x203040;
constexpr uint32_t kPlainHighlighted = 0x304050;
constexpr uint32_t kTemplate = 0x405060;
constexpr uint32_t kTemplatePressed = 0x506070;
constexpr uint32_t kScene = 0x607080;

class SoftKeysTest : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        setSystemFont(SoftKeyBar::PLAIN_FONT, kPlain);
        setSystemFont(SoftKeyBar::PLAIN_HIGHLIGHTED_FONT, kPlainHighlighted);
        setSystemFont(SoftKeyBar::BOLD_FONT, kPlain);
        setSystemFont(SoftKeyBar::BOLD_HIGHLIGHTED_FONT, kPlainHighlighted);
        setSystemFont(TemplateSoftKeys::LABEL_FONT, kTemplate);
        setSystemFont(TemplateSoftKeys::PRESSED_FONT, kTemplatePressed);
        setSystemFont(TemplateSoftKeys::SCENE_FONT, kScene);
        // All slots start empty, so a key shows up only if the test filled a slot for it.
        for (int32_t slot = 0; slot < ScreenFlow::COMMAND_SLOT_COUNT; ++slot)
            setSlot(slot, ScreenFlow::EMPTY_COMMAND_SLOT);
    }
    void setSlot(int32_t slot, int32_t command) { (*s().commandSlots)[slot] = command; }

    // Paints one frame of the bar and returns whether a key was clicked. The posted command is
    // cleared first, so a value other than -1 afterwards belongs to this paint.
    bool paintBar() {
        surface->clear();
        beginPaint();
        s().postedCommand = -1;
        const bool clicked = SoftKeyBar::paint(nullptr, nullptr);
        endPaint();
        return clicked;
    }
    // The same for the template keys. The kind chooses the look: the tests use 0 for a plain
    // screen, 1 for a scene and 6 for the framed bar.
    bool paintTemplate(int32_t kind) {
        surface->clear();
        beginPaint();
        s().postedCommand = -1;
        const bool clicked = paintTemplateSoftKeys(kind);
        endPaint();
        return clicked;
    }
    static bool inside(const std::vector<int32_t>& bounds, LayoutBox box) {
        return bounds[2] > 0 && bounds[0] >= boxX(box) && bounds[1] >= boxY(box) &&
               bounds[0] + bounds[2] <= boxX(box) + boxWidth(box) &&
               bounds[1] + bounds[3] <= boxY(box) + boxHeight(box);
    }
    static int32_t centreX(LayoutBox b) { return boxX(b) + boxWidth(b) / 2; }
    static int32_t centreY(LayoutBox b) { return boxY(b) + boxHeight(b) / 2; }
    static StringRef word(const char16_t* text) { return String::fromUtf16(text); }
};

TEST_F(SoftKeysTest, TheBarShowsTheSlotsLabelsInButtonsAtTheBottomCorners) {
    setSlot(ScreenFlow::LEFT_SOFT_KEY_SLOT, kYes);
    setSlot(ScreenFlow::RIGHT_SOFT_KEY_SLOT, kNo);
    paintBar();
    const LayoutBox left = SoftKeyBar::buttonBox(true, word(u"Yes"), false, false);
    const LayoutBox right = SoftKeyBar::buttonBox(false, word(u"No"), false, false);
    EXPECT_EQ(boxX(left), 8);
    // 320 - 52 = 268, and with a height of 46 the button ends at 314, 6 pixels above the bottom of
    // the screen.
    EXPECT_EQ(boxY(left), kHeight - 52);
    EXPECT_EQ(boxHeight(left), 46);
    EXPECT_EQ(boxWidth(left), stringWidth(SoftKeyBar::PLAIN_FONT, word(u"Yes")) + 34);
    EXPECT_EQ(boxX(right) + boxWidth(right), kWidth - 8);
    // Row 40 is still body, which ends at row 46 - 5 = 41, and is low enough to miss the label.
    EXPECT_EQ(surface->at(centreX(left), boxY(left) + 40), ButtonColours::BODY);
    EXPECT_EQ(surface->at(centreX(right), boxY(right) + 40), ButtonColours::BODY);
    // Each label lies inside its button: the left one left of the screen's middle.
    const std::vector<int32_t> labels = surface->boundsOf(kPlain);
    ASSERT_GT(labels[2], 0);
    EXPECT_GE(labels[0], boxX(left));
    EXPECT_LE(labels[0] + labels[2], boxX(right) + boxWidth(right));
    EXPECT_GE(labels[1], boxY(left));
}

TEST_F(SoftKeysTest, AnEmptyLeftSideDrawsNoButtonAndCannotBeTouched) {
    setSlot(ScreenFlow::RIGHT_SOFT_KEY_SLOT, kNo);
    // This point would lie in the left button if there were one, as that starts at x 8 and covers
    // y 268 to 314. The fire slot is empty as well, so the left side has nothing to fall back to.
    press(20, kHeight - 30);
    paintBar();
    EXPECT_NE(surface->at(20, kHeight - 30), ButtonColours::BODY);
    EXPECT_NE(surface->at(20, kHeight - 30), ButtonColours::BODY_PRESSED);
    release(20, kHeight - 30);
    EXPECT_FALSE(paintBar());
    EXPECT_EQ(s().postedCommand, -1);
}

TEST_F(SoftKeysTest, TheLeftKeyFallsBackToTheFireSlot) {
    // The left soft key's own slot stays empty, so the label, the touch area and the posted
    // command all have to come from the fire slot.
    setSlot(ScreenFlow::FIRE_SLOT, kYes);
    const LayoutBox left = SoftKeyBar::buttonBox(true, word(u"Yes"), false, false);
    press(centreX(left), centreY(left));
    paintBar();
    EXPECT_EQ(surface->at(centreX(left), boxY(left) + 40), ButtonColours::BODY_PRESSED);
    EXPECT_GT(surface->countOf(kPlainHighlighted), 0);
    release(centreX(left), centreY(left));
    EXPECT_TRUE(paintBar());
    EXPECT_EQ(s().postedCommand, kYes);
}

TEST_F(SoftKeysTest, AClickWhilePausedPostsNothingButIsReported) {
    setSlot(ScreenFlow::LEFT_SOFT_KEY_SLOT, kYes);
    const LayoutBox left = SoftKeyBar::buttonBox(true, word(u"Yes"), false, false);
    s().GameState = GameStates::PAUSED;
    press(centreX(left), centreY(left));
    paintBar();
    release(centreX(left), centreY(left));
    // The return value and the posted command are separate results. While paused the caller still
    // learns of the click, but the command stays -1.
    EXPECT_TRUE(paintBar());
    EXPECT_EQ(s().postedCommand, -1);
}

TEST_F(SoftKeysTest, AButtonFittedToATallFontGrowsUpwards) {
    const LayoutBox fitted = SoftKeyBar::buttonBox(true, word(u"Continue"), true, true);
    const int32_t expected = std::max(46, lineHeight(SoftKeyBar::BOLD_FONT) + 16);
    EXPECT_EQ(boxHeight(fitted), expected);
    // The bottom edge stays 6 pixels above the screen's end whatever the height, so extra height
    // moves the top up. A height of 60 would start at 254 instead of 268.
    EXPECT_EQ(boxY(fitted) + boxHeight(fitted), kHeight - 6);
}

TEST_F(SoftKeysTest, TemplateLabelsStandInTheirBoxesAtTheCorners) {
    setSlot(ScreenFlow::LEFT_SOFT_KEY_SLOT, kYes);
    setSlot(ScreenFlow::RIGHT_SOFT_KEY_SLOT, kNo);
    paintTemplate(0);
    const LayoutBox left = TemplateSoftKeys::labelBox(true, word(u"Yes"), 0);
    const LayoutBox right = TemplateSoftKeys::labelBox(false, word(u"No"), 0);
    // Unlike the framed buttons, which keep 8 pixels from the sides, these boxes touch both edges
    // of the screen.
    EXPECT_EQ(boxX(left), 0);
    EXPECT_EQ(boxX(right) + boxWidth(right), kWidth);
    EXPECT_EQ(boxY(left), kHeight - 52);
    const std::vector<int32_t> labels = surface->boundsOf(kTemplate);
    ASSERT_GT(labels[2], 0);
    EXPECT_GE(labels[0], boxX(left));
    EXPECT_LE(labels[0] + labels[2], kWidth);
    EXPECT_GE(labels[1], boxY(left));
}

TEST_F(SoftKeysTest, ATemplateKeyReactsUpTo24PixelsOutsideItsLabel) {
    setSlot(ScreenFlow::LEFT_SOFT_KEY_SLOT, kYes);
    const LayoutBox left = TemplateSoftKeys::labelBox(true, word(u"Yes"), 0);
    const int32_t x = centreX(left);
    // The label box starts at 268, so the grown area starts at 244. Edges count as inside, so 244
    // still hits, and the second tap at 243 is the first row that misses.
    const int32_t y = boxY(left) - 24;  // the top edge of the grown box
    press(x, y);
    paintTemplate(0);
    EXPECT_GT(surface->countOf(kTemplatePressed), 0);
    release(x, y);
    EXPECT_TRUE(paintTemplate(0));
    EXPECT_EQ(s().postedCommand, kYes);
    // One more paint lets the release pass before the next tap begins.
    paintTemplate(0);
    press(x, y - 1);
    paintTemplate(0);
    release(x, y - 1);
    EXPECT_FALSE(paintTemplate(0));
}

TEST_F(SoftKeysTest, OnASceneScreenTheLabelHasNoPlateAndSinksWhilePressed) {
    setSlot(ScreenFlow::LEFT_SOFT_KEY_SLOT, kYes);
    std::vector<int32_t> frames;
    // A plain green fill takes the place of the plate painter, so any green pixel on the surface
    // shows that a plate was asked for.
    widgetPainters().paintListFrame = [](int32_t, int32_t) { fillClip(0x00FF00); };
    paintTemplate(1);
    EXPECT_EQ(surface->countOf(0x00FF00), 0);  // no plate on a scene
    const std::vector<int32_t> still = surface->boundsOf(kScene);
    const LayoutBox left = TemplateSoftKeys::labelBox(true, word(u"Yes"), 1);
    press(centreX(left), centreY(left));
    paintTemplate(1);
    const std::vector<int32_t> pressed = surface->boundsOf(kScene);
    ASSERT_GT(still[2], 0);
    // A pressed label moves 6 pixels down and not sideways. It keeps the same font colour on a
    // scene, so the two bounds can be compared directly.
    EXPECT_EQ(pressed[1], still[1] + 6);
    EXPECT_EQ(pressed[0], still[0]);
    paintTemplate(0);  // a plain screen: the plate is drawn behind the label
    EXPECT_GT(surface->countOf(0x00FF00), 0);
    resetWidgetPainters();
}

TEST_F(SoftKeysTest, KindSixShowsTheFramedBar) {
    setSlot(ScreenFlow::LEFT_SOFT_KEY_SLOT, kYes);
    // Kind 6 hands over to the framed bar: the button body is found where SoftKeyBar puts it, and
    // no pixel has the template font's colour.
    paintTemplate(6);
    const LayoutBox left = SoftKeyBar::buttonBox(true, word(u"Yes"), false, false);
    EXPECT_EQ(surface->at(centreX(left), boxY(left) + 40), ButtonColours::BODY);
    EXPECT_EQ(surface->countOf(kTemplate), 0);
}

}  // namespace
