// The hooks of the level result and the high-score lists: the tally's stages with the level-end
// music, the cues, the jump to the last stage, and the reveal that scrolls a tall table into view
// 200 ms per row from 400 ms on.
#include "GameNames.h"

#include "cpp/defaultpkg/AppNorvikVesk/core/LayoutMetrics.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/GameModes.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/HighScores.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/FontTable.h"
#include "tests/game/hooks/HookFixture.h"

namespace {

using hook_test::effect;
using hook_test::music;
using hook_test::QueuedSound;
using hook_test::stopAll;

class ResultHooksTest : public hook_test::HookTest {
protected:
    static int32_t reveal() { return HighScores::statics().highScoreReveal; }
    static void setNewEntry(int32_t row) { HighScores::statics().newEntryIndex = row; }
};

TEST_F(ResultHooksTest, TheResultStartsTheTallyWithTheLevelEndMusic) {
    for (bool won : {true, false}) {
        SCOPED_TRACE(won);
        clearQueuedSounds();
        puzzleRecord().boardState.levelWon = won;
        setShownMs(700);
        run(ActionId::beginLevelResult);
        EXPECT_EQ(resultStage().stage, 2);
        EXPECT_EQ(resultStage().start, 1700);
        EXPECT_EQ(queuedSounds(), (std::vector<QueuedSound>{stopAll(), music(won ? 19 : 20)}));
        EXPECT_TRUE(test(ConditionId::isResultStageBelow5));
    }
}

// The tally is painted before the player leaves the result, which is when the level end is
// committed: its level row and high-score line are noted when the result starts.
TEST_F(ResultHooksTest, TheResultNotesTheLevelAndWhetherAFailedGameEntersTheHighScores) {
    struct Case {
        const char* name;
        int32_t mode, slotScore, levelScore;
        bool won;
        int32_t resultLevel;
        bool newHighScore;
    };
    const Case cases[] = {
        {"a failed game above the lowest entry", 0, 900, 200, false, 4, true},
        {"a failed game equal to the lowest entry", 1, 900, 100, false, 4, false},
        {"a won level never enters", 0, 900, 5000, true, 4, false},
        {"a failed adventure room", 2, 0, 5000, false, 7, false},
        {"the tutorial", 3, 0, 5000, false, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        saveRecord().highScores.tables[c.mode % 2] = {6000, 5000, 4000, 3000, 2000, 1000};
        ProgressBlock& progress = saveRecord().progress;
        mainStatics().GameMode = c.mode;
        progress.modeLevels[c.mode % 2] = 4;
        progress.modeScores[c.mode % 2] = c.slotScore;
        progress.currentRoom = 7;
        puzzleRecord().levelScore.levelScore = c.levelScore;
        puzzleRecord().boardState.levelWon = c.won;
        GameModes::statics() = GameModes::Statics{.resultLevel = 99, .newHighScore = !c.newHighScore};
        run(ActionId::beginLevelResult);
        EXPECT_EQ(GameModes::statics().resultLevel, c.resultLevel);
        EXPECT_EQ(GameModes::statics().newHighScore, c.newHighScore);
        // Nothing is entered yet: that waits until the player leaves the result.
        EXPECT_EQ(saveRecord().highScores.tables[c.mode % 2][5], 1000);
        EXPECT_EQ(progress.modeScores[c.mode % 2], c.slotScore);
    }
}

TEST_F(ResultHooksTest, TheCuesPlayOnceInTheirOrderAndTheLastStageLeavesTheResult) {
    ScreenHookState& state = screenHookState();
    state.roomSceneCue = true;
    state.tallyCue = true;
    state.ropeCue = true;
    resultStage().stage = 9;
    run(ActionId::playPendingCues);
    run(ActionId::playPendingCues);
    EXPECT_EQ(queuedSounds(), (std::vector<QueuedSound>{effect(11), effect(16), effect(6)}));
    EXPECT_EQ(mainStatics().postedCommand, ScreenFlow::NO_COMMAND);
    setShownMs(2000);
    run(ActionId::skipToResultEnd);
    EXPECT_EQ(resultStage().stage, 10);
    EXPECT_EQ(resultStage().start, 3000);
    EXPECT_FALSE(test(ConditionId::isResultStageBelow5));
    run(ActionId::playPendingCues);
    EXPECT_EQ(mainStatics().postedCommand, ScreenFlow::TIMEOUT_KEY);
}

// Skip on the adventure result ends the count at the stage that shows the final score and the
// location's best, instead of leaving before they are shown.
TEST_F(ResultHooksTest, SkipOnTheAdventureResultJumpsToItsLastStage) {
    mainStatics().currentScreen = ScreenId::AdventureResult;
    resultStage().stage = 2;
    EXPECT_TRUE(test(ConditionId::isResultStageBelow5));
    run(ActionId::skipToResultEnd);
    EXPECT_EQ(resultStage().stage, 5);
    EXPECT_FALSE(test(ConditionId::isResultStageBelow5));
}

TEST_F(ResultHooksTest, ATallTableScrollsTwoHundredMillisecondsPerRowFromFourHundredOn) {
    layoutMetrics.highScoreTableHeight = 0;  // six rows never fit
    struct Step {
        int32_t shownMs;
        int32_t reveal;
        bool done;
    };
    const Step steps[] = {{0, 0, false},       {399, 0, false},    {400, 0, false},   {1000, 512, false},
                          {1599, 1023, false}, {1600, 1024, true}, {1601, 1024, true}};
    run(ActionId::resetHighScoreReveal);
    for (const Step& step : steps) {
        SCOPED_TRACE(step.shownMs);
        setShownMs(step.shownMs);
        run(ActionId::updateHighScoreReveal);
        EXPECT_EQ(reveal(), step.reveal);
        EXPECT_EQ(test(ConditionId::isHighScoreRevealDone), step.done);
    }
}

TEST_F(ResultHooksTest, ATableThatFitsNeedsNoReveal) {
    layoutMetrics.highScoreTableHeight = 100000;
    run(ActionId::resetHighScoreReveal);
    EXPECT_FALSE(test(ConditionId::isHighScoreRevealDone));
    setShownMs(0);
    run(ActionId::updateHighScoreReveal);
    EXPECT_EQ(reveal(), -1);
    EXPECT_TRUE(test(ConditionId::isHighScoreRevealDone));
    // A new entry in the first row has no rows above it to scroll past.
    layoutMetrics.highScoreTableHeight = 0;
    setNewEntry(0);
    run(ActionId::resetHighScoreReveal);
    run(ActionId::updateHighScoreReveal);
    EXPECT_EQ(reveal(), -1);
    // Once it is not needed, the reveal stays so until it is started again.
    setNewEntry(6);
    run(ActionId::updateHighScoreReveal);
    EXPECT_EQ(reveal(), -1);
}

}  // namespace
