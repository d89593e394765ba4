// The tutorial and the classic game's scenery as a player meets them, played headless by the real
// program over our content through the real flow.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e/CheatKeypad.h"
#include "tests/e2e/FlowDriver.h"

namespace {

namespace fs = std::filesystem;
using flowwalk::Driver;
using flowwalk::DriverRun;

constexpr int32_t kMainMenu = 1;
constexpr int32_t kGame = 7;
constexpr int32_t kStartTutorialQuery = 16;
constexpr int32_t kTutorialMessage = 18;
constexpr int32_t kTutorialEnd = 19;
constexpr int32_t kGameModeMenu = 52;
constexpr int32_t kLevelCompleted = 56;
constexpr int32_t kLevelFailed = 57;
constexpr int32_t kHighScoreViewAfterGame = 58;

constexpr int32_t kOk = 0;
constexpr int32_t kYes = 3;
constexpr int32_t kNo = 4;
constexpr int32_t kContinue = 21;
constexpr int32_t kPlay = 28;
constexpr int32_t kClassicRow = 0;
constexpr int32_t kUpCode = -1;
constexpr int32_t kLeftCode = -2;
constexpr int32_t kRightCode = -5;
constexpr int32_t kDownCode = -6;

constexpr const char* kWinLevel = "4302";
constexpr const char* kFailLevel = "4303";
constexpr int32_t kWidth = 480;
constexpr int32_t kHeight = 800;

// The classic slot's scenery variant in the game record's store file: after the store's count and
// length (3 bytes), the cheat flag (1), the location unlocks (4), the high scores (124), and in the
// progress block the fresh flag (1), the modes in progress (4) and the slot's score and level (8).
constexpr size_t kClassicSceneryAt = 3 + 1 + 4 + 124 + 1 + 4 + 8;

fs::path workDir() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    const fs::path dir = fs::path(VESK_BINARY_DIR) / "e2e-tutorial" / info->name();
    fs::remove_all(dir);
    return dir;
}

std::string fileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A field of the last trace line written on entering the screen.
int32_t fieldOnEntry(const DriverRun& run, int32_t screen, const std::string& field) {
    for (auto it = run.trace.rbegin(); it != run.trace.rend(); ++it)
        if (it->entered && it->screen == screen) return std::atoi(it->field(field).c_str());
    return -1;
}

bool playOnUntil(Driver& player, int32_t until) {
    for (int32_t step = 0; step < 20; ++step) {
        const int32_t screen = player.screen();
        if (screen == until) return true;
        const bool ok = screen == kTutorialMessage || screen == kHighScoreViewAfterGame
                            ? player.key(screen, "fire", kOk)
                            : player.event(screen, "wait") && player.settle(1000);
        if (!ok) return false;
    }
    ADD_FAILURE() << "screen " << until << " never came; the game is on " << player.screen();
    return false;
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

bool typeCheat(Driver& player, const std::string& code, int32_t ms) {
    return player.events(kGame, e2e::cheatCodeThenMoveEvents(code, kWidth, kHeight)) && player.settle(ms);
}

// The running level won by its code, up to the level's completion, then the next level started.
bool winAndGoOn(Driver& player) {
    return typeCheat(player, kWinLevel, 6000) && playOnUntil(player, kLevelCompleted) &&
           player.press(kLevelCompleted, kContinue) && player.settle(1500) && playOnUntil(player, kGame);
}

bool startClassic(Driver& player) {
    if (!player.press(kMainMenu, kPlay)) return false;
    if (player.screen() == kStartTutorialQuery && !player.press(kStartTutorialQuery, kNo)) return false;
    return player.pickRow(kGameModeMenu, kClassicRow) && player.settle(2500) && playOnUntil(player, kGame);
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

// A classic game's levels won one after the other by the win code: the scenery set changes when
// level 0 starts and at every fifth level, and stays in between (pictures "level-*"). A new game
// after the failed one starts with a set other than the one the slot was left with.
TEST(TutorialGameTest, TheClassicSceneryChangesAtLevelZeroAndEveryFifthLevel) {
    Driver player(workDir());
    player.enableCheats();
    ASSERT_TRUE(player.start());
    ASSERT_TRUE(startClassic(player));
    std::vector<int32_t> scenery;
    for (int32_t level = 0; level <= 6; ++level) {
        ASSERT_EQ(fieldOnEntry(player.run(), kGame, "level"), level);
        scenery.push_back(fieldOnEntry(player.run(), kGame, "scenery"));
        ASSERT_TRUE(player.shoot(kGame, "level-" + std::to_string(level)));
        if (level < 6) {
            ASSERT_TRUE(winAndGoOn(player));
        }
    }
    for (int32_t level = 1; level <= 4; ++level)
        EXPECT_EQ(scenery[level], scenery[0]) << "level " << level;
    EXPECT_NE(scenery[5], scenery[4]);
    EXPECT_EQ(scenery[6], scenery[5]);

    ASSERT_TRUE(typeCheat(player, kFailLevel, 6000) && playOnUntil(player, kLevelFailed));
    ASSERT_TRUE(player.press(kLevelFailed, kOk) && playOnUntil(player, kMainMenu));
    const std::string store = fileBytes(player.run().installDir / "veskgd.rs");
    ASSERT_GT(store.size(), kClassicSceneryAt);
    const int32_t leftWith = store[kClassicSceneryAt];
    ASSERT_TRUE(startClassic(player));
    EXPECT_EQ(fieldOnEntry(player.run(), kGame, "level"), 0);
    EXPECT_NE(fieldOnEntry(player.run(), kGame, "scenery"), leftWith);
    player.finish();
    EXPECT_NE(fileBytes(player.frame("level-4")), fileBytes(player.frame("level-5")));
}

}  // namespace
