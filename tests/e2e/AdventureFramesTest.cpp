// The adventure as a player sees it, played headless by the real program over our content: a new
// adventure entered at the first location from the location list, its key gem view sliding in and
// opening a cell of the 3 x 3 board, the room with its backdrop, floor, hero and the offers over it
// (the small board, two different goals and gems), and the hero walking off to the right; then a
// room walked to the left by a tap, its puzzle failed, and the next key gem view with the room's
// cell blocked; at 480 x 800 and 800 x 480. Each frame is compared with a checked-in hash of its decoded
// pixels (tests/fixtures/e2e/adventure-frames.txt; the README beside it says what each one shows).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/e2e/AdventureWay.h"
#include "tests/e2e/CheatKeypad.h"
#include "tests/e2e/FrameScenario.h"

namespace {

using namespace e2e::adventure;

constexpr int32_t kAdventureLevelEnded = 31;
constexpr int32_t kSaveAdventureProgress = 32;

class AdventureFramesTest : public e2e::FrameScenario<e2e::ScreenSize> {
protected:
    AdventureFramesTest() : FrameScenario("e2e-adventure", "tests/fixtures/e2e/adventure-frames.txt") {}

    // A picture of the screen `ms` after the last step.
    void shootAfter(int32_t ms, int32_t screen, const std::string& shot) {
        ASSERT_TRUE(player->settle(ms));
        shoot(screen, shot);
    }
};

TEST_P(AdventureFramesTest, ANewAdventureOpensACellAndTheRoomOffersTwoWays) {
    ASSERT_TRUE(toLocationList(*player));
    ASSERT_TRUE(player->pickRow(kLocationSelection, kFirstLocationRow));
    // The view slides in from the right (stage 0 lasts 500 ms) ...
    shootAfter(0, kKeyGemView, "key-gem-view-sliding-in");
    // ... finds no slot to settle, and passes the open slot over the empty cells (stage 4, from
    // 900 ms to 2100 ms) ...
    shootAfter(900, kKeyGemView, "key-gem-view-choosing");
    // ... until one cell is open (stage 5, up to 2900 ms; then the view slides out).
    shootAfter(700, kKeyGemView, "key-gem-view-cell-open");
    // The room, its offers over it.
    shootAfter(3000, kAdventureRoom, "room-with-offers");
    // The hero walks right, a step of 74 px every 6 frames.
    ASSERT_TRUE(player->key(kAdventureRoom, "right", kRightCode));
    shootAfter(450, kAdventureRoom, "room-hero-walking");
    expectShotsMatch();
    // The view ran its stages to the end and led to the room, which the hero left.
    const std::vector<int32_t> screens = player->run().screens();
    const auto view = std::find(screens.begin(), screens.end(), kKeyGemView);
    ASSERT_NE(view, screens.end());
    EXPECT_EQ(*(view + 1), kAdventureRoom);
    EXPECT_NE(std::find(view + 1, screens.end(), kEnterAdventurePuzzle), screens.end());
}

TEST_P(AdventureFramesTest, ARoomWalkedLeftByATapAndFailedBlocksItsCell) {
    const e2e::ScreenSize& size = GetParam();
    player->enableCheats();
    ASSERT_TRUE(toLocationList(*player));
    ASSERT_TRUE(player->pickRow(kLocationSelection, kFirstLocationRow));
    ASSERT_LE(0, runUntil(*player, kAdventureRoom, 2500));
    // A tap left of the hero, below the offers and above the floor, as a player taps the way.
    const int32_t tapY = static_cast<int32_t>(size.height) * 9 / 16;
    ASSERT_TRUE(player->event(kAdventureRoom, "tap 60 " + std::to_string(tapY) + " 120"));
    ASSERT_LE(0, runUntil(*player, kGame, 1500));
    shoot(kGame, "puzzle-of-the-left-offer");
    // The puzzle failed with its code, typed on the hidden keypad, and a first move.
    ASSERT_TRUE(player->events(kGame, e2e::cheatCodeThenMoveEvents("4303", static_cast<int32_t>(size.width),
                                                                   static_cast<int32_t>(size.height))));
    const int32_t view = runUntil(*player, kKeyGemView, 3000);
    ASSERT_LE(0, view);
    shootAfter(view + 1500, kKeyGemView, "key-gem-view-cell-blocked");
    expectShotsMatch();
    // The failed puzzle led back to the adventure, through the level's end and the save.
    const std::vector<int32_t> screens = player->run().screens();
    const std::vector<int32_t> failed = {kGame, kAdventureLevelEnded, kSaveAdventureProgress,
                                         kAdventureRoomEnter, kKeyGemView};
    EXPECT_NE(std::search(screens.begin(), screens.end(), failed.begin(), failed.end()), screens.end());
}

INSTANTIATE_TEST_SUITE_P(BothSizes, AdventureFramesTest,
                         ::testing::Values(e2e::kPortraitSize, e2e::kLandscapeSize),
                         [](const ::testing::TestParamInfo<e2e::ScreenSize>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
