// The variable texts of the text screens against prepared states, every text id read from a
// stand-in pack so that the case shows which text a screen chose; a step, goal type, table or topic
// outside its block gives no text at all.
#include "GameNames.h"

#include "cpp/defaultpkg/AppNorvikVesk/flow/ScreenContent.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/ScreenTexts.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/UrlDialog.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/Experiences.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/TutorialSteps.h"
#include "tests/game/hooks/HookFixture.h"

namespace {

using hook_test::numberedText;
using hook_test::textOf;

// Supplies the screen texts with an application property lookup that finds nothing, so the
// expected texts come from the numbered pack, the game state or a string the test passes in. The
// tests set the state, ask for a screen's text by its number and compare the result, where
// "(null)" stands for no text.
class Texts : public GameScreenTexts {
protected:
    StringRef unescapedAppProperty(StringRef) override { return nullptr; }
};

class ScreenTextsTest : public hook_test::HookTest {
protected:
    void SetUp() override {
        HookTest::SetUp();
        // The pack is loaded after the base setup, so that each test starts with both a prepared
        // game state and the numbered texts.
        loadNumberedTexts();
    }
    static void setTutorialStep(int32_t step) { TutorialSteps::statics().tutorialStep = step; }
    // The text of a screen as the screen engine asks for it.
    std::u16string screenText(int32_t screen) { return textOf(ScreenFlow::dynamicTextOf(screen, texts)); }

    Texts texts;
};

TEST_F(ScreenTextsTest, TheTutorialMessageFollowsTheHintTheGoalOrTheStep) {
    struct Case {
        int32_t mode, goalType, step, hint;
        std::u16string text;
    };
    // A hint of 0 or more comes first, whatever the mode: hint 12 gives 243 in modes 0 and 1.
    // Without one, modes 0 and 3 use the step, 218 + 4 = 222 and 218 + 11 = 229, while modes 1 and
    // 2 use the goal type, 230 + 3 = 233 and 230 + 7 = 237. Step 12 and goal type 8 are the first
    // values past their blocks.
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
        // All four inputs are set for every case, including the ones its mode does not use, so
        // nothing is left over from the case before.
        TutorialSteps::statics().tutorialStep = c.step;
        TutorialSteps::statics().pendingHintId = c.hint;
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
    // Some texts are a block's first number plus an index: goal type 5 gives 230 + 5 = 235, the
    // same block as in the tutorial messages, and adventure hint 3 gives 238 + 3 = 241. Hint 4
    // would land on 242, the text for the completed tutorial, so it must give no text.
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
        {"adventure hint 3", ScreenId::AdventureTutorialMessage, [] { setTutorialStep(3); },
         numberedText(241)},
        {"no adventure hint", ScreenId::AdventureTutorialMessage, [] { setTutorialStep(-1); }, u"(null)"},
        {"adventure hint 4", ScreenId::AdventureTutorialMessage, [] { setTutorialStep(4); }, u"(null)"},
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
             // The case before left this flag true, so it has to be cleared here for the failed
             // text to be chosen.
             puzzleRecord().boardState.levelWon = false;
         },
         numberedText(148)},
        {"no new experience", ScreenId::ExperienceUnlocked, [] {}, u"(null)"},
        {"a new experience", ScreenId::ExperienceUnlocked, [] { Experiences::unlockExperience(4); },
         numberedText(102)},
        {"a location experience on the adventure result", ScreenId::ExperienceUnlockedOnAdventureResult,
         [] { Experiences::unlockExperience(1); }, numberedText(102)},
        {"the shown experience, locked", ScreenId::ExperiencesView,
         [] { Experiences::statics().selectedExperience = 6; }, numberedText(83)},
        {"the shown experience, unlocked", ScreenId::ExperiencesView,
         [] {
             Experiences::statics().selectedExperience = 6;
             // Unlocking moves experience 6 from text 83 to text 95. The locked case must stay
             // ahead of this one, because the unlock is not undone.
             Experiences::unlockExperience(6);
         },
         numberedText(95)},
        {"a screen without a variable text", ScreenId::MainMenu, [] {}, u"(null)"},
    };
    // The cases share one game state that is not reset between them, so their order matters. The
    // case without a new experience, for instance, has to run before the first one that unlocks
    // something.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.prepare();
        EXPECT_EQ(screenText(c.screen), c.text);
    }
}

