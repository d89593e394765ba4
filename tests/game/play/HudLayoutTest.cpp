// The head-up display's boxes for the screen size, the board placed in the play area under them,
// and the layout held back until the game data is set up.
#include "cpp/defaultpkg/AppNorvikVesk/play/HudLayout.h"

#include <gtest/gtest.h>

#include "cpp/defaultpkg/AppNorvikVesk/play/BoardLayout.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/HudFonts.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/HudValues.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/PlayRuleHooks.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/PlayScreenHooks.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/PuzzleState.h"
#include "tests/game/play/PackFixture.h"

namespace {

// Gives a box as x, y, width and height, so one comparison covers all four and a failure prints
// the numbers.
std::vector<int32_t> partsOf(const LayoutBox& box) {
    return {boxX(box), boxY(box), boxWidth(box), boxHeight(box)};
}

// Each test starts with the layout still blocked, so a test that needs the boxes calls
// unblockHudLayout first.
class HudLayoutTest : public play_test::PackFixture {
protected:
    void SetUp() override {
        PackFixture::SetUp();
        HudValues::initStatics();
        initHudLayout();
        installPlayScreenHooks();
        board().width = 6;
        board().rows = 6;
    }
    void TearDown() override {
        playRuleHooks() = defaultPlayRuleHooks();
        releaseHudLayout();
        HudValues::releaseStatics();
        // The layout metrics are global: without this the 240 x 320 screen that ends
        // BoxesFollowTheScreenSize would carry over into later tests.
        computeLayout(480, 800);
        PackFixture::TearDown();
    }
};

TEST_F(HudLayoutTest, NothingIsLaidOutUntilTheGameDataIsSetUp) {
    computeLayout(480, 800);
    layoutHud(0);
    EXPECT_EQ(hudLayout().goalPanelBox, LayoutBox{});
    unblockHudLayout();
    layoutHud(0);
    EXPECT_NE(hudLayout().goalPanelBox, LayoutBox{});
}

TEST_F(HudLayoutTest, BoxesFollowTheScreenSize) {
    unblockHudLayout();
    const int32_t timerWidth = stringWidth(HudFont::TIMER, String::fromUtf8("88:88"));
    const int32_t timerHeight = lineHeight(HudFont::TIMER) + 4;
    ASSERT_GT(timerWidth, 0);
    struct Case {
        int32_t width, height;
        int32_t messageWidth;
    };
    // The message bar is 22/16 of the width base (the width less 144 upright, less 180 lying), at
    // most the screen width.
    for (const Case& c : {Case{480, 800, 462}, Case{800, 480, 800}, Case{240, 320, 132}}) {
        SCOPED_TRACE(c.width);
        computeLayout(c.width, c.height);
        layoutHud(0);
        const HudLayoutState& hud = hudLayout();
        // The timer is centred between margins of 12 px: on a 480 px screen its middle is at 228 +
        // 12 = 240.
        EXPECT_EQ(partsOf(hud.timerBox), (std::vector<int32_t>{((c.width - 24) >> 1) - (timerWidth >> 1) + 12,
                                                               12, timerWidth, timerHeight}));
        EXPECT_EQ(partsOf(hud.goalPanelBox), (std::vector<int32_t>{12, 12 + timerHeight, c.width - 24, 42}));
        const int32_t top = 12 + timerHeight + 42;
        EXPECT_EQ(partsOf(hud.playArea), (std::vector<int32_t>{0, top, c.width, c.height - 52 - top}));
        EXPECT_EQ(hud.counterWidth, stringWidth(HudFont::TEXT, String::fromUtf8("88")) + 4);
        // The board stands in the play area, the message bar above it.
        const int32_t playHeight = c.height - 52 - top;
        EXPECT_EQ(boardLayout().boardLeft, (c.width >> 1) - 228);
        // The first offset applies from a play height of 376 up, where both give 94; below that
        // the second keeps the last 282 px of the play area for the board. On the 320 px high
        // screen the offset is negative, so the board starts above the play area's top.
        EXPECT_EQ(boardLayout().boardTop,
                  top + std::min(((5 * playHeight) >> 3) - 141, top + playHeight - 282));
        // 336 x 22/16 is 462 and 96 x 22/16 is 132, while 620 x 22/16 would be 852 and is cut to
        // the 800 px of the screen.
        EXPECT_EQ(boxWidth(hud.messageBox), c.messageWidth);
        EXPECT_EQ(boxHeight(hud.messageBox), 264);
        EXPECT_EQ(boxX(hud.messageBox), (c.width >> 1) - (c.messageWidth >> 1));
        EXPECT_EQ(boxY(hud.messageBox), std::max(top + 2, boardLayout().boardTop - 88));
    }
}

TEST_F(HudLayoutTest, ALevelStartZeroesTheShownNumbers) {
    unblockHudLayout();
    // Gives the layout a number to keep or clear: an argument of 0 leaves it, 1 sets it back to
    // zero.
    easeHudValue(HudValues::GOAL_REMAINING, 9);
    layoutHud(0);
    EXPECT_NE(hudValue(HudValues::GOAL_REMAINING), 0);
    layoutHud(1);
    EXPECT_EQ(hudValue(HudValues::GOAL_REMAINING), 0);
}

}  // namespace
