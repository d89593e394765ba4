// What a player does with the whole flow, each goal one scenario on the real game headless over our
// content: the options kept across a restart, leaving through the confirmation and the Outro, the
// more-games page handed to the browser once, a store that cannot be written, the game modes
// started, the sound heard over the menu. Each scenario names the screens and commands it takes and
// checks what the screen trace shows.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "tests/e2e/FlowDriver.h"
#include "tests/e2e/FrameReference.h"
#include "tests/e2e/SoundClips.h"

namespace {

namespace fs = std::filesystem;
using flowwalk::Driver;

// Screens and commands the scenarios take (names as in content/database/names/screens.txt).
constexpr int32_t kMainMenu = 1;
constexpr int32_t kGame = 7;
constexpr int32_t kOptionsMenu = 14;
constexpr int32_t kStartTutorialQuery = 16;
constexpr int32_t kTutorialMessage = 18;
constexpr int32_t kLocationSelection = 24;
constexpr int32_t kLanguageMenu = 42;
constexpr int32_t kLanguageSwitch = 43;
constexpr int32_t kGameModeMenu = 52;
constexpr int32_t kExitConfirm = 63;
constexpr int32_t kLoadGame = 65;
constexpr int32_t kUnloadApplication = 68;
constexpr int32_t kSaveOptions = 71;
constexpr int32_t kSaveOptionsFailed = 72;
constexpr int32_t kOutro = 79;
constexpr int32_t kOpenBrowserConfirm = 92;
constexpr int32_t kBrowserMessage = 93;
constexpr int32_t kExitToOpenBrowserConfirm = 94;
constexpr int32_t kViewTutorialsQuery = 95;
constexpr int32_t kPauseMenu = 46;
constexpr int32_t kQuitConfirm = 48;
constexpr int32_t kLoadSavedGame = 66;
constexpr int32_t kQuitToMainMenu = 75;

// The sound bank's slots of a small and a large chain's removal (content/sound/bank.txt).
constexpr int32_t kChainSmallSound = 2;
constexpr int32_t kChainLargeSound = 4;

constexpr int32_t kOk = 0;
constexpr int32_t kPause = 12;
constexpr int32_t kResume = 16;
constexpr int32_t kQuitGame = 31;
constexpr int32_t kContinueGame = 26;
constexpr int32_t kYes = 3;
constexpr int32_t kNo = 4;
constexpr int32_t kBack = 7;
constexpr int32_t kMusic = 24;
constexpr int32_t kEffects = 25;
constexpr int32_t kPlay = 28;
constexpr int32_t kOptions = 29;
constexpr int32_t kMoreGames = 33;
constexpr int32_t kLanguage = 37;
constexpr int32_t kGermanRow = 1;  // the descriptor offers en, de, es, fr, it

fs::path workDir() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    return fs::path(VESK_BINARY_DIR) / "e2e-scenarios" / info->name();
}

bool entered(const flowwalk::DriverRun& run, int32_t screen) {
    const std::vector<int32_t> order = run.screens();
    return std::find(order.begin(), order.end(), screen) != order.end();
}

// Play chosen on the main menu, the tutorial declined and the game mode picked from its menu.
bool startGameMode(Driver& player, int32_t mode) {
    return player.press(kMainMenu, kPlay) && player.press(kStartTutorialQuery, kNo) &&
           player.pickRow(kGameModeMenu, mode);
}

