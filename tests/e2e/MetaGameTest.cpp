// The meta-game as a player meets it, played headless by the real program over our content through
// the real flow: a classic game's levels won one after the other, quit, continued and failed into
// the high scores (in English and in German); the classic scenery changing at level 0 and every
// fifth level; a challenge game cut by a kill right after a level's save and again in the middle of
// the next level, continued each time as it was saved; damaged game records kept aside, told
// and played on from defaults; the experience of a level won in its last seconds and the experiences
// menu; the wandering treasure's hint shown once in the whole game.
// Levels are won, failed, given points or a treasure by the cheat codes, typed on the hidden keypad
// of the test's own descriptor copy that enables them. The pictures shot on the way (the tally with
// its total and high-score line, the high scores with the new row, the experiences) are written
// below the run's folder for looking at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/e2e/AdventureWay.h"
#include "tests/e2e/FlowDriver.h"
#include "tests/e2e/MetaGamePlay.h"

namespace {

namespace fs = std::filesystem;
using flowwalk::Driver;
using flowwalk::DriverRun;
using namespace metagame;

// Screens, by their generated names (content/database/names/screens.txt).
constexpr int32_t kPauseMenu = ScreenId::PauseMenu;
constexpr int32_t kQuitConfirm = ScreenId::QuitConfirm;
constexpr int32_t kContinueGameQuery = ScreenId::ContinueGameQuery;
constexpr int32_t kLoadSavedGame = ScreenId::LoadSavedGame;
constexpr int32_t kLoadNextLevelAndSave = ScreenId::LoadNextLevelAndSave;
constexpr int32_t kHighScoreMenu = ScreenId::HighScoreMenu;
constexpr int32_t kHighScoreView = ScreenId::HighScoreView;
constexpr int32_t kExperiencesMenu = ScreenId::ExperiencesMenu;
constexpr int32_t kExperiencesView = ScreenId::ExperiencesView;

// Commands and list rows.
constexpr int32_t kPause = 12;
constexpr int32_t kContinueGame = 26;
constexpr int32_t kExperiences = 27;
constexpr int32_t kHighScores = 30;
constexpr int32_t kQuitGame = 31;

// Cheat codes (play/CheatCodes.h).
constexpr const char* kAddPoints = "4304";
constexpr const char* kPlaceTreasure = "4404";
constexpr const char* kForceWallsGoal = "4203";

constexpr int32_t kBlinkShots = 8;

// The game record's store file: a count byte, then the record's two-byte length and its bytes.
// Offsets of the record's blocks: the cheat flag (1 byte), the location unlocks (4), the high
// scores (124: five tables of six ints, the adventure's score), the progress (104), the audio
// settings (6), the tutorial block (13) and the statistics (40).
constexpr size_t kRecordStart = 3;
constexpr size_t kRecordSize = 292;
constexpr size_t kHighScoresAt = 5;
constexpr size_t kSeenHintScreensAt = 243;
constexpr size_t kSeenGoalHelpAt = 239;
constexpr size_t kExperienceMaskAt = 252;
constexpr int32_t kTreasureHintBit = 12;
constexpr int32_t kWallsGoal = 3;
constexpr int32_t kLastSecondsExperience = 10;
// The classic slot's scenery variant, in the progress block after the fresh flag (1), the modes in
// progress (4) and the slot's score and level (8).
constexpr size_t kClassicSceneryAt = 129 + 1 + 4 + 8;
const std::vector<int32_t> kDefaultTable = {30000, 25000, 20000, 15000, 10000, 5000};

// An empty folder of the test's own for a player's runs.
fs::path workDir(const std::string& suffix = "") {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = info->name();
    std::replace(name.begin(), name.end(), '/', '-');
    const fs::path dir = fs::path(VESK_BINARY_DIR) / "e2e-meta" / (name + suffix);
    fs::remove_all(dir);
    return dir;
}

// A big-endian int of the game record in a store file's bytes.
int32_t recordInt(const std::string& store, size_t offset) {
    const size_t at = kRecordStart + offset;
    if (store.size() < at + 4) return -1;
    uint32_t value = 0;
    for (size_t i = 0; i < 4; ++i)
        value = value << 8 | static_cast<uint8_t>(store[at + i]);
    return static_cast<int32_t>(value);
}

std::vector<int32_t> highScoreTable(const std::string& store, size_t table) {
    std::vector<int32_t> entries;
    for (size_t k = 0; k < 6; ++k)
        entries.push_back(recordInt(store, kHighScoresAt + (table * 6 + k) * 4));
    return entries;
}

bool entered(const DriverRun& run, int32_t screen) {
    const std::vector<int32_t> order = run.screens();
    return std::find(order.begin(), order.end(), screen) != order.end();
}

size_t timesEntered(const DriverRun& run, int32_t screen) {
    const std::vector<int32_t> order = run.screens();
    return static_cast<size_t>(std::count(order.begin(), order.end(), screen));
}

bool offersContinue(const DriverRun& run) {
    const flowwalk::TraceEntry* menu = run.lastOn(kMainMenu);
    return menu != nullptr &&
           std::find(menu->list.begin(), menu->list.end(), kContinueGame) != menu->list.end();
}

// The slot level and score the game screen showed when it was last entered.
std::pair<int32_t, int32_t> levelAndScore(const DriverRun& run) {
    return {fieldOnEntry(run, kGame, "level"), fieldOnEntry(run, kGame, "score")};
}

// From the main menu back into the game of the mode in progress: its row of the game mode menu
// asks whether to continue it.
bool continueMode(Driver& player, int32_t row) {
    return player.press(kMainMenu, kPlay) && player.pickRow(kGameModeMenu, row) &&
           player.press(kContinueGameQuery, kYes) && playOnUntil(player, kGame);
}

// The running game paused and quit to the main menu, which saves it.
bool quitToMenu(Driver& player) {
    return player.press(kGame, kPause) && player.press(kPauseMenu, kQuitGame) &&
           player.press(kQuitConfirm, kYes) && player.expectScreen(kMainMenu);
}

struct Language {
    const char* name;
    int32_t row;  // of the start-up language choice (en, de, es, fr, it)
};

class MetaGameLanguageTest : public ::testing::TestWithParam<Language> {};

// Two classic levels won: the level number and the slot's score rise with each; quit to the menu
// and continued, the game is back at the same level and score; then failed with 20000 points more,
// its total enters the classic table at its place: the tally shows the high-score line and the
// high scores show the new row (pictures "failed-tally", "new-row-*" and "classic-table").
TEST_P(MetaGameLanguageTest, AClassicGameIsWonContinuedAndFailedIntoTheHighScores) {
    Driver player(workDir());
    player.enableCheats();
    ASSERT_TRUE(player.start(GetParam().row));
    ASSERT_TRUE(startMode(player, kClassicRow));
    EXPECT_EQ(levelAndScore(player.run()), std::make_pair(0, 0));

    ASSERT_TRUE(typeCheat(player, kWinLevel, 6000) && playOnUntil(player, kLevelCompleted));
    ASSERT_TRUE(player.shoot(kLevelCompleted, "won-tally-total"));
    ASSERT_TRUE(player.press(kLevelCompleted, kContinue) && player.settle(1500) &&
                playOnUntil(player, kGame));
    EXPECT_TRUE(entered(player.run(), kLoadNextLevelAndSave));
    const auto [level1, score1] = levelAndScore(player.run());
    EXPECT_EQ(level1, 1);
    EXPECT_GT(score1, 0);
    ASSERT_TRUE(winAndGoOn(player));
    const auto [level2, score2] = levelAndScore(player.run());
    EXPECT_EQ(level2, 2);
    EXPECT_GT(score2, score1);

    ASSERT_TRUE(quitToMenu(player));
    EXPECT_TRUE(offersContinue(player.run()));
    ASSERT_TRUE(player.press(kMainMenu, kContinueGame));
    EXPECT_TRUE(entered(player.run(), kLoadSavedGame));
    ASSERT_TRUE(player.expectScreen(kGame));
    EXPECT_EQ(levelAndScore(player.run()), std::make_pair(level2, score2));

    ASSERT_TRUE(typeCheat(player, kAddPoints));
    ASSERT_TRUE(typeCheat(player, kFailLevel, 6000) && playOnUntil(player, kLevelFailed));
    ASSERT_TRUE(player.shoot(kLevelFailed, "failed-tally"));
    ASSERT_TRUE(player.press(kLevelFailed, kOk));
    ASSERT_TRUE(player.expectScreen(kHighScoreViewAfterGame));
    // The new row blinks once the list is in: shot every 350 ms from the screen's start (the
    // blink's period is 300 ms, so the shots fall on both its phases), then steady.
    ASSERT_TRUE(player.settle(50));
    for (int32_t shot = 0; shot < kBlinkShots; ++shot) {
        ASSERT_TRUE(player.shoot(kHighScoreViewAfterGame, "new-row-" + std::to_string(shot)));
        ASSERT_TRUE(player.settle(50));
    }
    ASSERT_TRUE(player.settle(6000));
    ASSERT_TRUE(player.shoot(kHighScoreViewAfterGame, "new-row-steady"));

    // The high-score view of the menu lists it too.
    ASSERT_TRUE(player.key(kHighScoreViewAfterGame, "fire", kOk));
    ASSERT_TRUE(playOnUntil(player, kMainMenu));
    // Saved on the way to the menu, the game's total is in the stored classic table at its place, the last
    // default gone.
    const std::string store = fileBytes(player.run().installDir / "veskgd.rs");
    const std::vector<int32_t> table = highScoreTable(store, 0);
    EXPECT_TRUE(std::is_sorted(table.rbegin(), table.rend()));
    std::vector<int32_t> added;
    std::set_difference(table.begin(), table.end(), kDefaultTable.begin(), kDefaultTable.end(),
                        std::back_inserter(added), std::greater<>());
    ASSERT_EQ(added.size(), 1u);
    EXPECT_GE(added[0], score2 + 20000);
    EXPECT_EQ(table.back(), 10000);

    EXPECT_FALSE(offersContinue(player.run()));
    ASSERT_TRUE(player.press(kMainMenu, kHighScores) && player.pickRow(kHighScoreMenu, kClassicRow));
    ASSERT_TRUE(player.shoot(kHighScoreView, "classic-table"));
    player.finish();
    for (const char* shot : {"won-tally-total", "failed-tally", "new-row-steady", "classic-table"})
        ASSERT_TRUE(fs::exists(player.frame(shot))) << shot;
    // The new row blinks: some shots show it, some do not; in the end it stays.
    const std::string steady = fileBytes(player.frame("new-row-steady"));
    int32_t hidden = 0;
    for (int32_t shot = 0; shot < kBlinkShots; ++shot)
        hidden += fileBytes(player.frame("new-row-" + std::to_string(shot))) != steady ? 1 : 0;
    EXPECT_GT(hidden, 0);
    EXPECT_LT(hidden, kBlinkShots);
}

INSTANTIATE_TEST_SUITE_P(Languages, MetaGameLanguageTest,
                         ::testing::Values(Language{"English", 0}, Language{"German", 1}),
                         [](const ::testing::TestParamInfo<Language>& info) {
                             return std::string(info.param.name);
                         });

// A challenge game whose first level is won with the next level's goal forced to walls: the walls
// explanation shows once, when that level starts (after the level's save). The program is killed
// there, and again in the middle of the continued level: after each restart the main menu offers
// Continue, the game continues at the saved level and score, and the game record (slot, high
// scores, unlocks, experiences, seen hints) is the one the last save wrote.
TEST(MetaGameTest, KilledAfterALevelSaveAndMidLevelTheGameComesBackAsSaved) {
    Driver player(workDir());
    player.enableCheats();
    ASSERT_TRUE(player.start());
    ASSERT_TRUE(startMode(player, kChallengeRow));
    ASSERT_TRUE(typeCheat(player, kForceWallsGoal));
    ASSERT_TRUE(winAndGoOn(player));
    // The walls goal was explained when its level started, and the level's save came before.
    EXPECT_EQ(player.run().lastOn(kTutorialMessage) != nullptr, true);
    const auto saved = levelAndScore(player.run());
    EXPECT_EQ(saved.first, 1);
    ASSERT_TRUE(player.event(kGame, "kill"));

    ASSERT_TRUE(player.restart());
    const std::string afterFirstKill = fileBytes(player.afterSession(0, "veskgd.rs"));
    ASSERT_EQ(afterFirstKill.size(), kRecordStart + kRecordSize);
    EXPECT_EQ(recordInt(afterFirstKill, kSeenGoalHelpAt) >> kWallsGoal & 1, 0);
    ASSERT_TRUE(continueMode(player, kChallengeRow));
    EXPECT_TRUE(entered(player.run(), kLoadSavedGame));
    EXPECT_EQ(levelAndScore(player.run()), saved);
    ASSERT_TRUE(player.key(kGame, "right", kRightCode) && player.settle(2000));
    ASSERT_TRUE(player.event(kGame, "kill"));

    ASSERT_TRUE(player.restart());
    EXPECT_EQ(fileBytes(player.afterSession(1, "veskgd.rs")), afterFirstKill);
    ASSERT_TRUE(continueMode(player, kChallengeRow));
    EXPECT_TRUE(entered(player.run(), kLoadSavedGame));
    EXPECT_EQ(levelAndScore(player.run()), saved);
    // Quit at once: the record written again is the one read back, with the walls explanation,
    // shown again after the continue, now noted as seen.
    ASSERT_TRUE(quitToMenu(player));
    std::string expected = afterFirstKill;
    expected[kRecordStart + kSeenGoalHelpAt + 3] =
        static_cast<char>(expected[kRecordStart + kSeenGoalHelpAt + 3] | 1 << kWallsGoal);
    EXPECT_EQ(fileBytes(player.run().installDir / "veskgd.rs"), expected);
}

// The game record of a quit classic game, damaged as a player's file may be: cut short, a count
// byte the format does not hold, a record size of 0xFFFF, a record too short for its blocks, random
// bytes of the right length, every byte of the record flipped. Each start tells the player that the
// saved game could not be loaded and names the file on standard error, keeps the damaged bytes
// beside the store, and plays on from a new game (nothing to continue, the default high scores);
// the first save writes a new record and leaves the kept bytes as they were.
TEST(MetaGameTest, ADamagedGameRecordIsKeptAndToldAndTheGamePlaysOnFromDefaults) {
    Driver maker(workDir("-saved"));
    ASSERT_TRUE(maker.start());
    ASSERT_TRUE(startMode(maker, kClassicRow));
    ASSERT_TRUE(quitToMenu(maker));
    const fs::path savedInstall = maker.run().installDir;
    const std::string saved = fileBytes(savedInstall / "veskgd.rs");
    ASSERT_EQ(saved.size(), kRecordStart + kRecordSize);

    struct Damage {
        const char* name;
        std::string bytes;
        const char* cause;  // what the error line says
    };
    std::string flipped = saved;
    for (size_t i = kRecordStart; i < flipped.size(); ++i)
        flipped[i] = static_cast<char>(flipped[i] ^ 0xFF);
    std::string shortRecord = saved.substr(0, kRecordStart + 100);
    shortRecord[1] = 0;
    shortRecord[2] = 100;
    std::string countByte = saved;
    countByte[0] = static_cast<char>(0x80);
    std::string sizeFFFF = saved;
    sizeFFFF[1] = sizeFFFF[2] = static_cast<char>(0xFF);
    std::string random = saved;
    uint32_t state = 12345;
    for (size_t i = kRecordStart; i < random.size(); ++i) {
        state = state * 1103515245u + 12345u;
        random[i] = static_cast<char>(state >> 16);
    }
    for (const Damage& damage :
         {Damage{"cut", saved.substr(0, 150), "a record runs past the end of the file"},
          Damage{"count", countByte, "its record count is out of range"},
          Damage{"size", sizeFFFF, "a record runs past the end of the file"},
          Damage{"short", shortRecord, "its record holds 100 bytes where 292 belong"},
          Damage{"random", random, "its record is damaged"},
          Damage{"flipped", flipped, "its record is damaged"}}) {
        SCOPED_TRACE(damage.name);
        Driver player(workDir(std::string("-") + damage.name));
        player.alterInstall([&](const fs::path& install) {
            for (const auto& entry : fs::directory_iterator(savedInstall))
                if (entry.path().extension() == ".rs")
                    fs::copy_file(entry.path(), install / entry.path().filename(),
                                  fs::copy_options::overwrite_existing);
            std::ofstream(install / "veskgd.rs", std::ios::binary | std::ios::trunc) << damage.bytes;
        });
        ASSERT_TRUE(player.startAfterLoadFailure());
        const fs::path install = player.run().installDir;
        const std::string line = "vesk: " + (install / "veskgd.rs").string() + ": " + damage.cause;
        EXPECT_NE(player.run().output.find(line), std::string::npos) << player.run().output;
        EXPECT_EQ(fileBytes(install / "veskgd.rs.damaged"), damage.bytes);
        EXPECT_FALSE(offersContinue(player.run()));
        ASSERT_TRUE(player.press(kMainMenu, kHighScores) && player.pickRow(kHighScoreMenu, kClassicRow));
        ASSERT_TRUE(player.shoot(kHighScoreView, "table"));
        ASSERT_TRUE(player.press(kHighScoreView, 7) && player.press(kHighScoreMenu, 7));
        ASSERT_TRUE(startMode(player, kClassicRow));
        EXPECT_EQ(levelAndScore(player.run()), std::make_pair(0, 0));
        ASSERT_TRUE(quitToMenu(player));
        const fs::path after = player.run().installDir;
        const std::string rewritten = fileBytes(after / "veskgd.rs");
        ASSERT_EQ(rewritten.size(), kRecordStart + kRecordSize);
        EXPECT_EQ(highScoreTable(rewritten, 0), kDefaultTable);
        EXPECT_EQ(fileBytes(after / "veskgd.rs.damaged"), damage.bytes);
        // Told once: the next start reads the new record without a word.
        ASSERT_TRUE(player.restart());
        EXPECT_EQ(player.run().output.find("vesk: "), std::string::npos) << player.run().output;
    }
}

// A classic level won with at most five seconds left unlocks experience 10: its notice follows the
// level's tally, and the experiences menu lists all twelve with it unlocked (pictures "notice",
// "menu", "view-*"); left and right step through the experiences view.
TEST(MetaGameTest, ALevelWonInItsLastSecondsUnlocksItsExperience) {
    Driver player(workDir());
    player.enableCheats();
    ASSERT_TRUE(player.start());
    ASSERT_TRUE(startMode(player, kClassicRow));
    const int32_t timeLeft = std::atoi(player.run().lastOn(kGame)->field("timeLeft").c_str());
    ASSERT_GT(timeLeft, 10000);
    // The level's time starts with the first move after the intro (2.3 s of play); typing the
    // code takes about six seconds more.
    ASSERT_TRUE(player.settle(6000));
    ASSERT_TRUE(player.key(kGame, "right", kRightCode) && player.settle(timeLeft - 9000));
    ASSERT_TRUE(typeCheat(player, kWinLevel, 4000));
    ASSERT_TRUE(playOnUntil(player, kExperienceNoticeFirst));
    ASSERT_TRUE(player.shoot(kExperienceNoticeFirst, "notice"));
    ASSERT_TRUE(player.press(kExperienceNoticeFirst, kOk));
    ASSERT_TRUE(player.shoot(kExperienceUnlocked, "unlocked"));
    ASSERT_TRUE(player.press(kExperienceUnlocked, kOk));
    ASSERT_TRUE(playOnUntil(player, kLevelCompleted));
    ASSERT_TRUE(player.press(kLevelCompleted, kContinue) && player.settle(1500) &&
                playOnUntil(player, kGame));
    const std::string store = fileBytes(player.run().installDir / "veskgd.rs");
    EXPECT_EQ(recordInt(store, kExperienceMaskAt), 1 << kLastSecondsExperience);

    ASSERT_TRUE(quitToMenu(player));
    ASSERT_TRUE(player.press(kMainMenu, kExperiences));
    ASSERT_EQ(player.run().lastOn(kExperiencesMenu)->rows, 12);
    ASSERT_TRUE(player.shoot(kExperiencesMenu, "menu"));
    ASSERT_TRUE(player.pickRow(kExperiencesMenu, kLastSecondsExperience));
    ASSERT_TRUE(player.shoot(kExperiencesView, "view-10"));
    ASSERT_TRUE(player.key(kExperiencesView, "right", kRightCode));
    ASSERT_TRUE(player.shoot(kExperiencesView, "view-11"));
    ASSERT_TRUE(player.key(kExperiencesView, "right", kRightCode));
    ASSERT_TRUE(player.shoot(kExperiencesView, "view-0"));
    ASSERT_TRUE(player.key(kExperiencesView, "left", kLeftCode));
    ASSERT_TRUE(player.key(kExperiencesView, "left", kLeftCode));
    ASSERT_TRUE(player.shoot(kExperiencesView, "view-10-again"));
    player.finish();
    for (const char* shot : {"notice", "unlocked", "menu", "view-10", "view-11", "view-0", "view-10-again"})
        ASSERT_TRUE(fs::exists(player.frame(shot))) << shot;
    // Stepping round the twelve comes back to the same page.
    EXPECT_EQ(fileBytes(player.frame("view-10")), fileBytes(player.frame("view-10-again")));
    EXPECT_NE(fileBytes(player.frame("view-10")), fileBytes(player.frame("view-11")));
    EXPECT_NE(fileBytes(player.frame("view-11")), fileBytes(player.frame("view-0")));
}

// The wandering treasure's hint shows the first time a treasure comes onto the board, and never
// again: not for a second treasure, not in the game continued after a restart.
TEST(MetaGameTest, TheTreasureHintShowsOnceInTheWholeGame) {
    Driver player(workDir());
    player.enableCheats();
    ASSERT_TRUE(player.start());
    ASSERT_TRUE(startMode(player, kClassicRow));
    ASSERT_TRUE(typeCheat(player, kPlaceTreasure, 1500));
    ASSERT_TRUE(player.expectScreen(kTutorialMessage));
    ASSERT_TRUE(player.shoot(kTutorialMessage, "treasure-hint"));
    ASSERT_TRUE(player.key(kTutorialMessage, "fire", kOk));
    ASSERT_TRUE(typeCheat(player, kPlaceTreasure, 1500));
    EXPECT_EQ(player.screen(), kGame);
    ASSERT_TRUE(quitToMenu(player));
    EXPECT_EQ(timesEntered(player.run(), kTutorialMessage), 1u);
    const std::string store = fileBytes(player.run().installDir / "veskgd.rs");
    EXPECT_EQ(recordInt(store, kSeenHintScreensAt) >> kTreasureHintBit & 1, 1);

    ASSERT_TRUE(player.restart());
    ASSERT_TRUE(continueMode(player, kClassicRow));
    ASSERT_TRUE(player.settle(3000));
    ASSERT_TRUE(typeCheat(player, kPlaceTreasure, 1500));
    EXPECT_EQ(player.screen(), kGame);
    EXPECT_FALSE(entered(player.run(), kTutorialMessage));
}

// A classic game's levels won one after the other by the win code: the scenery set changes when
// level 0 starts and at every fifth level, and stays in between (pictures "level-*"). A new game
// after the failed one starts with a set other than the one the slot was left with.
TEST(MetaGameTest, TheClassicSceneryChangesAtLevelZeroAndEveryFifthLevel) {
    Driver player(workDir());
    player.enableCheats();
    ASSERT_TRUE(player.start());
    ASSERT_TRUE(startMode(player, kClassicRow));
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
    ASSERT_EQ(store.size(), kRecordStart + kRecordSize);
    const int32_t leftWith = store[kRecordStart + kClassicSceneryAt];
    ASSERT_TRUE(startMode(player, kClassicRow));
    EXPECT_EQ(fieldOnEntry(player.run(), kGame, "level"), 0);
    EXPECT_NE(fieldOnEntry(player.run(), kGame, "scenery"), leftWith);
    player.finish();
    EXPECT_NE(fileBytes(player.frame("level-4")), fileBytes(player.frame("level-5")));
}

}  // namespace
