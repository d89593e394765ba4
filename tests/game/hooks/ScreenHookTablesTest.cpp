// The hook tables: every action and condition number that the screen data can name reaches a
// named body (the names are the content's own name lists), only the rows without effect share
// the empty body, numbers outside the tables do nothing, and every condition is a pure test.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "GameNames.h"

#include "cpp/defaultpkg/AppNorvikVesk/core/StartupStages.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/MoreGamesItem.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/UrlDialog.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/ResultStage.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/Languages.h"
#include "tests/game/hooks/HookFixture.h"
#include "tests/runtime/files/TemporaryInstallFolder.h"

namespace {

using hook_test::HookTest;

// NUMBER NAME lines of a name list of the content.
std::map<int32_t, std::string> readNameList(const std::string& file) {
    // The path starts from a folder fixed at build time, so the working directory does not matter.
    // If the file cannot be opened, the loop reads nothing and the map stays empty, which the size
    // assertions of the callers report.
    std::ifstream in(std::string(VESK_SOURCE_DIR) + "/content/database/names/" + file);
    std::map<int32_t, std::string> names;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        int32_t number = 0;
        std::string name;
        // A line without a leading number and a name is dropped, words after the name are ignored,
        // and a repeated number keeps its last name. Dropped lines and repeats both make the map
        // smaller, so the size check notices them.
        if (words >> number >> name) names[number] = name;
    }
    return names;
}

class ScreenHookTablesTest : public HookTest {};

TEST_F(ScreenHookTablesTest, EveryActionNumberReachesItsNamedBody) {
    const std::map<int32_t, std::string> names = readNameList("actions.txt");
    // The size is asserted first because the loop looks names up with at(), which throws when a
    // number is missing.
    ASSERT_EQ(names.size(), 109u);
    // The loop checks this set both ways: a listed number must have the empty body and an unlisted
    // one must not. Giving action 60 a body, for example, fails until 60 is taken out here.
    const std::set<int32_t> noEffect = {2, 3, 4, 11, 60, 67, 86, 87, 99, 105};
    for (int32_t n = 1; n <= ScreenHookActions::ACTION_COUNT; ++n) {
        SCOPED_TRACE(n);
        const ScreenHookActions::Row* row = ScreenHookActions::row(n);
        // This has to be an assertion, since the next lines read through the pointer.
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->number, n);
        EXPECT_EQ(row->name, names.at(n));
        ASSERT_NE(row->body, nullptr);
        EXPECT_EQ(row->body == &ScreenHookActions::noAction, noEffect.count(n) != 0);
    }
    // doNothing has a body of its own, apart from the noAction body that the rows without effect
    // share.
    EXPECT_EQ(ScreenHookActions::row(ActionId::doNothing)->body, &ScreenHookActions::doNothing);
    // One operation in several slots.
    EXPECT_EQ(ScreenHookActions::row(56)->body, ScreenHookActions::row(57)->body);
    EXPECT_EQ(ScreenHookActions::row(56)->body, ScreenHookActions::row(108)->body);
    EXPECT_EQ(ScreenHookActions::row(61)->body, ScreenHookActions::row(95)->body);
}

TEST_F(ScreenHookTablesTest, EveryConditionNumberReachesItsNamedBody) {
    const std::map<int32_t, std::string> names = readNameList("conditions.txt");
    ASSERT_EQ(names.size(), 54u);
    // Both sets are compared with the body's address, not with its answer, so a condition that
    // merely happens to be true at the moment is not taken for a constant one. With 10 and 5
    // numbers listed, the other 39 rows must have a different body.
    const std::set<int32_t> alwaysTrue = {5, 19, 32, 33, 39, 41, 42, 45, 46, 49};
    const std::set<int32_t> alwaysFalse = {1, 2, 3, 44, 50};
    for (int32_t n = 1; n <= ScreenHookConditions::CONDITION_COUNT; ++n) {
        SCOPED_TRACE(n);
        const ScreenHookConditions::Row* row = ScreenHookConditions::row(n);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->number, n);
        EXPECT_EQ(row->name, names.at(n));
        ASSERT_NE(row->body, nullptr);
        EXPECT_EQ(row->body == &ScreenHookConditions::alwaysTrue, alwaysTrue.count(n) != 0);
        EXPECT_EQ(row->body == &ScreenHookConditions::alwaysFalse, alwaysFalse.count(n) != 0);
    }
}

