// The tutorial as a player meets it at the first start, played headless by the real program over
// our content through the real flow.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/e2e/FlowDriver.h"
#include "tests/e2e/MetaGamePlay.h"

namespace {

namespace fs = std::filesystem;
using flowwalk::Driver;
using namespace metagame;

constexpr int32_t kTutorialEnd = ScreenId::TutorialCompleted;

fs::path workDir() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    const fs::path dir = fs::path(VESK_BINARY_DIR) / "e2e-tutorial" / info->name();
    fs::remove_all(dir);
    return dir;
}

// The figure moved by the direction keys, one move after the other.
bool moves(Driver& player, const std::vector<std::string>& directions) {
    for (const std::string& direction : directions) {
        const int32_t code = direction == "right"  ? kRightCode
                             : direction == "left" ? kLeftCode
                             : direction == "up"   ? kUpCode
                                                   : kDownCode;
        if (!player.key(kGame, direction, code) || !player.settle(1500)) return false;
    }
    return true;
}

// The tutorial's hint screen, once the board's animations have brought it, pictured and closed.
bool closeHint(Driver& player, const std::string& shot) {
    for (int32_t wait = 0; wait < 10 && player.screen() == kGame; ++wait)
        if (!player.event(kGame, "wait") || !player.settle(500)) return false;
    return player.shoot(kTutorialMessage, shot) && player.key(kTutorialMessage, "fire", kOk) &&
           player.settle(1500);
}

// The tutorial, offered at the first Play and accepted, played with the direction keys on its
// board of 5 x 4 stones, as a player follows its texts: three landings, a first chain, a chain
// through the joker of the board step 5 sets up, the bonus item that chain leaves collected, and a
// chain of more than six stones on the one-colour board of step 9. Steps 0, 5, 7, 9 and 11 show
// their hint screens, the others their texts over the board; the long chain wins the tutorial's
// level and the end screen says "Tutorial complete!". Closing the hint of step 11 moves the
// tutorial to step 12, which runs nothing: the level's end comes first. The boards are the ones
// the game draws for a first start (the game is deterministic), so the moves are fixed.
TEST(TutorialGameTest, AFirstStartOffersTheTutorialAndPlaysEveryStepInOrder) {
    Driver player(workDir());
    ASSERT_TRUE(player.start());
    ASSERT_TRUE(player.press(kMainMenu, kPlay));
    const size_t tutorialStart = player.run().trace.size();
    ASSERT_TRUE(player.press(kStartTutorialQuery, kYes) && player.settle(3000));

    // Step 0's hint as play starts; closing it runs step 1 (its text).
    ASSERT_TRUE(closeHint(player, "hint-0"));
    ASSERT_TRUE(player.shoot(kGame, "text-1"));
    // Steps 2 to 4: a text at each landing; the third landing ends a chain of three red stones,
    // which runs step 5: the joker board and its hint.
    ASSERT_TRUE(moves(player, {"right"}) && player.shoot(kGame, "text-2"));
    ASSERT_TRUE(moves(player, {"left"}) && player.shoot(kGame, "text-3"));
    ASSERT_TRUE(moves(player, {"down"}));
    ASSERT_TRUE(closeHint(player, "hint-5"));
    ASSERT_TRUE(player.shoot(kGame, "joker-board"));
    // Step 7: a chain of red stones through the joker; the chain leaves a bonus item.
    ASSERT_TRUE(moves(player, {"up", "right", "right", "right", "down", "right"}));
    ASSERT_TRUE(closeHint(player, "hint-7"));
    ASSERT_TRUE(player.shoot(kGame, "bonus-item"));
    // Step 9: the item collected; the long-chain board and goal.
    ASSERT_TRUE(moves(player, {"up", "up", "left", "left", "left"}));
    ASSERT_TRUE(closeHint(player, "hint-9"));
    ASSERT_TRUE(player.shoot(kGame, "long-chain-board"));
    // Step 11: nine red stones in one chain, ended on a blue one.
    ASSERT_TRUE(moves(player, {"right", "down", "down", "left", "left", "left", "up", "up", "up"}));
    ASSERT_TRUE(closeHint(player, "hint-11"));
    ASSERT_TRUE(playOnUntil(player, kTutorialEnd));
    ASSERT_TRUE(player.shoot(kTutorialEnd, "tutorial-complete"));
    player.finish();

    // The board, hint and end screens with the tutorial's step when each was entered: a hint screen
    // shows the step it stands for; back on the board the step after it has run its text.
    std::vector<std::pair<int32_t, int32_t>> steps;
    const std::vector<flowwalk::TraceEntry>& trace = player.run().trace;
    for (size_t i = tutorialStart; i < trace.size(); ++i)
        if (trace[i].entered && (trace[i].screen == kGame || trace[i].screen == kTutorialMessage ||
                                 trace[i].screen == kTutorialEnd))
            steps.push_back({trace[i].screen, std::atoi(trace[i].field("tutorialStep").c_str())});
    const std::vector<std::pair<int32_t, int32_t>> expected = {
        {kGame, 0},  {kTutorialMessage, 0},  {kGame, 2},  {kTutorialMessage, 5},
        {kGame, 7},  {kTutorialMessage, 7},  {kGame, 9},  {kTutorialMessage, 9},
        {kGame, 11}, {kTutorialMessage, 11}, {kGame, 12}, {kTutorialEnd, 12}};
    EXPECT_EQ(steps, expected);
    for (const auto& entry : trace)
        if (entry.entered && entry.screen == kGame) {
            EXPECT_EQ(entry.field("mode"), "3");
        }
    // Every picture shows something new: the texts, the hints and the boards differ.
    const std::vector<std::string> shots = {"hint-0", "text-1",           "text-2",  "text-3",
                                            "hint-5", "joker-board",      "hint-7",  "bonus-item",
                                            "hint-9", "long-chain-board", "hint-11", "tutorial-complete"};
    for (size_t i = 0; i < shots.size(); ++i) {
        ASSERT_TRUE(fs::exists(player.frame(shots[i]))) << shots[i];
        for (size_t j = 0; j < i; ++j)
            EXPECT_NE(fileBytes(player.frame(shots[i])), fileBytes(player.frame(shots[j])))
                << shots[i] << " " << shots[j];
    }
}

}  // namespace
