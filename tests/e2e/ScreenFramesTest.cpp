// The pictures of the templated screens, as the real program paints them headless over our content
// when a player walks the flow to them: menus with their first and a later row selected and after
// a tap, messages, text views on their first and last page, the paged view on both pages, the
// more-games dialog, a new high score flashed on the tally and listed in its table, the experiences
// with one unlocked, and menus in German (long words), each at 480 x 800 and at 800 x 480. Each frame is
// compared with a checked-in hash of its decoded pixels (tests/fixtures/e2e/screen-frames.txt; see the README
// beside it).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/e2e/FrameScenario.h"
#include "tests/e2e/HeadlessGameRun.h"

namespace {

// Screens and commands (names as in content/database/names/screens.txt).
constexpr int32_t kMainMenu = 1;
constexpr int32_t kGame = 7;
constexpr int32_t kOptionsMenu = 14;
constexpr int32_t kStartTutorialQuery = 16;
constexpr int32_t kLocationSelection = 24;
constexpr int32_t kAdventureRoom = 28;
constexpr int32_t kLanguageMenu = 42;
constexpr int32_t kPauseMenu = 46;
constexpr int32_t kLevelResult = 55;
constexpr int32_t kLevelCompleted = 56;
constexpr int32_t kLevelFailed = 57;
constexpr int32_t kHighScoreViewAfterGame = 58;
constexpr int32_t kGameModeMenu = 52;
constexpr int32_t kExitConfirm = 63;
constexpr int32_t kLoadMenu = 64;
constexpr int32_t kHighScoreMenu = 80;
constexpr int32_t kHighScoreView = 81;
constexpr int32_t kExperiencesMenu = 84;
constexpr int32_t kExperiencesView = 85;
constexpr int32_t kLevelResultBeforeExperiences = 86;
constexpr int32_t kExperienceUnlocked = 87;
constexpr int32_t kHelpMenu = 88;
constexpr int32_t kHelpView = 90;
constexpr int32_t kOpenBrowserConfirm = 92;
constexpr int32_t kBrowserMessage = 93;
constexpr int32_t kExitToOpenBrowserConfirm = 94;
constexpr int32_t kViewTutorialsQuery = 95;
constexpr int32_t kAboutView = 97;

constexpr int32_t kOk = 0;
constexpr int32_t kNextPage = 11;
constexpr int32_t kPause = 12;
constexpr int32_t kYes = 3;
constexpr int32_t kNo = 4;
constexpr int32_t kQuitToMenu = 15;
constexpr int32_t kExperiences = 27;
constexpr int32_t kPlay = 28;
constexpr int32_t kOptions = 29;
constexpr int32_t kHighScores = 30;
constexpr int32_t kMoreGames = 33;
constexpr int32_t kHelp = 35;
constexpr int32_t kAbout = 36;
constexpr int32_t kLanguage = 37;
constexpr int32_t kGermanRow = 1;
constexpr int32_t kControlsTopicRow = 1;  // of the help menu
constexpr int32_t kClassicRow = 0;        // of the game mode menu
constexpr int32_t kAdventureRow = 2;      // of the game mode menu
constexpr int32_t kClassicTable = 0;      // of the high-score menu
constexpr int32_t kCloseCallRow = 10;     // of the experiences menu

// Cheat codes (play/CheatCodes.h).
constexpr const char* kWinLevel = "4302";
constexpr const char* kFailLevel = "4303";
constexpr const char* kAddPoints = "4304";

constexpr int32_t kDownCode = -6;
constexpr int32_t kRightCode = -5;

struct Orientation {
    const char* name;
    const char* options;
    uint32_t width;
    uint32_t height;
    // The main menu's list (list style 0): the top of its row area and the area's height.
    int32_t mainMenuRowsTop;
    int32_t mainMenuRowArea;
};

const Orientation kPortrait{"portrait", "", 480, 800, 104, 800 - 214};
const Orientation kLandscape{"landscape", "--landscape", 800, 480, 108, 480 - 220};

class ScreenFramesTest : public e2e::FrameScenario<Orientation> {
protected:
    ScreenFramesTest() : FrameScenario("e2e-screens", "tests/fixtures/e2e/screen-frames.txt") {}