TEST_F(ScreenHookTablesTest, NumbersOutsideTheTablesDoNothing) {
    // The tables count from 1, so 0 lies just below them, and 110 is the first number after the
    // 109 actions. For the conditions the matching number is 55.
    for (int32_t n : {0, -1, 110, 255, 0x7FFFFFFF}) {
        SCOPED_TRACE(n);
        EXPECT_EQ(ScreenHookActions::row(n), nullptr);
        EXPECT_EQ(run(n), 0);
    }
    for (int32_t n : {0, -1, 55, 127}) {
        SCOPED_TRACE(n);
        EXPECT_EQ(ScreenHookConditions::row(n), nullptr);
        EXPECT_FALSE(test(n));
    }
    EXPECT_EQ(mainStatics().postedCommand, ScreenFlow::NO_COMMAND);
    EXPECT_EQ(mainStatics().repaintPending, 0);
    // An action in the table returns its own number, even one that does nothing, which sets it
    // apart from the 0 returned for unknown numbers.
    EXPECT_EQ(run(ActionId::doNothing), ActionId::doNothing);
}

// Everything a condition could change by mistake, gathered for comparison.
struct StateSnapshot {
    // The saved blocks and the puzzle are kept as the bytes they would be written as; scalars
    // holds single values from the statics. The defaulted comparison needs all three to match.
    std::vector<int8_t> saved;
    std::vector<int8_t> puzzle;
    std::vector<int32_t> scalars;
    bool operator==(const StateSnapshot&) const = default;
};

StateSnapshot takeSnapshot() {
    StateSnapshot shot;
    auto buffer = makeRef<ByteArray>(1024);
    const SaveRecord& r = saveRecord();
    // Each write returns the offset where it ended, and the next block starts there, so the blocks
    // lie end to end without overlapping.
    int32_t end = r.cheatFlag.write(*buffer, 0);
    end = r.locationUnlocks.write(*buffer, end);
    end = r.highScores.write(*buffer, end);
    end = r.progress.write(*buffer, end);
    end = AudioSettingsBlock::write(*buffer, end);
    end = r.tutorial.write(*buffer, end);
    end = r.statistics.write(*buffer, end);
    // These bytes must be copied out before the next line, which writes the board into the same
    // buffer from offset 0.
    shot.saved.assign(buffer->data(), buffer->data() + end);
    end = saveBoardState(*buffer, 0);
    shot.puzzle.assign(buffer->data(), buffer->data() + end);
    const MainStatics& m = mainStatics();
    const ScreenHookState& h = screenHookState();
    const FlowState& f = flowState();
    const UrlDialog::Statics& dialog = UrlDialog::statics();
    const MoreGamesItem::Statics& item = MoreGamesItem::statics();
    // Flags are packed with weights 1, 2, 4, 8 and 16 so that each combination has its own sum:
    // room view shown and startup done give 1 + 4 = 5. The key mask is cast because a braced list
    // refuses a narrowing conversion. A new flag needs the next free power of two.
    shot.scalars = {
        m.postedCommand,
        m.repaintPending,
        m.fullRepaintPending,
        m.currentScreen,
        m.GameMode,
        m.commandListCount,
        m.exitInProgress,
        m.exitingFlag,
        m.lastPaintedListSelection,
        static_cast<int32_t>(m.actionDownMask),
        h.setUpScreenMarker,
        h.aboutPage,
        h.roomViewShown + 2 * h.roomSetUp + 4 * h.startupDone + 8 * h.eventMotionEnded + 16 * h.roomFadeOut,
        f.locationListSelection,
        f.highScoreListSelection,
        f.helpListSelection,
        m.languageListSelection,
        GameStores::statics().soundSettingsChanged,
        GameStores::statics().boardRestored,
        SoundManager::statics().queueCount,
        dialog.stamp,
        dialog.requestResult,
        item.dialogStamp,
        item.enabled,
        Languages::statics().languageChoice,
        h.tallyCue + 2 * h.ropeCue + 4 * h.roomSceneCue,
        resultStage().stage};
    return shot;
}

