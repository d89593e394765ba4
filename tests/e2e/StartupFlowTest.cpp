// The way from the program's start to the main menu, as a player goes it: the real program runs
// headless over a script on a copy of the built content pack in its own install folder (so that the
// record stores it writes stay there), and its screen trace tells which screens were entered, in
// which order, in which state the start-up was at each change, and when each start-up loading
// stage completed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "tests/e2e/HeadlessGameRun.h"

namespace {

namespace fs = std::filesystem;

// Screens of the start-up.
constexpr int kStartup = 83;
constexpr int kStartupProgress = 51;
constexpr int kLanguageChoice = 44;
constexpr int kSoundQuestion = 82;
constexpr int kWhiteBeforeSplash = 59;
constexpr int kSplash = 61;
constexpr int kSplashBackground = 62;
constexpr int kWhiteAfterSplash = 60;
constexpr int kLoadMenu = 64;
constexpr int kMainMenu = 1;

constexpr int kLastLoadingStage = 7;
constexpr int kSplashMs = 3 * 2000;

// The script leaves every screen far more time than it needs (virtual time costs nothing), so that
// a larger content pack that loads for longer still meets each question when it is answered.
// The soft keys drawn on the touch screen (480 x 800): left and right button centres.
constexpr const char* kTapLeftSoftKey = "tap 55 770";
constexpr const char* kTapRightSoftKey = "tap 430 770";

using ScreenEntry = e2e::TracedScreen;
using ProgramRun = e2e::GameRunResult;

// The entry of the first visit of a screen; fails the test when it was never entered.
const ScreenEntry& entryOf(const ProgramRun& run, int screen) {
    for (const ScreenEntry& entry : run.screens)
        if (entry.screen() == screen) return entry;
    ADD_FAILURE() << "screen " << screen << " was never entered";
    static const ScreenEntry none;
    return none;
}

class StartupFlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        const fs::path built(VESK_BINARY_DIR);
        ASSERT_TRUE(fs::exists(built / "vesk")) << "the program is not built";
        ASSERT_TRUE(fs::exists(built / "vesk.res")) << "the content pack is not built";
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        game.emplace(built / "e2e-startup" / info->name());
        installDir = game->installDir();
    }

    // Runs the program over the script (one event per line) in the install folder; every run's
    // frames go to one folder.
    ProgramRun runProgram(const std::string& name, const std::vector<std::string>& script) {
        framesRun = name;
        ProgramRun run = game->run(name, script);
        // A sanitizer build reports a fault of the program on its output.
        EXPECT_EQ(run.output.find("runtime error"), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find("Sanitizer"), std::string::npos) << run.output;
        return run;
    }

    // Whether the last run wrote the named frame.
    bool frameWritten(const std::string& name) const {
        return fs::exists(game->framesDir(framesRun) / (name + ".png"));
    }

    // The first start: the language list is moved one row down and chosen, the sound is switched on,
    // Start is tapped once during the splash (too early) and once after it.
    ProgramRun firstStart() {
        return runProgram("first", {
                                       "20000 key press down",
                                       std::string("21000 ") + kTapLeftSoftKey,  // Select
                                       std::string("22000 ") + kTapLeftSoftKey,  // Yes
                                       std::string("24000 ") + kTapLeftSoftKey,  // Start, too early
                                       std::string("40000 ") + kTapLeftSoftKey,  // Start
                                       "60000 shot menu",
                                       "+100 end",
                                   });
    }

    std::optional<e2e::HeadlessGame> game;
    fs::path installDir;
    std::string framesRun;
};

