// The variable texts of the text screens against prepared states, every text id read from a
// stand-in pack so that the case shows which text a screen chose; a step, goal type, table or topic
// outside its block gives no text at all.
#include "GameNames.h"

#include "cpp/defaultpkg/AppNorvikVesk/flow/ScreenContent.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/ScreenTexts.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/UrlDialog.h"
#include "tests/game/hooks/HookFixture.h"

namespace {

using hook_test::numberedText;
using hook_test::textOf;

class Texts : public GameScreenTexts {
protected:
    StringRef unescapedAppProperty(StringRef) override { return nullptr; }
};

// What the tutorial and experiences report, set by each case.
struct Reported {
    int32_t tutorialStep = -1;
    int32_t pendingHint = -1;
};
Reported reported;

class ScreenTextsTest : public hook_test::HookTest {
protected:
    void SetUp() override {
        HookTest::SetUp();
        loadNumberedTexts();
        reported = Reported{};
        PendingOperations& pending = pendingOperations();
        pending.tutorialStep = [] { return reported.tutorialStep; };
        pending.pendingHintId = [] { return reported.pendingHint; };
    }
    // The text of a screen as the screen engine asks for it.
    std::u16string screenText(int32_t screen) { return textOf(ScreenFlow::dynamicTextOf(screen, texts)); }