// Prepared states, each with the conditions that hold in it (besides the ten always-true ones).
struct PreparedState {
    const char* name;
    // A plain function pointer is enough because the lambdas capture nothing and work on the
    // shared statics.
    void (*prepare)();
    std::set<int32_t> holding;
};

TEST_F(ScreenHookTablesTest, EveryConditionIsAPureTestOfThePreparedState) {
    TemporaryInstallFolder folder;  // condition 48 may create the save store there
    const std::set<int32_t> alwaysTrue = {5, 19, 32, 33, 39, 41, 42, 45, 46, 49};
    const std::vector<PreparedState> states = {
        {"fresh start", [] {}, {9, 11, 21, 23, 25, 29, 35, 43, 48}},
        {"adventure room after a puzzle",
         [] {
             mainStatics().GameMode = 2;
             ProgressBlock& p = saveRecord().progress;
             p.adventurePhase = 7;
             p.pendingEventKind = 3;
             p.currentLocation = 1;
             p.firstCompletion = true;
             p.newAdventure = true;
             p.freshProgress = true;
             saveRecord().locationUnlocks.mask = 3;
             saveRecord().tutorial.adventureHintsOn = true;
             screenHookState().roomViewShown = true;
             screenHookState().startupDone = true;
         },
         {6, 9, 10, 12, 14, 15, 23, 24, 25, 26, 29, 34, 35, 48, 53}},
        {"won tutorial level over the sound options",
         [] {
             MainStatics& m = mainStatics();
             m.GameMode = 3;
             puzzleRecord().boardState.levelWon = true;
             GameStores::statics().soundSettingsChanged = true;
             MoreGamesItem::statics().enabled = true;
             MoreGamesItem::statics().url = String::fromUtf16(u"https://example.org/more");
             MoreGamesItem::statics().dialogStamp = 5;
             UrlDialog::statics().stamp = 5;
             UrlDialog::statics().afterExitText = String::fromUtf16(u"after");
             UrlDialog::statics().requestResult = 1;
             // The screen number, the selection and the command list belong together: slot 14
             // holds selection 1, which picks 24 from the entries 23, 24 and 25.
             m.currentScreen = 14;
             m.commandListCount = 3;
             (*m.commandList)[0] = 23;
             (*m.commandList)[1] = 24;
             (*m.commandList)[2] = 25;
             (*m.listSelectionPerScreen)[14] = 1;
             Languages::statics().languageCount = 2;
             Languages::statics().languageChoice = 1;
             StartupStages::statics().startLanguageGuessed = true;
         },
         {4, 7, 8, 9, 11, 21, 23, 25, 28, 30, 43, 48, 51, 52, 54}},
        {"won level of mode 1",
         [] {
             mainStatics().GameMode = 1;
             puzzleRecord().boardState.levelWon = true;
         },
         {9, 11, 21, 23, 25, 29, 31, 35, 37, 43, 48}},
    };
    for (const PreparedState& state : states) {
        SCOPED_TRACE(state.name);
        // All the states run inside one test, so the fixture is torn down and set up by hand to
        // keep one state from leaking into the next. The calls stay paired with the SetUp before
        // the test and the TearDown after it.
        TearDown();
        SetUp();
        state.prepare();
        const StateSnapshot before = takeSnapshot();
        for (int32_t n = 1; n <= ScreenHookConditions::CONDITION_COUNT; ++n) {
            SCOPED_TRACE(n);
            const bool first = test(n);
            // The second call catches a condition whose own answer changes because it was asked.
            const bool second = test(n);
            EXPECT_EQ(first, second);
            // A number in neither set must be false, so each state checks the whole table. In the
            // fresh start 10 + 9 conditions hold and the other 35 must not.
            EXPECT_EQ(first, alwaysTrue.count(n) != 0 || state.holding.count(n) != 0);
        }
        // The comparison comes after all the conditions have run, so a failure names the state but
        // not the condition that changed it.
        EXPECT_TRUE(takeSnapshot() == before);
    }
}

}  // namespace