TEST_F(StartupFlowTest, FirstStartAsksForLanguageAndSoundAndReachesTheMainMenu) {
    const ProgramRun run = firstStart();
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(
        run.screenOrder(),
        (std::vector<int>{kStartup, kStartupProgress, kLanguageChoice, kSoundQuestion, kWhiteBeforeSplash,
                          kSplash, kSplashBackground, kWhiteAfterSplash, kLoadMenu, kMainMenu}));

    // The start-up stages ran one after another on the progress screen, one per frame, each once,
    // the last one to its end, before the first question came up.
    const ScreenEntry& progress = entryOf(run, kStartupProgress);
    std::vector<int> stages;
    for (const ScreenEntry& done : run.stagesDone) {
        stages.push_back(done.number("stageDone"));
        EXPECT_GE(done.number("time"), progress.number("time"));
        EXPECT_LE(done.number("time"), entryOf(run, kLanguageChoice).number("time"));
    }
    EXPECT_EQ(stages, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, kLastLoadingStage}));
    EXPECT_EQ(progress.number("stage"), 0);
    EXPECT_EQ(progress.number("loaded"), 0);
    const ScreenEntry& language = entryOf(run, kLanguageChoice);
    EXPECT_EQ(language.number("stage"), kLastLoadingStage);
    EXPECT_EQ(language.number("loaded"), 1);
    EXPECT_NE(language.text("language"), "-") << "a start language is chosen by the first stage";

    // Moving the list selected another language, and Select applied it.
    const std::string chosen = entryOf(run, kSoundQuestion).text("language");
    EXPECT_NE(chosen, language.text("language"));
    EXPECT_NE(chosen, "-");

    // Yes switched music and effects on.
    const ScreenEntry& splash = entryOf(run, kSplash);
    EXPECT_EQ(splash.number("music"), 1);
    EXPECT_EQ(splash.number("effects"), 1);

    // Start is offered only after the three splash images; the early tap did nothing.
    const ScreenEntry& loadMenu = entryOf(run, kLoadMenu);
    EXPECT_GE(loadMenu.number("time") - splash.number("time"), kSplashMs);
    EXPECT_EQ(loadMenu.number("startupDone"), 0);
    const ScreenEntry& mainMenu = entryOf(run, kMainMenu);
    EXPECT_EQ(mainMenu.number("startupDone"), 1);
    // The menu loading screen waits at least a second before it moves on.
    EXPECT_GE(mainMenu.number("time") - loadMenu.number("time"), 1000);
    EXPECT_EQ(mainMenu.text("language"), chosen);
    EXPECT_TRUE(frameWritten("menu"));
}

TEST_F(StartupFlowTest, SecondStartKeepsTheStoredLanguageWithoutAskingAndTakesTheNewSoundAnswer) {
    const ProgramRun first = firstStart();
    ASSERT_EQ(first.exitCode, 0) << first.output;
    // The first start chose a language other than the one it started in, so only the stored choice
    // can bring it back.
    ASSERT_GE(first.screens.size(), 3u);
    ASSERT_EQ(first.screens[2].screen(), kLanguageChoice);
    const std::string chosen = entryOf(first, kSoundQuestion).text("language");
    ASSERT_NE(chosen, entryOf(first, kLanguageChoice).text("language"));

    const ProgramRun second = runProgram("second", {
                                                       std::string("20000 ") + kTapRightSoftKey,  // No
                                                       std::string("40000 ") + kTapLeftSoftKey,   // Start
                                                       "60000 shot menu",
                                                       "+100 end",
                                                   });
    ASSERT_EQ(second.exitCode, 0) << second.output;
    EXPECT_EQ(second.screenOrder(),
              (std::vector<int>{kStartup, kStartupProgress, kSoundQuestion, kWhiteBeforeSplash, kSplash,
                                kSplashBackground, kWhiteAfterSplash, kLoadMenu, kMainMenu}));
    EXPECT_EQ(second.stagesDone.size(), static_cast<size_t>(kLastLoadingStage + 1));
    const ScreenEntry& question = entryOf(second, kSoundQuestion);
    EXPECT_EQ(question.number("stage"), kLastLoadingStage);
    EXPECT_EQ(question.number("loaded"), 1);
    EXPECT_EQ(question.text("language"), chosen);
    // No switched music and effects off, and they stay off up to the menu.
    for (int screen : {kSplash, kMainMenu}) {
        SCOPED_TRACE(screen);
        EXPECT_EQ(entryOf(second, screen).number("music"), 0);
        EXPECT_EQ(entryOf(second, screen).number("effects"), 0);
    }
    EXPECT_EQ(entryOf(second, kMainMenu).text("language"), chosen);
    EXPECT_TRUE(frameWritten("menu"));
}

TEST_F(StartupFlowTest, ExitOnTheLanguageChoiceEndsTheGameAndStoresNoLanguage) {
    const ProgramRun quit = runProgram("quit", {
                                                   std::string("20000 ") + kTapRightSoftKey,  // Exit
                                                   "22000 shot afterExit",
                                                   "+100 end",
                                               });
    ASSERT_EQ(quit.exitCode, 0) << quit.output;
    EXPECT_EQ(quit.screenOrder(), (std::vector<int>{kStartup, kStartupProgress, kLanguageChoice}));
    EXPECT_FALSE(frameWritten("afterExit")) << "the program ran on after Exit";

    // Nothing was chosen, so the next start asks again.
    const ProgramRun again = runProgram("again", {"20000 shot question", "+100 end"});
    ASSERT_EQ(again.exitCode, 0) << again.output;
    EXPECT_EQ(again.screenOrder(), (std::vector<int>{kStartup, kStartupProgress, kLanguageChoice}));
}

}  // namespace
