// The screen-flow rules of the content compiler, each broken once in a copy of our content: the
// compiler stops with the file and line of the rule that breaks it (which can lie in another table
// than the edit: an unreached screen is reported at its own row) and writes nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/game/content/ContentFixture.h"

namespace {

namespace fs = std::filesystem;

struct FlowBreak {
    const char* name;
    const char* file;  // under content/database/tables
    const char* from;
    const char* to;
    const char* errorFile;  // the table the error names; null: the edited one
    const char* errorLine;  // the first line holding this text, after the edit; null: the edited line
    int lineOffset;         // added to that line (a macro's row below its 'macro' line)
    const char* error;
};

// The line (from 1) of the first occurrence of a text in a file; 0 when it is not there.
int lineOf(const fs::path& file, const std::string& text) {
    std::ifstream in(file, std::ios::binary);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (line.find(text) != std::string::npos) return number;
    }
    return 0;
}

class FlowRulesContentTest : public ::testing::TestWithParam<FlowBreak> {
protected:
    void SetUp() override {
        root_ = content_fixture::makeContentCopy("vesk-flow");
        if (root_.empty()) FAIL() << "cannot make a folder";
    }
    void TearDown() override { content_fixture::removeQuietly(root_); }

    fs::path table(const std::string& name) const { return root_ / "content" / "database" / "tables" / name; }

    fs::path root_;
};

TEST_P(FlowRulesContentTest, TheCompilerNamesTheBrokenRule) {
    const FlowBreak& broken = GetParam();
    const fs::path edited = table(broken.file);
    std::string text = content_fixture::readText(edited);
    const size_t at = text.find(broken.from);
    ASSERT_NE(at, std::string::npos) << broken.from << " is not in " << broken.file;
    text.replace(at, std::string(broken.from).size(), broken.to);
    std::ofstream(edited, std::ios::binary | std::ios::trunc) << text;

    const fs::path errorFile = table(broken.errorFile != nullptr ? broken.errorFile : broken.file);
    const int line = lineOf(errorFile, broken.errorLine != nullptr ? broken.errorLine : broken.to);
    ASSERT_GT(line, 0) << "the expected error line is not in " << errorFile;
    const std::string expected = errorFile.filename().string() + ":" +
                                 std::to_string(line + broken.lineOffset) + ": error: " + broken.error;

    const content_fixture::CommandRun run = content_fixture::runRespack(root_ / "content", root_ / "out");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.output.find(expected), std::string::npos)
        << "expected: " << expected << "\ngot: " << run.output;
    EXPECT_FALSE(fs::exists(root_ / "out" / "vesk.res"));
}

constexpr const char* kScreens = "00-screens.table";
constexpr const char* kCommands = "01-commands.table";
constexpr const char* kBindings = "04-key-bindings.table";

