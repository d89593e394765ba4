// The tutorial's hooks (closing a hint or tutorial screen, the adventure hints) and the hooks that
// choose a game mode and start its puzzle, with the load jobs that start a puzzle and read the
// board layouts: a job answers that it ran only when its work was done.
#include "GameNames.h"

#include "cpp/defaultpkg/AppNorvikVesk/core/ResourceStreams.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/FlowCodes.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/ModeHooks.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/LevelLayouts.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/TutorialSteps.h"
#include "tests/game/hooks/HookFixture.h"

namespace {

class TutorialAndModeHooksTest : public hook_test::HookTest {
protected:
    void SetUp() override {
        HookTest::SetUp();
        loadNumberedTexts();
    }
    static TutorialBlock& seen() { return saveRecord().tutorial; }
    static TutorialSteps::Statics& tutorial() { return TutorialSteps::statics(); }
};

TEST_F(TutorialAndModeHooksTest, ClosingAHintOrTutorialScreen) {
    struct Case {
        const char* name;
        int32_t mode, goalType, step, hint;
        int32_t seenGoalHelp, seenHintScreens, stepAfter;
        bool nextHintShown;  // the next step opened a hint screen of its own
    };
    const Case cases[] = {
        {"a hint screen", 1, 3, 4, 12, 0, 1 << 12, 4, false},
        {"a hint beyond the mask", 1, 3, 4, 40, 0, 0, 4, false},
        {"a goal explanation", 1, 3, 4, -1, 1 << 3, 0, 4, false},
        {"an adventure goal explanation", 2, 7, 4, -1, 1 << 7, 0, 4, false},
        {"a level without a goal type", 2, -1, 4, -1, 0, 0, 4, false},
        // Step 3 runs: its text is queued and the tutorial waits at step 4.
        {"a tutorial step", 3, 3, 2, -1, 0, 0, 4, false},
        // Step 11 runs: it opens its hint screen and stays.
        {"the last step that runs", 0, 3, 10, -1, 0, 0, 11, true},
        {"past the last step", 3, 3, 11, -1, 0, 0, 12, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        seen() = TutorialBlock{};
        tutorial() = TutorialSteps::Statics{
            .tutorialOn = c.mode == 3, .tutorialStep = c.step, .pendingHintId = c.hint, .hintShown = true};
        mainStatics().GameMode = c.mode;
        mainStatics().postedCommand = -1;
        puzzleRecord().goal.goalType = c.goalType;
        mainStatics().playClock->pause();
        run(ActionId::advanceTutorial);
        EXPECT_EQ(mainStatics().playClock->state, c.nextHintShown ? GameClock::PAUSED : GameClock::RUNNING);
        EXPECT_EQ(tutorial().hintShown, c.nextHintShown);
        EXPECT_EQ(mainStatics().postedCommand == FlowCodes::HINT_KEY, c.nextHintShown);
        EXPECT_EQ(tutorial().pendingHintId, -1);
        EXPECT_EQ(seen().seenGoalHelp, c.seenGoalHelp);
        EXPECT_EQ(seen().seenHintScreens, c.seenHintScreens);
        EXPECT_EQ(tutorial().tutorialStep, c.stepAfter);
    }
}

TEST_F(TutorialAndModeHooksTest, TheAdventureHints) {
    seen().seenAdventureHints = 0b1010;
    tutorial().tutorialStep = 2;
    EXPECT_EQ(run(ActionId::enableTutorial), 1);
    EXPECT_TRUE(seen().adventureHintsOn);
    EXPECT_EQ(seen().seenAdventureHints, 0);
    EXPECT_EQ(tutorial().tutorialStep, -1);
    EXPECT_TRUE(test(ConditionId::noTutorialStepPending));
    TutorialSteps::requestHint(TutorialSteps::AdventureHint::EVENT_SCENE);
    EXPECT_EQ(mainStatics().postedCommand, FlowCodes::HINT_KEY);
    EXPECT_FALSE(test(ConditionId::noTutorialStepPending));
    run(ActionId::finishTutorialStep);
    EXPECT_EQ(seen().seenAdventureHints, 0b100);
    EXPECT_EQ(tutorial().tutorialStep, -1);
    run(ActionId::finishTutorialStep);  // nothing pending: no bit
    EXPECT_EQ(seen().seenAdventureHints, 0b100);
    TutorialSteps::requestHint(TutorialSteps::AdventureHint::EVENT_SCENE);  // seen already: not asked
    EXPECT_TRUE(test(ConditionId::noTutorialStepPending));
    tutorial().tutorialStep = 1;
    run(ActionId::disableTutorial);
    EXPECT_FALSE(seen().adventureHintsOn);
    EXPECT_EQ(seen().seenAdventureHints, 0);
    tutorial().tutorialStep = 1;
    EXPECT_TRUE(test(ConditionId::noTutorialStepPending));  // hints off: whatever is pending
}

TEST_F(TutorialAndModeHooksTest, TheModeActionsStartAndEndTheModes) {
    ProgressBlock& progress = saveRecord().progress;
    progress.freshProgress = true;
    run(ActionId::enterTutorialMode);
    EXPECT_EQ(mainStatics().GameMode, 3);
    EXPECT_TRUE(tutorial().tutorialOn);
    EXPECT_EQ(tutorial().tutorialStep, 0);
    EXPECT_FALSE(progress.freshProgress);
    EXPECT_FALSE(test(ConditionId::isSelectedModeInProgress));  // the tutorial has no slot
    run(ActionId::endTutorial);
    EXPECT_EQ(mainStatics().GameMode, 0);

    // A scored mode starts afresh and can then be continued; a failed level ends it.
    mainStatics().GameMode = 1;
    progress.modeScores[1] = 900;
    progress.modeLevels[1] = 4;
    EXPECT_FALSE(test(ConditionId::isSelectedModeInProgress));
    run(ActionId::startSelectedMode);
    EXPECT_EQ(progress.modeScores[1], 0);
    EXPECT_EQ(progress.modeLevels[1], 0);
    EXPECT_TRUE(test(ConditionId::isSelectedModeInProgress));
    puzzleRecord().boardState.levelOver = true;
    puzzleRecord().boardState.levelWon = false;
    run(ActionId::continueAfterLevelEnd);
    EXPECT_FALSE(test(ConditionId::isSelectedModeInProgress));
}

TEST_F(TutorialAndModeHooksTest, ModeZeroAndItsPuzzle) {
    mainStatics().GameMode = 2;
    saveRecord().progress.modeScores[0] = 700;
    GameStores::statics().boardRestored = true;
    hook_test::playSomeMoves();
    run(ActionId::startModeZeroPuzzle);
    EXPECT_EQ(mainStatics().GameMode, 0);
    EXPECT_EQ(saveRecord().progress.modeScores[0], 0);
    EXPECT_FALSE(GameStores::statics().boardRestored);
    EXPECT_TRUE(hook_test::puzzleStarted());
}

// The next level after a win (and Restart Level) starts a new puzzle: a board restored by Continue
// Game earlier no longer stands, so that level's start draws its own music.
TEST_F(TutorialAndModeHooksTest, StartingThePuzzleForgetsARestoredBoard) {
    GameStores::statics().boardRestored = true;
    hook_test::playSomeMoves();
    run(ActionId::startPuzzle);
    EXPECT_FALSE(GameStores::statics().boardRestored);
    EXPECT_TRUE(hook_test::puzzleStarted());
}

TEST_F(TutorialAndModeHooksTest, TheLoadJobsStartThePuzzleAndReadTheLayouts) {
    GameStores::statics().boardRestored = true;
    hook_test::playSomeMoves();
    EXPECT_TRUE(ModeHooks::runStartPuzzleJob());
    EXPECT_FALSE(GameStores::statics().boardRestored);
    EXPECT_TRUE(hook_test::puzzleStarted());
    // Missing layouts do not hold the load: the job is done and the levels fill their boards with
    // random colours.
    ResourceStreamSource archive =
        setResourceStreamSource([](StringRef) -> InputStreamRef { return nullptr; });
    EXPECT_TRUE(ModeHooks::runLoadLayoutsJob());
    EXPECT_EQ(LevelLayouts::statics().status, LevelLayouts::Status::Missing);
    setResourceStreamSource(std::move(archive));
}

TEST_F(TutorialAndModeHooksTest, TheNewAdventureFlagAndTheModeConditions) {
    ProgressBlock& progress = saveRecord().progress;
    progress.newAdventure = true;
    progress.freshProgress = true;
    mainStatics().GameMode = 1;
    run(ActionId::clearNewAdventureFlag);  // only in the adventure
    EXPECT_TRUE(progress.newAdventure);
    EXPECT_FALSE(test(ConditionId::isNewAdventure));
    EXPECT_TRUE(test(ConditionId::isGameInitialised));
    mainStatics().GameMode = 2;
    EXPECT_TRUE(test(ConditionId::isNewAdventure));
    EXPECT_TRUE(test(ConditionId::isAdventureMode));
    run(ActionId::clearNewAdventureFlag);
    EXPECT_FALSE(progress.newAdventure);
    EXPECT_FALSE(test(ConditionId::isNewAdventure));
    mainStatics().GameMode = 3;
    EXPECT_TRUE(test(ConditionId::isTutorialMode));
    EXPECT_FALSE(test(ConditionId::isAdventureMode));
}

}  // namespace