    // Turns the shown text's pages while it offers the next page; answers the pages turned, -1 when
    // a turn failed.
    int32_t toLastPage(int32_t screen) {
        for (int32_t turned = 0; turned < 20; ++turned) {
            const std::vector<int32_t>& slots = player->run().last()->slots;
            if (std::find(slots.begin(), slots.end(), kNextPage) == slots.end()) return turned;
            if (!player->press(screen, kNextPage)) return -1;
        }
        return -1;
    }
    // A picture of the shown text's last page, when it has more than one.
    void shootLastPage(int32_t screen, const std::string& shot) {
        const int32_t turned = toLastPage(screen);
        ASSERT_GE(turned, 0);
        if (turned > 0) shoot(screen, shot);
    }
    // From the main menu into a new classic game, `ms` after its choice.
    bool startClassic(int32_t ms) {
        return player->start() && player->press(kMainMenu, kPlay) &&
               player->press(kStartTutorialQuery, kNo) && player->pickRow(kGameModeMenu, kClassicRow) &&
               player->settle(ms) && player->expectScreen(kGame);
    }
    // The same with the cheat codes on, the level started by the first move (right: its intro waits
    // for it); the next step comes `ms` after the move.
    bool startPlayingClassic(int32_t ms) {
        player->enableCheats();
        return startClassic(7000) && player->key(kGame, "right", kRightCode) && player->settle(ms);
    }
    // A tap on a row of the main menu's list, from the place the list painter gives it.
    std::string tapOnMainMenuRow(int32_t row) const {
        const Orientation& o = GetParam();
        const int32_t rows = player->run().last()->rows;
        const int32_t shown = std::min(rows, o.mainMenuRowArea / 60);
        const int32_t centred = (o.mainMenuRowArea - 60 * shown) / 2;
        const int32_t y = o.mainMenuRowsTop + centred + 60 * row + 30;
        return "tap " + std::to_string(o.width / 2) + " " + std::to_string(y);
    }
};

TEST_P(ScreenFramesTest, TheMainMenuSelectsRowsByKeyAndByTap) {
    ASSERT_TRUE(player->start());
    shoot(kMainMenu, "main-menu");
    ASSERT_TRUE(player->key(kMainMenu, "down", kDownCode));
    shoot(kMainMenu, "main-menu-second-row");
    ASSERT_TRUE(player->event(kMainMenu, tapOnMainMenuRow(3)));
    shoot(kMainMenu, "main-menu-tapped-fourth-row");
    expectShotsMatch();
}

TEST_P(ScreenFramesTest, TheOptionsStandOverTheMenuBackdrop) {
    ASSERT_TRUE(player->start());
    ASSERT_TRUE(player->press(kMainMenu, kOptions));
    shoot(kOptionsMenu, "options");
    ASSERT_TRUE(player->key(kOptionsMenu, "down", kDownCode));
    shoot(kOptionsMenu, "options-second-row");
    ASSERT_TRUE(player->press(kOptionsMenu, kLanguage));
    shoot(kLanguageMenu, "language-menu");
    expectShotsMatch();
}

TEST_P(ScreenFramesTest, HelpShowsItsTopicsAndTheirPages) {
    ASSERT_TRUE(player->start());
    ASSERT_TRUE(player->press(kMainMenu, kHelp));
    shoot(kHelpMenu, "help-menu");
    ASSERT_TRUE(player->pickRow(kHelpMenu, 0));
    ASSERT_TRUE(player->expectScreen(kHelpView));
    shoot(kHelpView, "help-view-first-page");
    // The last page, when the topic's text runs over more than one.
    shootLastPage(kHelpView, "help-view-last-page");
    expectShotsMatch();
}

TEST_P(ScreenFramesTest, TheAboutViewTurnsItsTwoPages) {
    ASSERT_TRUE(player->start());
    ASSERT_TRUE(player->press(kMainMenu, kAbout));
    shoot(kAboutView, "about-first-page");
    ASSERT_TRUE(player->key(kAboutView, "right", kRightCode));
    shoot(kAboutView, "about-second-page");
    expectShotsMatch();
}

TEST_P(ScreenFramesTest, TheHighScoreMenuListsItsTables) {
    ASSERT_TRUE(player->start());
    ASSERT_TRUE(player->press(kMainMenu, kHighScores));
    shoot(kHighScoreMenu, "high-score-menu");
    expectShotsMatch();
}

// A classic game failed with a score that makes the table (20000 points added by their code): the
// tally flashes its new-high-score line, the table after the game reveals the new row, and the
// high-score view of the classic table lists it among the default rows.
TEST_P(ScreenFramesTest, ANewHighScoreFlashesAndIsListed) {
    ASSERT_TRUE(startPlayingClassic(1000));
    ASSERT_TRUE(typeCheatOn(kGame, kAddPoints, 600));
    // The tally's high-score stage comes about 4.3 s after the failing code; its line blinks, shown
    // and hidden for about 110 ms each.
    ASSERT_TRUE(typeCheatOn(kGame, kFailLevel, 4950));
    ASSERT_TRUE(player->event(kLevelResult,
                              "shot tally-high-score-line-shown\n+125 shot tally-high-score-line-hidden"));
    shots.push_back("tally-high-score-line-shown");
    shots.push_back("tally-high-score-line-hidden");
    ASSERT_TRUE(player->settle(1500));
    ASSERT_TRUE(player->press(kLevelFailed, kOk));
    // OK is offered once the new row is revealed.
    ASSERT_TRUE(player->settle(3000));
    ASSERT_TRUE(player->press(kHighScoreViewAfterGame, kOk));
    ASSERT_TRUE(player->press(kMainMenu, kHighScores));
    ASSERT_TRUE(player->pickRow(kHighScoreMenu, kClassicTable));
    shoot(kHighScoreView, "high-score-view-classic");
    // Where the rows run over the panel (landscape), the next page holds the rest.
    shootLastPage(kHighScoreView, "high-score-view-classic-last-page");
    expectShotsMatch();
}

// The experiences: a classic level won with under five seconds left unlocks the close-call
// experience; its notice after the level, then the experiences menu from the main menu with a
// locked and the unlocked row selected, and the view of the unlocked one and of a locked one.
TEST_P(ScreenFramesTest, TheExperiencesShowTheUnlockedOneAndTheLocked) {
    // The first move starts the level's 52.5 s; the code wins with about 2.7 s left.
    ASSERT_TRUE(startPlayingClassic(44000));
    ASSERT_TRUE(typeCheatOn(kGame, kWinLevel, 5000));
    ASSERT_TRUE(player->press(kLevelResultBeforeExperiences, kOk));
    shoot(kExperienceUnlocked, "experience-unlocked");
    ASSERT_TRUE(player->press(kExperienceUnlocked, kOk));
    ASSERT_TRUE(player->press(kLevelCompleted, kQuitToMenu));
    ASSERT_TRUE(player->press(kMainMenu, kExperiences));
    shoot(kExperiencesMenu, "experiences-menu");
    ASSERT_TRUE(player->key(kExperiencesMenu, "down", kDownCode));
    shoot(kExperiencesMenu, "experiences-menu-second-row");
    for (int32_t row = 1; row < kCloseCallRow; ++row)
        ASSERT_TRUE(player->key(kExperiencesMenu, "down", kDownCode));
    shoot(kExperiencesMenu, "experiences-menu-unlocked-row");
    ASSERT_TRUE(player->pickRow(kExperiencesMenu, kCloseCallRow));
    shoot(kExperiencesView, "experiences-view-unlocked");
    ASSERT_TRUE(player->key(kExperiencesView, "right", kRightCode));
    shoot(kExperiencesView, "experiences-view-locked");
    expectShotsMatch();
}

TEST_P(ScreenFramesTest, PlayAsksForTheTutorialAndTheGameMode) {
    ASSERT_TRUE(player->start());
    ASSERT_TRUE(player->press(kMainMenu, kPlay));
    shoot(kStartTutorialQuery, "tutorial-query");
    ASSERT_TRUE(player->press(kStartTutorialQuery, kNo));
    shoot(kGameModeMenu, "game-mode-menu");
    ASSERT_TRUE(player->key(kGameModeMenu, "down", kDownCode));
    shoot(kGameModeMenu, "game-mode-menu-second-row");
    expectShotsMatch();
}

TEST_P(ScreenFramesTest, TheAdventureOpensOnItsLocationsOverTheRoom) {
    ASSERT_TRUE(player->start());
    ASSERT_TRUE(player->press(kMainMenu, kPlay));
    ASSERT_TRUE(player->press(kStartTutorialQuery, kNo));
    ASSERT_TRUE(player->pickRow(kGameModeMenu, kAdventureRow));
    shoot(kViewTutorialsQuery, "view-tutorials-query");
    ASSERT_TRUE(player->press(kViewTutorialsQuery, kNo));
    shoot(kLocationSelection, "location-selection");
    ASSERT_TRUE(player->key(kLocationSelection, "down", kDownCode));
    shoot(kLocationSelection, "location-selection-second-row");
    ASSERT_TRUE(player->pickRow(kLocationSelection, 0));
    ASSERT_TRUE(player->expectScreen(kAdventureRoom));
    shoot(kAdventureRoom, "adventure-room");
    // Paused in the room: the pause menu over the room (the room-view kind).
    ASSERT_TRUE(player->press(kAdventureRoom, kPause));
    shoot(kPauseMenu, "pause-menu-over-the-room");
    ASSERT_TRUE(player->key(kPauseMenu, "down", kDownCode));
    shoot(kPauseMenu, "pause-menu-over-the-room-second-row");
    expectShotsMatch();
}

TEST_P(ScreenFramesTest, TheMoreGamesDialogAndTheExitQuestion) {
    ASSERT_TRUE(player->start());
    ASSERT_TRUE(player->key(kMainMenu, "soft2", 9));
    shoot(kExitConfirm, "exit-confirm");
    ASSERT_TRUE(player->press(kExitConfirm, kNo));
    ASSERT_TRUE(player->press(kMainMenu, kMoreGames));
    shoot(kOpenBrowserConfirm, "more-games-question");
    // Yes: the question whether to leave the game for the website. Its yes quits at once, handing
    // the address to the browser on the way out: the browser notice it leads to is entered in the
    // frame the program ends, so it is never painted and has no picture.
    ASSERT_TRUE(player->press(kOpenBrowserConfirm, kYes));
    shoot(kExitToOpenBrowserConfirm, "leave-for-website-question");
    ASSERT_TRUE(player->press(kExitToOpenBrowserConfirm, kYes));
    EXPECT_EQ(player->screen(), kBrowserMessage);
    expectShotsMatch();
}

// Help > Controls in each of the five languages, on the page that tells how to pause: it names
// the right soft key, where a level draws its Pause label.
TEST_P(ScreenFramesTest, TheControlsHelpNamesThePauseKeyInEveryLanguage) {
    const char* const languages[] = {"english", "german", "spanish", "french", "italian"};
    for (int32_t row = 0; row < 5; ++row) {
        SCOPED_TRACE(languages[row]);
        player.emplace(workDir / languages[row]);
        player->programOptions(GetParam().options);
        shots.clear();
        ASSERT_TRUE(player->start(row));
        ASSERT_TRUE(player->press(kMainMenu, kHelp));
        ASSERT_TRUE(player->pickRow(kHelpMenu, kControlsTopicRow));
        ASSERT_GE(toLastPage(kHelpView), 0);
        shoot(kHelpView, std::string(languages[row]) + "-help-controls-pause");
        expectShotsMatch();
    }
}

TEST_P(ScreenFramesTest, GermanMenusHoldTheirLongerWords) {
    ASSERT_TRUE(player->start(kGermanRow));
    shoot(kMainMenu, "german-main-menu");
    ASSERT_TRUE(player->press(kMainMenu, kOptions));
    shoot(kOptionsMenu, "german-options");
    ASSERT_TRUE(player->press(kOptionsMenu, 7));
    ASSERT_TRUE(player->press(kMainMenu, kHelp));
    ASSERT_TRUE(player->pickRow(kHelpMenu, 2));
    shoot(kHelpView, "german-help-view");
    expectShotsMatch();
}

// The menu loading screen (a busy screen) while the menus load after Start: the wall with its gold
// grid and the loading bar, partly filled and then full; keys only, so that both sizes take the
// same way.
TEST_P(ScreenFramesTest, TheMenuLoadingScreenShowsItsBar) {
    e2e::HeadlessGame game(workDir / "loading");
    const e2e::GameRunResult result =
        game.run("loading",
                 {"5000 key press fire", "9000 key press fire", "21000 key press fire",
                  "21450 shot menu-loading-partly-filled", "21700 shot menu-loading", "22000 end"},
                 GetParam().options);
    ASSERT_EQ(result.exitCode, 0) << result.output;
    const std::vector<int> order = result.screenOrder();
    ASSERT_NE(std::find(order.begin(), order.end(), kLoadMenu), order.end());
    const Orientation& o = GetParam();
    e2e::FrameReferences references(std::filesystem::path(VESK_SOURCE_DIR) /
                                    "tests/fixtures/e2e/screen-frames.txt");
    for (const std::string shot : {"menu-loading-partly-filled", "menu-loading"})
        EXPECT_EQ(e2e::checkFrame(references, game.framesDir("loading") / (shot + ".png"),
                                  std::string(o.name) + "-" + shot, workDir / "pictures", o.width, o.height),
                  "");
    if (e2e::updatingFrameReferences()) references.save();
}

INSTANTIATE_TEST_SUITE_P(Sizes, ScreenFramesTest, ::testing::Values(kPortrait, kLandscape),
                         [](const ::testing::TestParamInfo<Orientation>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
