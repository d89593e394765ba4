// The play screen and the screens over it as a player sees them, played headless by the real
// program over our content through the real flow, at 480 x 800 and 800 x 480: a classic level
// starting (scenery, board, figure, timer, goal panel, the intro message), a move on its way (by key
// and by a tap on a landing cell), a chain removed and its cells refilled, the
// pause menu over the board and the questions and help over the paused puzzle, a won level's tally
// with its title sliding, its score counting up and its total, the next levels starting one after
// the other, a failed game's tally with its text panel, leading to the high scores, and an
// adventure room's puzzle won, with the room's result, the next room's entry and the key gem view
// on the way to it. A level is won or failed by the cheat codes, typed on the hidden keypad (the descriptor
// of the test's own install folder enables them). Each frame is compared with a checked-in hash of its
// decoded pixels (tests/fixtures/e2e/play-frames.txt; the README beside it says what each shows).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/e2e/CheatKeypad.h"
#include "tests/e2e/FrameScenario.h"

namespace {

// Screens and commands (names as in content/database/names/screens.txt).
constexpr int32_t kMainMenu = 1;
constexpr int32_t kGame = 7;
constexpr int32_t kStartTutorialQuery = 16;
constexpr int32_t kWaitForPause = 17;
constexpr int32_t kTutorialMessage = 18;
constexpr int32_t kLocationSelection = 24;
constexpr int32_t kAdventureRoomEnter = 26;
constexpr int32_t kKeyGemView = 27;
constexpr int32_t kAdventureRoom = 28;
constexpr int32_t kAdventureLevelEnded = 31;
constexpr int32_t kSaveAdventureProgress = 32;
constexpr int32_t kPauseMenu = 46;
constexpr int32_t kQuitConfirm = 48;
constexpr int32_t kInGameExitConfirm = 50;
constexpr int32_t kGameModeMenu = 52;
constexpr int32_t kLevelResult = 55;
constexpr int32_t kLevelCompleted = 56;
constexpr int32_t kLevelFailed = 57;
constexpr int32_t kHighScoreViewAfterGame = 58;
constexpr int32_t kHelpMenu = 88;
constexpr int32_t kViewTutorialsQuery = 95;

constexpr int32_t kNo = 4;
constexpr int32_t kOk = 0;
constexpr int32_t kContinue = 21;
constexpr int32_t kPause = 12;
constexpr int32_t kPlay = 28;
constexpr int32_t kQuit = 31;
constexpr int32_t kHelp = 35;
constexpr int32_t kExitGame = 40;
constexpr int32_t kClassicRow = 0;
constexpr int32_t kGermanRow = 1;
constexpr int32_t kChallengeRow = 1;
constexpr int32_t kTutorialRow = 3;
constexpr int32_t kAdventureRow = 2;
constexpr int32_t kFirstLocationRow = 0;
constexpr int32_t kUpCode = -1;
constexpr int32_t kDownCode = -6;
constexpr int32_t kLeftCode = -2;
constexpr int32_t kRightCode = -5;

// Cheat codes (play/CheatCodes.h).
constexpr const char* kWinLevel = "4302";
constexpr const char* kFailLevel = "4303";

class PlayFramesTest : public e2e::FrameScenario<e2e::ScreenSize> {
protected:
    PlayFramesTest() : FrameScenario("e2e-play", "tests/fixtures/e2e/play-frames.txt") {}

    void SetUp() override {
        FrameScenario::SetUp();
        player->enableCheats();
    }