// In the options the player switches to German, switches music and effects off and leaves: the
// settings are saved on the way out, and the next start keeps the language without asking.
TEST(FlowScenariosTest, OptionsKeepTheLanguageAndSwitchTheSound) {
    Driver player(workDir());
    ASSERT_TRUE(player.start());
    ASSERT_TRUE(player.press(kMainMenu, kOptions));
    ASSERT_TRUE(player.event(kOptionsMenu, "shot options-en"));
    ASSERT_TRUE(player.press(kOptionsMenu, kLanguage));
    ASSERT_TRUE(player.pickRow(kLanguageMenu, kGermanRow));
    ASSERT_TRUE(entered(player.run(), kLanguageSwitch));
    EXPECT_EQ(player.run().last()->field("language"), "de");
    // The options now read in German: the rows' and the soft keys' labels are drawn anew.
    ASSERT_TRUE(player.event(kOptionsMenu, "shot options-de"));
    const e2e::DecodedFrame english = e2e::readFramePng(player.run().framesDir / "options-en.png");
    const e2e::DecodedFrame german = e2e::readFramePng(player.run().framesDir / "options-de.png");
    ASSERT_TRUE(english.ok && german.ok);
    auto bandDiffers = [&](uint32_t top, uint32_t bottom) {
        for (uint32_t y = top; y < bottom && y < english.height; ++y)
            for (uint32_t x = 0; x < english.width; ++x)
                if (english.rgbAt(x, y) != german.rgbAt(x, y)) return true;
        return false;
    };
    EXPECT_TRUE(bandDiffers(60, 100)) << "the title reads the same in German";
    EXPECT_TRUE(bandDiffers(740, 800)) << "the soft keys read the same in German";
    ASSERT_TRUE(player.press(kOptionsMenu, kMusic));
    ASSERT_TRUE(player.press(kOptionsMenu, kEffects));
    ASSERT_TRUE(player.press(kOptionsMenu, kBack));
    EXPECT_TRUE(entered(player.run(), kSaveOptions))
        << "changed settings are saved when the options are left";
    const flowwalk::TraceEntry* menu = player.run().lastOn(kMainMenu);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->field("language"), "de");
    EXPECT_EQ(menu->field("music"), "0");
    EXPECT_EQ(menu->field("effects"), "0");

    // The next start asks no language and shows German; the sound question decides the sound anew.
    ASSERT_TRUE(player.restart(false));
    const std::vector<int32_t> order = player.run().screens();
    EXPECT_EQ(std::count(order.begin(), order.end(), 44), 0) << "the stored language was asked again";
    EXPECT_EQ(player.run().lastOn(kMainMenu)->field("language"), "de");
}

// Exit from the main menu goes through the confirmation and the Outro, and the game ends normally.
TEST(FlowScenariosTest, ExitGoesThroughTheConfirmationAndTheOutro) {
    Driver player(workDir());
    ASSERT_TRUE(player.start());
    ASSERT_TRUE(player.press(kMainMenu, kQuitGame));
    ASSERT_TRUE(player.press(kExitConfirm, kYes));
    const std::vector<int32_t> order = player.run().screens();
    const std::vector<int32_t> tail(order.end() - 4, order.end());
    EXPECT_EQ(tail, (std::vector<int32_t>{kMainMenu, kExitConfirm, kUnloadApplication, kOutro}));
    EXPECT_EQ(player.run().exitCode, 0);
    EXPECT_TRUE(player.run().urls.empty());
}

