// The tutorial's hooks (closing a hint or tutorial screen, the adventure hints) and the hooks that
// choose a game mode and start its puzzle, with the load jobs that start a puzzle and read the
// board layouts: a job answers that it ran only when its work was done.
#include "GameNames.h"

#include "cpp/defaultpkg/AppNorvikVesk/core/ResourceStreams.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/ModeHooks.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/LevelLayouts.h"
#include "tests/game/hooks/HookFixture.h"

namespace {

// The tutorial's state as the fake keeps it.
struct Tutorial {
    int32_t step = -1;
    int32_t hint = -1;
    bool hintShown = true;
    int advanced = 0;
};
Tutorial tutorial;
std::vector<std::string> calls;

class TutorialAndModeHooksTest : public hook_test::HookTest {
protected:
    void SetUp() override {
        HookTest::SetUp();
        tutorial = Tutorial{};
        calls.clear();
        PendingOperations& pending = pendingOperations();
        pending.tutorialStep = [] { return tutorial.step; };
        pending.setTutorialStep = [](int32_t step) { tutorial.step = step; };
        pending.pendingHintId = [] { return tutorial.hint; };
        pending.setPendingHintId = [](int32_t hint) { tutorial.hint = hint; };
        pending.setHintShown = [](bool shown) { tutorial.hintShown = shown; };
        pending.advanceTutorialStep = [] { ++tutorial.advanced; };
    }
    static TutorialBlock& seen() { return saveRecord().tutorial; }
};

TEST_F(TutorialAndModeHooksTest, ClosingAHintOrTutorialScreen) {
    struct Case {
        const char* name;
        int32_t mode, goalType, step, hint;
        int32_t seenGoalHelp, seenHintScreens, stepAfter, advanced;
    };
    const Case cases[] = {
        {"a hint screen", 1, 3, 4, 12, 0, 1 << 12, 4, 0},
        {"a hint beyond the mask", 1, 3, 4, 40, 0, 0, 4, 0},
        {"a goal explanation", 1, 3, 4, -1, 1 << 3, 0, 4, 0},
        {"an adventure goal explanation", 2, 7, 4, -1, 1 << 7, 0, 4, 0},
        {"a level without a goal type", 2, -1, 4, -1, 0, 0, 4, 0},
        {"a tutorial step", 3, 3, 4, -1, 0, 0, 5, 1},
        {"the last step that runs", 0, 3, 10, -1, 0, 0, 11, 1},
        {"past the last step", 3, 3, 11, -1, 0, 0, 12, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        seen() = TutorialBlock{};
        tutorial = Tutorial{.step = c.step, .hint = c.hint};
        mainStatics().GameMode = c.mode;
        puzzleRecord().goal.goalType = c.goalType;
        mainStatics().playClock->pause();
        run(ActionId::advanceTutorial);
        EXPECT_EQ(mainStatics().playClock->state, GameClock::RUNNING);
        EXPECT_FALSE(tutorial.hintShown);
        EXPECT_EQ(tutorial.hint, -1);
        EXPECT_EQ(seen().seenGoalHelp, c.seenGoalHelp);
        EXPECT_EQ(seen().seenHintScreens, c.seenHintScreens);
        EXPECT_EQ(tutorial.step, c.stepAfter);
        EXPECT_EQ(tutorial.advanced, c.advanced);
    }
}

TEST_F(TutorialAndModeHooksTest, TheAdventureHints) {
    seen().seenAdventureHints = 0b1010;
    tutorial.step = 2;
    EXPECT_EQ(run(ActionId::enableTutorial), 1);
    EXPECT_TRUE(seen().adventureHintsOn);
    EXPECT_EQ(seen().seenAdventureHints, 0);
    EXPECT_EQ(tutorial.step, -1);
    EXPECT_TRUE(test(ConditionId::noTutorialStepPending));
    tutorial.step = 2;  // a hint is asked for
    EXPECT_FALSE(test(ConditionId::noTutorialStepPending));
    run(ActionId::finishTutorialStep);
    EXPECT_EQ(seen().seenAdventureHints, 0b100);
    EXPECT_EQ(tutorial.step, -1);
    run(ActionId::finishTutorialStep);  // nothing pending: no bit
    EXPECT_EQ(seen().seenAdventureHints, 0b100);
    tutorial.step = 1;
    run(ActionId::disableTutorial);
    EXPECT_FALSE(seen().adventureHintsOn);
    EXPECT_EQ(seen().seenAdventureHints, 0);
    tutorial.step = 1;
    EXPECT_TRUE(test(ConditionId::noTutorialStepPending));  // hints off: whatever is pending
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