    // From the main menu into a new classic game, `ms` after its choice.
    bool startClassic(int32_t ms) {
        return player->start() && player->press(kMainMenu, kPlay) &&
               player->press(kStartTutorialQuery, kNo) && player->pickRow(kGameModeMenu, kClassicRow) &&
               player->settle(ms) && player->expectScreen(kGame);
    }
    // Types a cheat code on the hidden keypad over the level, closes the keypad and makes a move
    // (right), which starts a level still in its intro; the next step comes `ms` (at least 300)
    // after the move.
    bool typeCheat(const std::string& code, int32_t ms) {
        const e2e::ScreenSize& size = GetParam();
        // Each tap and the move are steps of 300 ms.
        return player->events(kGame, e2e::cheatCodeThenMoveEvents(code, static_cast<int32_t>(size.width),
                                                                  static_cast<int32_t>(size.height))) &&
               player->settle(ms - 300);
    }
    // A picture of the screen `ms` after the last step.
    void shootAfter(int32_t ms, int32_t screen, const std::string& shot) {
        ASSERT_TRUE(player->settle(ms - 300));
        shoot(screen, shot);
    }
    // How often the game screen was entered.
    size_t gameScreenEntries() const {
        const std::vector<int32_t> screens = player->run().screens();
        return static_cast<size_t>(std::count(screens.begin(), screens.end(), kGame));
    }
};

TEST_P(PlayFramesTest, AClassicLevelStartsAndIsPlayedAndPaused) {
    // The level's start: the board with the figure, the timer and the goal panel; later the intro
    // message over the board.
    ASSERT_TRUE(startClassic(1800));
    shoot(kGame, "level-start");
    shootAfter(5900, kGame, "level-intro-message");
    // A move to the right: the figure on its way, the chain growing.
    ASSERT_TRUE(player->key(kGame, "right", kRightCode));
    ASSERT_TRUE(player->settle(300));
    shoot(kGame, "figure-moving");
    shootAfter(2500, kGame, "after-a-move");
    // Paused: the pause menu over the board, the questions and the help over the paused puzzle.
    ASSERT_TRUE(player->press(kGame, kPause));
    shoot(kPauseMenu, "pause-menu-over-the-board");
    ASSERT_TRUE(player->press(kPauseMenu, kQuit));
    shoot(kQuitConfirm, "quit-question-over-the-puzzle");
    ASSERT_TRUE(player->press(kQuitConfirm, kNo));
    ASSERT_TRUE(player->press(kPauseMenu, kExitGame));
    shoot(kInGameExitConfirm, "exit-question-over-the-puzzle");
    ASSERT_TRUE(player->press(kInGameExitConfirm, kNo));
    ASSERT_TRUE(player->press(kPauseMenu, kHelp));
    shoot(kHelpMenu, "help-menu-over-the-puzzle");
    expectShotsMatch();
}

TEST_P(PlayFramesTest, WonLevelsFollowOneAnother) {
    ASSERT_TRUE(startClassic(2500));
    // The level ends about 100 ms after the code, with the tally's first stage: its title slides
    // in over 800 ms. The result screen follows the fade (1600 ms); the score counts up from 2600
    // to 3400 ms, and the tally ends at 4500 ms on the level's completion.
    ASSERT_TRUE(typeCheat(kWinLevel, 600));
    shoot(kGame, "won-tally-title");
    shootAfter(2600, kLevelResult, "won-tally-counting");
    shootAfter(3000, kLevelCompleted, "level-completed");
    // The next level, won again, and the one after it.
    ASSERT_TRUE(player->press(kLevelCompleted, kContinue));
    ASSERT_TRUE(player->settle(1500));
    shoot(kGame, "second-level-start");
    ASSERT_TRUE(player->settle(1000));
    ASSERT_TRUE(typeCheat(kWinLevel, 5000));
    shoot(kLevelCompleted, "second-level-completed");
    ASSERT_TRUE(player->press(kLevelCompleted, kContinue));
    ASSERT_TRUE(player->settle(1500));
    shoot(kGame, "third-level-start");
    expectShotsMatch();
    EXPECT_EQ(gameScreenEntries(), 3u);
}

TEST_P(PlayFramesTest, AFailedGameShowsItsTallyAndTheHighScores) {
    ASSERT_TRUE(startClassic(2500));
    ASSERT_TRUE(typeCheat(kFailLevel, 600));
    shoot(kGame, "failed-tally-title");
    // The text panel slides in with the title going out (stage 2), then stands (from 2400 ms).
    shootAfter(1800, kLevelResult, "failed-tally-text-sliding");
    shootAfter(3000, kLevelFailed, "level-failed");
    ASSERT_TRUE(player->press(kLevelFailed, kOk));
    shoot(kHighScoreViewAfterGame, "high-scores-after-the-game");
    expectShotsMatch();
}

// A new adventure's first room played: its puzzle, won by the code; the room's result over the
// dimmed board, the next room entered, the key gem view with the won room's cell, and the next room
// with its offers.
TEST_P(PlayFramesTest, AnAdventureRoomIsPlayedAndTheNextOneEntered) {
    ASSERT_TRUE(player->start() && player->press(kMainMenu, kPlay) &&
                player->press(kStartTutorialQuery, kNo) && player->pickRow(kGameModeMenu, kAdventureRow) &&
                player->press(kViewTutorialsQuery, kNo));
    ASSERT_TRUE(player->pickRow(kLocationSelection, kFirstLocationRow));
    ASSERT_TRUE(player->settle(6000));
    // The hero walks right into the room's puzzle.
    ASSERT_TRUE(player->key(kAdventureRoom, "right", kRightCode));
    ASSERT_TRUE(player->settle(2500));
    shoot(kGame, "adventure-puzzle");
    ASSERT_TRUE(player->settle(0));
    // Won: the room's result follows the fade, then the save, the next room's entry (1 s), the key
    // gem view (4.5 s) and the room.
    ASSERT_TRUE(typeCheat(kWinLevel, 3000));
    shoot(kAdventureLevelEnded, "adventure-level-ended");
    shootAfter(3900, kAdventureRoomEnter, "adventure-room-enter");
    shootAfter(2100, kKeyGemView, "adventure-key-gem-view-after-a-room");
    shootAfter(4500, kAdventureRoom, "adventure-second-room");
    expectShotsMatch();
    const std::vector<int32_t> screens = player->run().screens();
    const std::vector<int32_t> afterThePuzzle = {
        kGame,       kAdventureLevelEnded, kSaveAdventureProgress, kAdventureRoomEnter,
        kKeyGemView, kAdventureRoom};
    EXPECT_NE(std::search(screens.begin(), screens.end(), afterThePuzzle.begin(), afterThePuzzle.end()),
              screens.end());
}

// Each goal type of the challenge, forced by its code typed over the tutorial question: the goal
// panel of the level's start, once the explanation of a goal type played for the first time (all
// but type 0) is closed.
TEST_P(PlayFramesTest, EachGoalTypeShowsItsPanel) {
    const e2e::ScreenSize& size = GetParam();
    e2e::FrameReferences references(std::filesystem::path(VESK_SOURCE_DIR) /
                                    "tests/fixtures/e2e/play-frames.txt");
    for (int32_t goal = 0; goal < 8; ++goal) {
        SCOPED_TRACE("goal type " + std::to_string(goal));
        const std::string shot = "goal-panel-" + std::to_string(goal);
        flowwalk::Driver challenger(workDir / shot);
        challenger.programOptions(size.options);
        challenger.enableCheats();
        ASSERT_TRUE(challenger.start() && challenger.press(kMainMenu, kPlay));
        ASSERT_TRUE(challenger.events(
            kStartTutorialQuery,
            e2e::cheatCodeEvents("420" + std::to_string(goal), static_cast<int32_t>(size.width),
                                 static_cast<int32_t>(size.height))));
        ASSERT_TRUE(challenger.press(kStartTutorialQuery, kNo));
        ASSERT_TRUE(challenger.pickRow(kGameModeMenu, kChallengeRow));
        if (goal > 0) {
            ASSERT_TRUE(challenger.press(kTutorialMessage, kOk));
        }
        ASSERT_TRUE(challenger.settle(2500));
        ASSERT_TRUE(challenger.shoot(kGame, shot));
        challenger.finish();
        EXPECT_EQ(e2e::checkFrame(references, challenger.frame(shot), std::string(size.name) + "-" + shot,
                                  workDir / "pictures", size.width, size.height),
                  "");
    }
    if (e2e::updatingFrameReferences()) references.save();
}

// Bonus items placed by their codes (points and the specials' clearing), the last 15 seconds with
// their sparks and trembling pieces.
TEST_P(PlayFramesTest, BonusItemsAndTheLastSeconds) {
    ASSERT_TRUE(startClassic(2500));
    ASSERT_TRUE(typeCheat("4400", 600));
    ASSERT_TRUE(typeCheat("4402", 1500));
    shoot(kGame, "bonus-items");
    // The first level's 52.5 s run from the first move: 32 s on, under 15 s are left.
    shootAfter(32000, kGame, "time-running-out");
    expectShotsMatch();
}

// A wandering treasure placed by its code (4404): it steps to a neighbouring cell at each move of
// the figure.
TEST_P(PlayFramesTest, AWanderingTreasureStepsAtEachMove) {
    ASSERT_TRUE(startClassic(2500));
    // A treasure seen for the first time is explained first.
    ASSERT_TRUE(typeCheat("4404", 1500));
    ASSERT_TRUE(player->press(kTutorialMessage, kOk));
    ASSERT_TRUE(player->settle(1000));
    shoot(kGame, "wandering-treasure");
    ASSERT_TRUE(player->event(kGame,
                              "key press left\n+200 shot wandering-treasure-stepping\n+1500 shot "
                              "wandering-treasure-stepped"));
    shots.push_back("wandering-treasure-stepping");
    shots.push_back("wandering-treasure-stepped");
    expectShotsMatch();
}

// The tutorial's level: no timer, and no sparks however long it runs (after its first step's hint
// screen, which comes up at once).
TEST_P(PlayFramesTest, TheTutorialLevelHasNoTimer) {
    ASSERT_TRUE(player->start() && player->press(kMainMenu, kPlay) &&
                player->press(kStartTutorialQuery, kNo) && player->pickRow(kGameModeMenu, kTutorialRow));
    ASSERT_TRUE(player->press(kTutorialMessage, kOk));
    ASSERT_TRUE(player->settle(2500));
    shoot(kGame, "tutorial-level");
    expectShotsMatch();
    EXPECT_EQ(player->run().lastOn(kGame)->field("mode"), "3");
}

// Played by touch and keys: a tap on the landing cell right of the figure moves it there as the
// right key does (the cell shows pressed while the stylus is down); then down, left, up and up
// build a green chain of five, whose last landing on a blue piece ends it: the landing burst, the
// chain's pieces cracking and dissolving one after another, the refilled pieces popping in with
// the chain's score rising.
TEST_P(PlayFramesTest, ATapMovesTheFigureAndAChainIsRemoved) {
    const e2e::ScreenSize& size = GetParam();
    // The landing cell right of the figure at the level's start (the third row's fourth cell).
    const std::string landing = size.width == 480 ? "300 550" : "460 350";
    ASSERT_TRUE(startClassic(13500));
    shoot(kGame, "before-a-tap");
    ASSERT_TRUE(
        player->event(kGame, "tap " + landing + " 100\n+50 shot tap-pressed\n+250 shot tap-figure-moving"));
    shots.push_back("tap-pressed");
    shots.push_back("tap-figure-moving");
    ASSERT_TRUE(player->settle(1700));
    shoot(kGame, "after-a-tap");
    ASSERT_TRUE(player->settle(0));
    for (const auto& [name, code] : {std::pair{"down", kDownCode}, {"left", kLeftCode}, {"up", kUpCode}}) {
        ASSERT_TRUE(player->key(kGame, name, code));
        ASSERT_TRUE(player->settle(1700));
    }
    ASSERT_TRUE(player->event(kGame,
                              "key press up\n+450 shot chain-landing-burst\n+750 shot chain-dissolving\n+600 "
                              "shot chain-refill-popping-in"));
    shots.push_back("chain-landing-burst");
    shots.push_back("chain-dissolving");
    shots.push_back("chain-refill-popping-in");
    expectShotsMatch();
}

// Paused in the middle of a move: the game waits for the move's end with its notice.
TEST_P(PlayFramesTest, PausingDuringAMoveWaits) {
    ASSERT_TRUE(startClassic(7000));
    ASSERT_TRUE(player->event(kGame, "key press right\n+60 key press soft2\n+150 shot wait-for-pause"));
    shots.push_back("wait-for-pause");
    // Paused: the board darkens under the pause menu over 150 ms; resumed, it clears again.
    ASSERT_TRUE(player->event(kPauseMenu, "key press fire\n+80 shot resuming"));
    shots.push_back("resuming");
    ASSERT_TRUE(player->event(kGame, "key press soft2\n+200 shot pausing"));
    shots.push_back("pausing");
    expectShotsMatch();
    const std::vector<int32_t> screens = player->run().screens();
    EXPECT_NE(std::find(screens.begin(), screens.end(), kWaitForPause), screens.end());
}

// In German (longer words): the pause menu over the board and a won level's tally at its end.
TEST_P(PlayFramesTest, GermanPlayScreensHoldTheirLongerWords) {
    ASSERT_TRUE(player->start(kGermanRow) && player->press(kMainMenu, kPlay) &&
                player->press(kStartTutorialQuery, kNo) && player->pickRow(kGameModeMenu, kClassicRow) &&
                player->settle(2500));
    ASSERT_TRUE(player->press(kGame, kPause));
    shoot(kPauseMenu, "german-pause-menu-over-the-board");
    ASSERT_TRUE(player->pickRow(kPauseMenu, 0));
    ASSERT_TRUE(player->settle(1000));
    ASSERT_TRUE(typeCheat(kWinLevel, 5000));
    shoot(kLevelCompleted, "german-level-completed");
    expectShotsMatch();
}

INSTANTIATE_TEST_SUITE_P(BothSizes, PlayFramesTest,
                         ::testing::Values(e2e::kPortraitSize, e2e::kLandscapeSize),
                         [](const ::testing::TestParamInfo<e2e::ScreenSize>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