    Texts texts;
};

TEST_F(ScreenTextsTest, TheTutorialMessageFollowsTheHintTheGoalOrTheStep) {
    struct Case {
        int32_t mode, goalType, step, hint;
        std::u16string text;
    };
    const Case cases[] = {
        {0, 3, 4, -1, numberedText(222)},
        {3, 3, 11, -1, numberedText(229)},
        {1, 3, 4, -1, numberedText(233)},
        {2, 7, 4, -1, numberedText(237)},
        {1, 3, 4, 12, numberedText(243)},
        {0, 0, 2, 12, numberedText(243)},
        // Outside its block: no text (not 217, 229 or 230 of a neighbouring block).
        {0, 3, -1, -1, u"(null)"},
        {3, 3, 12, -1, u"(null)"},
        {1, -1, 4, -1, u"(null)"},
        {2, 8, 4, -1, u"(null)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " goal " << c.goalType << " step " << c.step
                                        << " hint " << c.hint);
        mainStatics().GameMode = c.mode;
        puzzleRecord().goal.goalType = c.goalType;
        reported.tutorialStep = c.step;
        reported.pendingHint = c.hint;
        EXPECT_EQ(screenText(ScreenId::TutorialMessage), c.text);
    }
}

TEST_F(ScreenTextsTest, TextsChosenByModeGoalTopicAndHint) {
    struct Case {
        const char* name;
        int32_t screen;
        void (*prepare)();
        std::u16string text;
    };
    const Case cases[] = {
        {"locked location", ScreenId::LocationLocked, [] {}, numberedText(109)},
        {"level goal", ScreenId::LevelGoal, [] { puzzleRecord().goal.goalType = 5; }, numberedText(235)},
        {"level goal of no type", ScreenId::LevelGoal, [] { puzzleRecord().goal.goalType = -1; }, u"(null)"},
        {"quit", ScreenId::QuitConfirm, [] { mainStatics().GameMode = 1; }, numberedText(167)},
        {"quit the tutorial", ScreenId::QuitConfirm, [] { mainStatics().GameMode = 3; }, numberedText(168)},
        {"exit in game", ScreenId::InGameExitConfirm, [] { mainStatics().GameMode = 0; }, numberedText(169)},
        {"exit the tutorial", ScreenId::InGameExitConfirm, [] { mainStatics().GameMode = 3; },
         numberedText(170)},
        {"continue a game", ScreenId::ContinueGameQuery, [] { mainStatics().GameMode = 1; },
         numberedText(189)},
        {"continue the adventure", ScreenId::ContinueGameQuery, [] { mainStatics().GameMode = 2; },
         numberedText(190)},
        {"exit", ScreenId::ExitConfirm, [] {}, numberedText(170)},
        {"help topic 4", ScreenId::HelpView, [] { flowState().helpListSelection = 4; }, numberedText(122)},
        {"help topic 5", ScreenId::HelpView, [] { flowState().helpListSelection = 5; }, u"(null)"},
        {"adventure hint 3", ScreenId::AdventureTutorialMessage, [] { reported.tutorialStep = 3; },
         numberedText(241)},
        {"no adventure hint", ScreenId::AdventureTutorialMessage, [] { reported.tutorialStep = -1; },
         u"(null)"},
        {"adventure hint 4", ScreenId::AdventureTutorialMessage, [] { reported.tutorialStep = 4; },
         u"(null)"},
        {"the tutorial completed", ScreenId::TutorialCompleted, [] { mainStatics().GameMode = 3; },
         numberedText(242)},
        {"a won level", ScreenId::TutorialCompleted,
         [] {
             mainStatics().GameMode = 1;
             puzzleRecord().boardState.levelWon = true;
         },
         numberedText(147)},
        {"a failed adventure room", ScreenId::TutorialCompleted,
         [] {
             mainStatics().GameMode = 2;
             puzzleRecord().boardState.levelWon = false;
         },
         numberedText(148)},
        {"a screen without a variable text", ScreenId::MainMenu, [] {}, u"(null)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.prepare();
        EXPECT_EQ(screenText(c.screen), c.text);
    }
}

TEST_F(ScreenTextsTest, TheHighScoreViewJoinsTheSixRowsOfTheSelectedTable) {
    pendingOperations().highScoreRowText = [](int32_t table, int32_t row) -> StringRef {
        // Appended apart: GCC 12 at -O3 reports a false overlap (-Wrestrict) in u"[" + a temporary.
        std::u16string text = u"[";
        text += numberedText(table);
        text += u":";
        text += numberedText(row);
        text += u"]";
        return String::fromUtf16(text);
    };
    flowState().highScoreListSelection = 4;
    EXPECT_EQ(screenText(ScreenId::HighScoreView), u"[t4:t0][t4:t1][t4:t2][t4:t3][t4:t4][t4:t5]");
    for (int32_t table : {-1, 5}) {
        flowState().highScoreListSelection = table;
        EXPECT_EQ(screenText(ScreenId::HighScoreView), u"(null)") << table;
    }
}

TEST_F(ScreenTextsTest, TheBrowserScreensShowTheDialogsTexts) {
    EXPECT_EQ(screenText(ScreenId::BrowserMessage), u"(null)");  // no dialog yet
    UrlDialog::showUrlDialog(7, String::fromUtf16(u"https://example.org"), String::fromUtf16(u"opened"),
                             String::fromUtf16(u"after exit"), String::fromUtf16(u"exit?"));
    EXPECT_EQ(screenText(ScreenId::OpenBrowserConfirm), numberedText(13));
    EXPECT_EQ(screenText(ScreenId::ExitToOpenBrowserConfirm), u"exit?");
    EXPECT_EQ(screenText(ScreenId::BrowserMessage), u"after exit");
    UrlDialog::statics().requestResult = UrlDialog::OPENED_WHILE_RUNNING;
    EXPECT_EQ(screenText(ScreenId::BrowserMessage), u"opened");
}

TEST_F(ScreenTextsTest, TheInitializationFailedScreenShowsTheFailuresText) {
    EXPECT_EQ(screenText(ScreenId::InitializationFailed), u"(null)");
    GameStores::failInitialization(String::fromUtf16(u"Get More Games Simple initialization failed!"));
    EXPECT_EQ(screenText(ScreenId::InitializationFailed), u"Get More Games Simple initialization failed!");
}

TEST_F(ScreenTextsTest, TheExperienceNoticesAreNullWithoutANewExperience) {
    EXPECT_EQ(screenText(ScreenId::ExperienceUnlocked), u"(null)");
    EXPECT_EQ(screenText(ScreenId::ExperienceUnlockedOnAdventureResult), u"(null)");
}

}  // namespace