// The more-games item: Yes and Yes again ends the program and hands the configured https address of
// the current language to the shell once; No goes back to the menu.
TEST(FlowScenariosTest, MoreGamesHandsTheAddressOnceOrGoesBack) {
    struct Case {
        int32_t languageRow;
        const char* url;
    };
    for (const Case& c : {Case{0, "https://games.example.org/norvik-vesk/en"},
                          Case{kGermanRow, "https://games.example.org/norvik-vesk/de"}}) {
        SCOPED_TRACE(c.url);
        Driver player(workDir() / ("language-" + std::to_string(c.languageRow)));
        ASSERT_TRUE(player.start(c.languageRow));
        ASSERT_TRUE(player.press(kMainMenu, kMoreGames));
        ASSERT_TRUE(player.press(kOpenBrowserConfirm, kYes));
        ASSERT_TRUE(player.press(kExitToOpenBrowserConfirm, kYes));
        EXPECT_TRUE(entered(player.run(), kBrowserMessage));
        EXPECT_EQ(player.run().exitCode, 0);
        EXPECT_EQ(player.run().urls, std::vector<std::string>{c.url});
    }
    // A language switched in the options: the main menu sets the item up again in the new language
    // when it is entered (the first menu's load set it up in English).
    Driver switched(workDir() / "switched");
    ASSERT_TRUE(switched.start());
    ASSERT_TRUE(switched.press(kMainMenu, kOptions));
    ASSERT_TRUE(switched.press(kOptionsMenu, kLanguage));
    ASSERT_TRUE(switched.pickRow(kLanguageMenu, kGermanRow));
    ASSERT_TRUE(switched.press(kOptionsMenu, kBack));
    ASSERT_TRUE(switched.press(kMainMenu, kMoreGames));
    ASSERT_TRUE(switched.press(kOpenBrowserConfirm, kYes));
    ASSERT_TRUE(switched.press(kExitToOpenBrowserConfirm, kYes));
    EXPECT_EQ(switched.run().urls, std::vector<std::string>{"https://games.example.org/norvik-vesk/de"});

    Driver decline(workDir() / "no");
    ASSERT_TRUE(decline.start());
    ASSERT_TRUE(decline.press(kMainMenu, kMoreGames));
    ASSERT_TRUE(decline.press(kOpenBrowserConfirm, kNo));
    EXPECT_EQ(decline.screen(), kMainMenu);
    EXPECT_TRUE(decline.run().urls.empty());
}

// A game record that cannot be written (a folder in its file's place): leaving the options with a
// changed setting shows the save-failed message, and the game goes on to the menu.
TEST(FlowScenariosTest, ABlockedStoreShowsTheSaveFailedScreen) {
    Driver player(workDir());
    player.blockStores({"veskgd.rs"});
    ASSERT_TRUE(player.start());
    ASSERT_TRUE(player.press(kMainMenu, kOptions));
    ASSERT_TRUE(player.press(kOptionsMenu, kMusic));
    ASSERT_TRUE(player.press(kOptionsMenu, kBack));
    ASSERT_TRUE(player.expectScreen(kSaveOptionsFailed));
    ASSERT_TRUE(player.press(kSaveOptionsFailed, kOk));
    EXPECT_EQ(player.screen(), kMainMenu);
}

// Each game mode starts from the game mode menu: the two scored modes and the tutorial load their
// first level and reach the game screen in their mode (the tutorial's first step shows its hint
// screen over it at once); the adventure goes to its location list, asking first whether its hints
// are wanted.
TEST(FlowScenariosTest, EachGameModeStarts) {
    for (int32_t mode : {0, 1, 3}) {
        SCOPED_TRACE(mode);
        Driver player(workDir() / std::to_string(mode));
        ASSERT_TRUE(player.start());
        ASSERT_TRUE(startGameMode(player, mode));
        EXPECT_TRUE(entered(player.run(), kLoadGame));
        EXPECT_TRUE(entered(player.run(), kGame));
        ASSERT_EQ(player.screen(), mode == 3 ? kTutorialMessage : kGame);
        EXPECT_EQ(player.run().last()->field("mode"), std::to_string(mode));
    }
    Driver adventurer(workDir() / "2");
    ASSERT_TRUE(adventurer.start());
    ASSERT_TRUE(startGameMode(adventurer, 2));
    ASSERT_TRUE(adventurer.press(kViewTutorialsQuery, kNo));
    EXPECT_EQ(adventurer.screen(), kLocationSelection);
    EXPECT_EQ(adventurer.run().last()->field("mode"), "2");

    // Yes to the tutorial offer loads the tutorial's level and goes to the game screen, where the
    // first step's hint screen comes up.
    Driver learner(workDir() / "tutorial");
    ASSERT_TRUE(learner.start());
    ASSERT_TRUE(learner.press(kMainMenu, kPlay));
    ASSERT_TRUE(learner.press(kStartTutorialQuery, kYes));
    EXPECT_TRUE(entered(learner.run(), kLoadGame));
    EXPECT_TRUE(entered(learner.run(), kGame));
    EXPECT_EQ(learner.screen(), kTutorialMessage);
}

