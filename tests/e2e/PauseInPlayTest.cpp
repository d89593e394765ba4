// Pausing a level as a player does, headless over the real game and content: with the soft key that
// Help > Controls names (the right one, where the level draws its Pause label; the left one does
// nothing in a level, so a player who pressed it would find the time running on), and by losing the
// focus, which puts the pause panel with its resume button on the screen at once, while the window
// stays in sight, rather than leaving the last frame frozen there until the focus comes back.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/e2e/FlowDriver.h"
#include "tests/e2e/FrameReference.h"
#include "tests/e2e/MetaGamePlay.h"

namespace {

namespace fs = std::filesystem;
using flowwalk::Driver;
using namespace metagame;

constexpr int32_t kPauseMenu = ScreenId::PauseMenu;
constexpr int32_t kPause = 12;
constexpr int32_t kResume = 16;
constexpr int32_t kRightSoftKeySlot = 1;
constexpr uint32_t kPanelWhite = 0xFFFFFF;

fs::path workDir() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    return fs::path(VESK_BINARY_DIR) / "e2e-pause" / info->name();
}

bool enteredAfter(const flowwalk::DriverRun& run, int32_t screen, size_t from) {
    for (size_t i = from; i < run.trace.size(); ++i)
        if (run.trace[i].entered && run.trace[i].screen == screen) return true;
    return false;
}

// The share of the frame's pixels in the colour, in percent.
int32_t percentIn(const e2e::DecodedFrame& frame, uint32_t colour) {
    const size_t count = e2e::pixelsOfColour(frame, colour);
    return static_cast<int32_t>(count * 100 / (static_cast<size_t>(frame.width) * frame.height));
}

// A level under way offers Pause on the right soft key, as Help > Controls says in every language
// (TextContentTest holds the texts): pressing the left one leaves the level running, the right one
// opens the pause menu with the time stopped.
TEST(PauseInPlayTest, TheSoftKeyTheHelpNamesPausesTheLevel) {
    Driver player(workDir());
    ASSERT_TRUE(player.start());
    ASSERT_TRUE(startMode(player, kClassicRow));
    ASSERT_TRUE(player.key(kGame, "right", kRightCode) && player.settle(1000));
    const flowwalk::TraceEntry* level = player.run().lastOn(kGame);
    ASSERT_NE(level, nullptr);
    ASSERT_EQ(level->slots.size(), 6u);
    EXPECT_EQ(level->slots[kRightSoftKeySlot], kPause) << "Pause is not on the right soft key";

    const size_t before = player.run().trace.size();
    ASSERT_TRUE(player.key(kGame, "soft1", 0) && player.settle(2000));
    EXPECT_EQ(player.screen(), kGame);
    EXPECT_FALSE(enteredAfter(player.run(), kPauseMenu, before)) << "the left soft key paused the level";

    ASSERT_TRUE(player.key(kGame, "soft2", 0) && player.settle(2000));
    ASSERT_EQ(player.screen(), kPauseMenu) << "the right soft key did not pause the level";
    const int32_t left = std::atoi(player.run().lastOn(kPauseMenu)->field("timeLeft").c_str());
    ASSERT_TRUE(player.event(kPauseMenu, "wait") && player.settle(3000));
    ASSERT_TRUE(player.press(kPauseMenu, kResume));
    EXPECT_EQ(player.screen(), kGame);
    EXPECT_EQ(std::atoi(player.run().lastOn(kGame)->field("timeLeft").c_str()), left)
        << "the time ran on in the pause menu";
}

// In a level, the focus lost: a second later and five seconds later the screen shows the pause
// panel (white, its text and the resume button), the same picture as once the focus is back; its
// resume button (the left soft key) brings the level back.
TEST(PauseInPlayTest, LosingTheFocusShowsThePausePanelAtOnce) {
    Driver player(workDir());
    ASSERT_TRUE(player.start());
    ASSERT_TRUE(startMode(player, kClassicRow));
    ASSERT_TRUE(player.key(kGame, "right", kRightCode) && player.settle(1000));
    ASSERT_TRUE(player.events(kGame, {{"shot playing", 500},
                                      {"focus lost", 1000},
                                      {"shot away", 4000},
                                      {"shot still-away", 1000},
                                      {"focus gained", 500},
                                      {"shot back", 500},
                                      {"key press soft1", 1500},
                                      {"shot resumed", 500}}));
    EXPECT_EQ(player.screen(), kGame);
    const e2e::DecodedFrame playing = e2e::readFramePng(player.frame("playing"));
    const e2e::DecodedFrame away = e2e::readFramePng(player.frame("away"));
    const e2e::DecodedFrame stillAway = e2e::readFramePng(player.frame("still-away"));
    const e2e::DecodedFrame back = e2e::readFramePng(player.frame("back"));
    const e2e::DecodedFrame resumed = e2e::readFramePng(player.frame("resumed"));
    ASSERT_TRUE(playing.ok && away.ok && stillAway.ok && back.ok && resumed.ok);
    EXPECT_NE(e2e::pixelHash(away), e2e::pixelHash(playing)) << "the level's picture stands frozen";
    EXPECT_EQ(e2e::pixelHash(away), e2e::pixelHash(back)) << "away, the screen is not the pause panel";
    EXPECT_EQ(e2e::pixelHash(stillAway), e2e::pixelHash(away));
    EXPECT_GT(percentIn(away, kPanelWhite), 80) << "the pause panel does not cover the screen";
    EXPECT_LT(percentIn(resumed, kPanelWhite), 50) << "the level did not come back";
}

// A challenge level whose goal is new to the player opens with the goal's explanation over it (the
// walls goal, forced by its code for the second level). Under the explanation the head-up timer
// fills up to the level's time, so when the level shows again the timer reads the time left, not
// a part of it frozen when the explanation opened.
TEST(PauseInPlayTest, UnderAGoalExplanationTheTimerFillsUpToTheLevelsTime) {
    Driver player(workDir());
    player.enableCheats();
    ASSERT_TRUE(player.start());
    ASSERT_TRUE(startMode(player, kChallengeRow));
    ASSERT_TRUE(typeCheat(player, "4203"));  // the next level's goal: walls
    ASSERT_TRUE(typeCheat(player, kWinLevel, 6000) && playOnUntil(player, kLevelCompleted));
    ASSERT_TRUE(player.press(kLevelCompleted, kContinue) && player.settle(1500));
    ASSERT_EQ(player.screen(), kTutorialMessage) << "the walls goal was not explained";
    ASSERT_TRUE(player.event(kTutorialMessage, "wait") && player.settle(2500));  // read it
    ASSERT_TRUE(player.shoot(kTutorialMessage, "explained"));  // below the run's folder, to look at
    ASSERT_TRUE(player.key(kTutorialMessage, "fire", kOk));
    ASSERT_EQ(player.screen(), kGame);
    const flowwalk::TraceEntry* back = player.run().lastOn(kGame);
    ASSERT_NE(back, nullptr);
    const int32_t left = std::atoi(back->field("timeLeft").c_str());
    ASSERT_GT(left, 0);
    EXPECT_EQ(std::atoi(back->field("shownTime").c_str()), left)
        << "the timer shows a part of the level's time frozen under the explanation";
}

}  // namespace