TEST_F(ScreenTextsTest, TheHighScoreViewJoinsTheSixRowsOfTheSelectedTable) {
    // Six different scores show that the rows keep the table's order and that none is repeated or
    // left out.
    saveRecord().highScores.tables[4] = {60, 50, 40, 30, 20, 10};
    flowState().highScoreListSelection = 4;
    std::u16string rows;
    for (const char16_t* row :
         {u"1.|{h}{c}60", u"2.|{h}{c}50", u"3.|{h}{c}40", u"4.|{h}{c}30", u"5.|{h}{c}20", u"6.|{h}{c}10"}) {
        // Appended in place: GCC 12 at -O3 reports a false overlap (-Wrestrict) in u"{c}" + a temporary.
        rows += u"{c}";
        // Each row is wrapped the same way, so the first becomes "{c}1.|{h}{c}60|". The closing
        // bar follows the last row too.
        rows += row;
        rows += u"|";
    }
    EXPECT_EQ(screenText(ScreenId::HighScoreView), rows);
    // These are the selections just outside the tables: 4 still gives rows, while -1 and 5 give no
    // text instead of reading past the tables.
    for (int32_t table : {-1, 5}) {
        flowState().highScoreListSelection = table;
        EXPECT_EQ(screenText(ScreenId::HighScoreView), u"(null)") << table;
    }
}

TEST_F(ScreenTextsTest, TheBrowserScreensShowTheDialogsTexts) {
    EXPECT_EQ(screenText(ScreenId::BrowserMessage), u"(null)");  // no dialog yet
    UrlDialog::showUrlDialog(7, String::fromUtf16(u"https://example.org"), String::fromUtf16(u"opened"),
                             String::fromUtf16(u"after exit"), String::fromUtf16(u"exit?"));
    // This screen takes its text from the pack. The other two show the strings handed to the
    // dialog, unchanged.
    EXPECT_EQ(screenText(ScreenId::OpenBrowserConfirm), numberedText(13));
    EXPECT_EQ(screenText(ScreenId::ExitToOpenBrowserConfirm), u"exit?");
    EXPECT_EQ(screenText(ScreenId::BrowserMessage), u"after exit");
    // The message depends on the result of the request: until it is set to this value the screen
    // shows the text meant for after the exit, and then the one for a browser opened during play.
    UrlDialog::statics().requestResult = UrlDialog::OPENED_WHILE_RUNNING;
    EXPECT_EQ(screenText(ScreenId::BrowserMessage), u"opened");
}

TEST_F(ScreenTextsTest, TheInitializationFailedScreenShowsTheFailuresText) {
    EXPECT_EQ(screenText(ScreenId::InitializationFailed), u"(null)");
    // The text is passed in whole and is expected back word for word, not looked up in the pack.
    GameStores::failInitialization(String::fromUtf16(u"Get More Games Simple initialization failed!"));
    EXPECT_EQ(screenText(ScreenId::InitializationFailed), u"Get More Games Simple initialization failed!");
}

// Both notices are checked on a newly set up game, so unlike the cases in the table above this
// does not depend on what ran before.
TEST_F(ScreenTextsTest, TheExperienceNoticesAreNullWithoutANewExperience) {
    EXPECT_EQ(screenText(ScreenId::ExperienceUnlocked), u"(null)");
    EXPECT_EQ(screenText(ScreenId::ExperienceUnlockedOnAdventureResult), u"(null)");
}

}  // namespace