// The bytes of a puzzle store's board cells (the board block follows the 469-byte board state
// block; the store file puts three bytes before its record).
std::string boardCells(const fs::path& store) {
    std::ifstream in(store, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return bytes.size() >= 3 + 469 + 36 ? bytes.substr(3 + 469, 36) : std::string();
}

// A classic game started, its figure moved once, then paused.
void startClassicAndPause(Driver& player) {
    ASSERT_TRUE(startGameMode(player, 0));
    ASSERT_TRUE(player.key(kGame, "right", -5));
    ASSERT_TRUE(player.press(kGame, kPause));
    ASSERT_TRUE(player.expectScreen(kPauseMenu));
}

// A running classic game quit to the menu (which saves it), the program ended and started again:
// Continue Game, which the main menu offers while the mode is in progress, brings back the same
// level, score and board.
TEST(FlowScenariosTest, AQuitGameIsContinuedAfterARestart) {
    Driver player(workDir());
    ASSERT_TRUE(player.start());
    startClassicAndPause(player);
    const flowwalk::TraceEntry paused = *player.run().lastOn(kPauseMenu);
    ASSERT_TRUE(player.press(kPauseMenu, kQuitGame));
    ASSERT_TRUE(player.press(kQuitConfirm, kYes));
    EXPECT_TRUE(entered(player.run(), kQuitToMainMenu));
    ASSERT_EQ(player.screen(), kMainMenu);
    EXPECT_EQ(player.run().last()->field("phase"), "0");

    ASSERT_TRUE(player.restart());
    ASSERT_TRUE(player.press(kMainMenu, kContinueGame));
    EXPECT_TRUE(entered(player.run(), kLoadSavedGame));
    ASSERT_EQ(player.screen(), kGame);
    const flowwalk::TraceEntry* continued = player.run().lastOn(kGame);
    EXPECT_EQ(continued->field("mode"), "0");
    EXPECT_EQ(continued->field("level"), paused.field("level"));
    EXPECT_EQ(continued->field("score"), paused.field("score"));
    // Saved again straight away, the board is the one saved before the restart.
    ASSERT_TRUE(player.press(kGame, kPause));
    ASSERT_TRUE(player.press(kPauseMenu, kQuitGame));
    ASSERT_TRUE(player.press(kQuitConfirm, kYes));
    const std::string before = boardCells(player.afterSession(0, "vesksf.rs"));
    ASSERT_FALSE(before.empty());
    EXPECT_EQ(boardCells(player.run().installDir / "vesksf.rs"), before);
}

// Paused and resumed, the level has the same time left; the time of a pause by losing the focus
// (resumed from the pause overlay by its soft key or a tap) does not count either.
TEST(FlowScenariosTest, PausingKeepsTheTimeLeft) {
    Driver player(workDir() / "menu");
    ASSERT_TRUE(player.start());
    startClassicAndPause(player);
    const std::string left = player.run().lastOn(kPauseMenu)->field("timeLeft");
    ASSERT_TRUE(player.event(kPauseMenu, "wait"));
    ASSERT_TRUE(player.press(kPauseMenu, kResume));
    ASSERT_EQ(player.screen(), kGame);
    EXPECT_EQ(player.run().lastOn(kGame)->field("timeLeft"), left);

    // The same play with a pause of the host in it: the focus lost for 8 s and the overlay shown
    // for 2 s more before it is resumed, 10.6 s away (with the steps' own 300 ms) that the level
    // must not count. The whole play stays well inside the first level's 52.5 s.
    constexpr int32_t kAwayMs = 8000 + 300 + 2000 + 300;
    const char* const resumes[] = {"key press soft1", "tap 55 770"};
    int32_t reference = 0;
    for (const char* resume : {"", resumes[0], resumes[1]}) {
        SCOPED_TRACE(resume);
        Driver host(workDir() / (std::string("host-") + (resume[0] == 'k'   ? "key"
                                                         : resume[0] == 't' ? "tap"
                                                                            : "none")));
        ASSERT_TRUE(host.start());
        ASSERT_TRUE(startGameMode(host, 0));
        ASSERT_TRUE(host.key(kGame, "right", -5));
        const bool away = resume[0] != 0;
        ASSERT_TRUE(host.events(kGame, {{away ? "focus lost" : "wait", 8000},
                                        {away ? "focus gained" : "wait", 2000},
                                        {away ? resume : "wait", 2000}}));
        ASSERT_TRUE(host.press(kGame, kPause));
        const int32_t timeLeft = std::atoi(host.run().lastOn(kPauseMenu)->field("timeLeft").c_str());
        if (resume[0] == 0) {
            reference = timeLeft;
            continue;
        }
        EXPECT_NEAR(timeLeft - reference, kAwayMs, 200) << "the time away from the game was counted";
    }
}

// The largest sample of the captured sound between two points in time (ms; to the end when `toMs`
// is negative); -1 when nothing was captured.
int32_t loudestBetween(const fs::path& wav, int32_t fromMs, int32_t toMs) {
    const std::optional<e2e::WavSamples> captured = e2e::readWavFile(wav);
    if (!captured) return -1;
    const size_t end = toMs < 0 ? captured->samples.size() : captured->indexAt(toMs);
    int32_t loudest = 0;
    for (size_t i = captured->indexAt(fromMs); i < end; ++i)
        loudest = std::max(loudest, std::abs(captured->samples[i]));
    return loudest;
}

// A sound slot's clip from the built pack's sound bank.
std::optional<e2e::WavSamples> effectClip(int32_t slot) {
    const std::optional<std::vector<uint8_t>> bytes =
        e2e::soundBankClip(fs::path(VESK_BINARY_DIR) / "vesk.res", slot);
    return bytes ? e2e::readWav(*bytes) : std::nullopt;
}

// With music and effects on, the main menu plays its music; answered No, the game is silent.
TEST(FlowScenariosTest, TheMenuIsHeardWithSoundOnAndSilentWithSoundOff) {
    for (bool sound : {true, false}) {
        SCOPED_TRACE(sound);
        Driver player(workDir() / (sound ? "on" : "off"));
        player.captureAudio(true);
        ASSERT_TRUE(player.start(0, sound));
        ASSERT_TRUE(player.press(kMainMenu, kOptions));  // a while on the menu before it
        const int32_t menuMs = std::atoi(player.run().lastOn(kMainMenu)->field("time").c_str());
        const int32_t loudest = loudestBetween(player.run().audio, menuMs, -1);
        ASSERT_GE(loudest, 0) << "no sound was captured";
        if (sound)
            EXPECT_GT(loudest, 0) << "the main menu is silent with music on";
        else
            EXPECT_EQ(loudest, 0) << "sound was heard with music and effects off";
    }
}

// The moves on the first classic board of which the third removes a chain of up to five pieces.
bool playAChain(Driver& player) {
    return player.events(kGame,
                         {{"key press right", 2000}, {"key press up", 2000}, {"key press right", 3000}});
}

// With music and effects on, a level in play is heard (its music, the figure's moves); with both
// switched off in the options, the same play, a chain removed in it, is silent.
TEST(FlowScenariosTest, ALevelIsHeardWithSoundOnAndSilentWithSoundOff) {
    for (bool sound : {true, false}) {
        SCOPED_TRACE(sound);
        Driver player(workDir() / (sound ? "on" : "off"));
        player.captureAudio(true);
        ASSERT_TRUE(player.start());
        if (!sound) {
            ASSERT_TRUE(player.press(kMainMenu, kOptions));
            ASSERT_TRUE(player.press(kOptionsMenu, kMusic));
            ASSERT_TRUE(player.press(kOptionsMenu, kEffects));
            ASSERT_TRUE(player.press(kOptionsMenu, kBack));
        }
        ASSERT_TRUE(startGameMode(player, 0));
        ASSERT_TRUE(playAChain(player));
        const flowwalk::TraceEntry* level = player.run().lastOn(kGame);
        ASSERT_NE(level, nullptr);
        EXPECT_EQ(level->field("music"), sound ? "1" : "0");
        EXPECT_EQ(level->field("effects"), sound ? "1" : "0");
        const int32_t levelMs = std::atoi(level->field("time").c_str());
        ASSERT_GT(levelMs, 0);
        const int32_t loudest = loudestBetween(player.run().audio, levelMs, -1);
        ASSERT_GE(loudest, 0) << "no sound was captured";
        if (sound)
            EXPECT_GT(loudest, 0) << "the level is silent with music and effects on";
        else
            EXPECT_EQ(loudest, 0) << "the level was heard with music and effects off";
    }
}

// The move that removes a chain is heard with that chain's own effect, over the level's music or,
// with the music switched off in the options, in a level silent until the figure's first move.
TEST(FlowScenariosTest, AChainIsHeardWithItsOwnEffect) {
    for (bool music : {true, false}) {
        SCOPED_TRACE(music);
        Driver player(workDir() / (music ? "music" : "effects-only"));
        player.captureAudio(true);
        ASSERT_TRUE(player.start());
        if (!music) {
            ASSERT_TRUE(player.press(kMainMenu, kOptions));
            ASSERT_TRUE(player.press(kOptionsMenu, kMusic));
            ASSERT_TRUE(player.press(kOptionsMenu, kBack));
        }
        ASSERT_TRUE(startGameMode(player, 0));
        ASSERT_TRUE(playAChain(player));
        const flowwalk::TraceEntry* level = player.run().lastOn(kGame);
        ASSERT_NE(level, nullptr);
        EXPECT_EQ(level->field("music"), music ? "1" : "0");
        EXPECT_EQ(level->field("effects"), "1");
        // The row was confirmed when the load began; the first move came 300 ms and a step's 8 s
        // later.
        const int32_t levelMs = std::atoi(level->field("time").c_str());
        const int32_t moveMs = std::atoi(player.run().lastOn(kLoadGame)->field("time").c_str()) + 8300;
        ASSERT_LT(levelMs, moveMs);
        if (!music) {
            EXPECT_EQ(loudestBetween(player.run().audio, levelMs, moveMs), 0)
                << "the level was heard without music";
        }
        // What is heard is the small chain's own effect, its clip from the pack's sound bank sample
        // for sample (an effect takes the one output while it plays), not just any sound; and not
        // the large chain's.
        const std::optional<e2e::WavSamples> captured = e2e::readWavFile(player.run().audio);
        ASSERT_TRUE(captured.has_value());
        const std::optional<e2e::WavSamples> smallChain = effectClip(kChainSmallSound);
        const std::optional<e2e::WavSamples> largeChain = effectClip(kChainLargeSound);
        ASSERT_TRUE(smallChain.has_value() && largeChain.has_value())
            << "the pack's sound bank lacks a chain clip";
        EXPECT_EQ(smallChain->rate, captured->rate);
        EXPECT_TRUE(
            e2e::findClip(captured->samples, smallChain->samples, captured->indexAt(moveMs)).has_value())
            << "the small chain's effect is not in the captured sound";
        EXPECT_FALSE(
            e2e::findClip(captured->samples, largeChain->samples, captured->indexAt(levelMs)).has_value())
            << "a large chain's effect was heard";
    }
}

}  // namespace