INSTANTIATE_TEST_SUITE_P(
    Rules, FlowRulesContentTest,
    ::testing::Values(
        // Every catalogued screen is reached, unless it is declared unused; an unused one is not.
        FlowBreak{"ScreenNotReached", kBindings,
                  "command:36        always              none                   AboutView",
                  "command:36        always              none                   stay", kScreens,
                  "row AboutView", 0, "AboutView (97) is not reached from the first screen"},
        FlowBreak{"UnusedScreenReached", kScreens, "unused VolumeChange", "unused AboutView", nullptr,
                  nullptr, 0, "AboutView (97) is declared unused, but the flow leads to it"},
        // No dead end: the Outro leaves only through the key its own action posts.
        FlowBreak{
            "DeadEnd", kBindings,
            "row Outro                key:STAGE_DONE    always              none                   quit",
            "row Outro                key:STAGE_DONE    always              none                   stay",
            kScreens, "row Outro", 0, "Outro (79) is a dead end"},
        // Commands: bound only where the game's mask lets the screen offer them, and every one the
        // screen may offer bound.
        FlowBreak{"CommandOutsideTheMask", kBindings, "row MainMenu             key:INIT_FAILED",
                  "row MainMenu command:10 always none stay\nrow MainMenu             key:INIT_FAILED",
                  nullptr, "row MainMenu command:10", 0,
                  "command 10 is not among the commands MainMenu (1) may offer"},
        FlowBreak{
            "OfferedCommandUnbound", kBindings,
            "row PauseMenu            command:17        never               none                   stay",
            "# no binding for command 17", kScreens, "row PauseMenu", 0,
            "PauseMenu (46) may offer command 17 but has no binding for it"},
        // Pseudo keys bound where they arrive.
        FlowBreak{"LoadWithoutItsFailureKey", kBindings, "row SaveOptions          key:LOAD_FAILED",
                  "# row SaveOptions key:LOAD_FAILED", kScreens, "row SaveOptions", 0,
                  "SaveOptions (71) has no binding for key:LOAD_FAILED"},
        FlowBreak{"MoreGamesSetUpWithoutItsFailureKey", kBindings, "row MainMenu             key:INIT_FAILED",
                  "# row MainMenu key:INIT_FAILED", kScreens, "row MainMenu", 0,
                  "MainMenu (1) has no binding for key:INIT_FAILED"},
        FlowBreak{"PlayScreenWithoutHintKey", kBindings, "row Game                 key:HINT",
                  "# row Game key:HINT", kScreens, "row Game ", 0, "Game (7) has no binding for key:HINT"},
        // A posted timeout is taken whatever the state.
        FlowBreak{"ConditionalTimeout", kBindings, "row Intro                key:TIMEOUT       always",
                  "row Intro                key:TIMEOUT       isTutorialMode", nullptr, nullptr, 0,
                  "the timeout binding of Intro (20) must hold always"},
        // The next page and the lists' confirming commands on the left soft key.
        FlowBreak{"NextPageOnTheRightKey", kCommands, "row 11 5", "row 11 1", nullptr, nullptr, 0,
                  "command 11 (a text's next page) takes the left soft key: slot 0 or 5"},
        FlowBreak{"ListWithoutConfirmingCommand", kCommands, "row 18 5", "row 18 3", kScreens,
                  "row ExperiencesMenu", 0,
                  "list screen ExperiencesMenu (84) offers no confirming command in slot 0 or 5"},
        // Content types fit the templates.
        FlowBreak{"TextOnAScreenWithoutTextPanel", kScreens,
                  "row Intro                        frame=postTimeoutAfterDelay_57",
                  "row Intro frame=postTimeoutAfterDelay_57 content=text index=3 staticText=2", nullptr,
                  nullptr, 0, "Intro (20)'s template shows no text screen"},
        FlowBreak{"MessageOnATextViewScreen", kScreens,
                  "row LoadGameFailed               content=text index=3",
                  "row LoadGameFailed content=text index=0", nullptr, nullptr, 0,
                  "LoadGameFailed (67) shows a message: text screen 3 or 4"},
        FlowBreak{"FailedLevelReasonInTheMessageBox", kScreens,
                  "animated=1 content=text index=2 staticText=3   # levelFailed",
                  "animated=1 content=text index=3 staticText=3", nullptr, "row LevelFailed", 0,
                  "LevelFailed (57) shows the failed level's reason above the tally: text screen 2"},
        FlowBreak{"PagedViewTextUnderItsHeader", kScreens,
                  "frame=flipAboutPage animated=1 content=text index=1",
                  "frame=flipAboutPage animated=1 content=text index=0", nullptr, "row AboutView", 0,
                  "AboutView (97) is a paged view: text screen 1, below the page header"},
        FlowBreak{"MessageWithoutText", kScreens, "staticText=5        # loadFailedText", "staticText=0",
                  nullptr, "row LoadGameFailed", 0, "LoadGameFailed (67) needs a static text"},
        FlowBreak{"ComposedTextWithStaticText", kScreens,
                  "row ContinueGameQuery            content=text index=3",
                  "row ContinueGameQuery content=text index=3 staticText=1", nullptr, nullptr, 0,
                  "ContinueGameQuery (53)'s text is composed by the game: static text 0"},
        // A list's own actions run only on that list.
        FlowBreak{"ListActionOnAnotherScreen", kBindings,
                  "row GameModeMenu         command:7         always              none",
                  "row GameModeMenu         command:7         always              selectCurrentLanguage",
                  nullptr, nullptr, 0,
                  "action 52 works on the language menu and runs only there, not on GameModeMenu (52)"},
        // Loads: never restore and start a puzzle at once, never start one before the layouts are
        // read; the game screen only after a puzzle was started or restored.
        FlowBreak{"RestoreAndStartInOneLoad", "08-group-masks.table", "row newGame         0x0004C0",
                  "row newGame         0x0004E0", kScreens, "row LoadGame ", 0,
                  "the load of screen 65 runs jobs 3 and 4 together"},
        FlowBreak{"StartBeforeTheLayouts", "09-load-jobs.table", "row 13 firstMenu", "row 13 newGame",
                  kScreens, "row LoadGame ", 0, "the load of screen 65 runs jobs 4 and 13 together"},
        FlowBreak{"GameWithoutPuzzle", "08-group-masks.table", "row newGame         0x0004C0",
                  "row newGame         0x000480", kBindings, "row Intro                key:TIMEOUT", 0,
                  "this rule can enter the game screen from Intro (20) without a puzzle started or restored"},
        // The adventure result: the bonus once, on leaving its high scores; its notice not again.
        FlowBreak{"AdventureBonusOnTheResult", kBindings,
                  "row AdventureResult      command:0         !isResultStageBelow5 none",
                  "row AdventureResult      command:0         !isResultStageBelow5 addAdventureBonus",
                  nullptr, nullptr, 0, "action 48 (the adventure's treasure bonus) runs once"},
        FlowBreak{"ExperienceNoticeForEver", kBindings, "acknowledgeExperience  macro:locationRewards",
                  "acknowledgeExperience  ExperienceUnlockedOnAdventureResult", nullptr, nullptr, 0,
                  "the location's experience notice (39) leads back to itself"}),
    [](const ::testing::TestParamInfo<FlowBreak>& info) { return std::string(info.param.name); });

}  // namespace
