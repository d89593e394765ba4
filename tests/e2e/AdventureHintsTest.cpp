// The adventure's hints as a player meets them, played headless by the real program over our
// content: with the hints switched on for a new adventure, each of the four adventure hints shows
// once, at its place: on the key gem view, in the room, where the room's event scene begins after
// the walk (the first room's event forced with its cheat code, typed on the hidden keypad of the
// test's own descriptor copy that enables the codes), and in the next key gem view once the won
// room's gem is placed; none shows again in the next room, nor after the program was killed and
// the adventure continued. With the hints switched off none shows at all.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "tests/e2e/AdventureWay.h"
#include "tests/e2e/CheatKeypad.h"

namespace {

using namespace e2e::adventure;

constexpr int32_t kTutorialMessage = 18;
constexpr int32_t kAdventureHint = 96;
constexpr int32_t kOk = 0;

class AdventureHintsTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        workDir_ = std::filesystem::path(VESK_BINARY_DIR) / "e2e-adventure-hints" / name;
        std::filesystem::remove_all(workDir_);
    }

    // Each adventure hint of the session, in order: the hint (0 to 3, whose text is 238 + hint) and
    // the screen it was shown over.
    static std::vector<std::pair<int32_t, int32_t>> hintsOver(const flowwalk::DriverRun& run) {
        std::vector<std::pair<int32_t, int32_t>> over;
        for (const flowwalk::TraceEntry& entry : run.trace)
            if (entry.entered && entry.screen == kAdventureHint)
                over.emplace_back(std::atoi(entry.field("tutorialStep").c_str()), entry.from);
        return over;
    }

    // Plays on as a player would (every hint and goal explanation acknowledged, each room walked to
    // the right, each puzzle won) until the screen shows for the `times`-th time in the session.
    static bool playUntil(flowwalk::Driver& player, int32_t until, int32_t times) {
        bool walked = false;
        bool won = false;
        for (int32_t step = 0; step < 60; ++step) {
            const std::vector<int32_t> screens = player.run().screens();
            const int32_t screen = player.screen();
            if (screen == until && std::count(screens.begin(), screens.end(), until) >= times) return true;
            if (screen != kAdventureRoom) walked = false;
            if (screen != kGame) won = false;
            bool ok = true;
            if (screen == kAdventureHint || screen == kTutorialMessage) {
                ok = player.key(screen, "fire", kOk);
            } else if (screen == kAdventureRoom && !walked) {
                walked = true;
                ok = player.key(kAdventureRoom, "right", kRightCode);
            } else if (screen == kGame && !won) {
                won = true;
                ok = player.events(kGame, e2e::cheatCodeThenMoveEvents("4302", 480, 800));
            } else {
                ok = player.event(screen, "wait") && player.settle(500);
            }
            if (!ok) return false;
        }
        ADD_FAILURE() << "screen " << until << " was not reached; the game is on " << player.screen();
        return false;
    }

    // A new adventure with its hints on or off, the first room's event forced, played until the
    // hero swings into the first location's room after the second room's puzzle (the adventure saved).
    static bool playTwoRooms(flowwalk::Driver& player, bool hints) {
        player.enableCheats();
        return toHintsQuestion(player) &&
               player.events(kViewTutorialsQuery, e2e::cheatCodeEvents("4101", 480, 800)) &&
               player.press(kViewTutorialsQuery, hints ? kYes : kNo) &&
               player.pickRow(kLocationSelection, kFirstLocationRow) &&
               playUntil(player, kAdventureRoomEnter, 2);
    }

    std::filesystem::path workDir_;
};

TEST_F(AdventureHintsTest, EachHintShowsOnceAtItsPlaceAndNotAfterARestart) {
    flowwalk::Driver player(workDir_);
    ASSERT_TRUE(playTwoRooms(player, true));
    // The rooms hint on the key gem view, the paths hint in the room, the events hint where the event
    // scene begins (before the room's puzzle), the key gems hint once the won room's gem is placed.
    EXPECT_EQ(hintsOver(player.run()),
              (std::vector<std::pair<int32_t, int32_t>>{
                  {0, kKeyGemView}, {1, kAdventureRoom}, {2, kAdventureEvent}, {3, kKeyGemView}}));

    // Cut there and continued: the next key gem view and room show no hint again.
    ASSERT_TRUE(player.event(kAdventureRoomEnter, "kill"));
    ASSERT_TRUE(player.restart());
    ASSERT_TRUE(player.press(kMainMenu, kPlay));
    ASSERT_TRUE(player.pickRow(kGameModeMenu, kAdventureRow));
    ASSERT_TRUE(player.press(kContinueGameQuery, kYes));
    ASSERT_TRUE(player.expectScreen(kAdventureRoom));
    const std::vector<int32_t> screens = player.run().screens();
    EXPECT_NE(std::find(screens.begin(), screens.end(), kKeyGemView), screens.end());
    EXPECT_TRUE(hintsOver(player.run()).empty());
}

TEST_F(AdventureHintsTest, SwitchedOffNoHintShows) {
    flowwalk::Driver player(workDir_);
    ASSERT_TRUE(playTwoRooms(player, false));
    EXPECT_TRUE(hintsOver(player.run()).empty());
}

}  // namespace
