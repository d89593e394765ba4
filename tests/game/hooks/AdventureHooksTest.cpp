// The adventure's hooks: the phase the screen data test, the way from the room into its puzzle
// (waiting for the room and its event), the once-per-entry set-ups, starting an adventure, moving
// to the next location, the room view over the puzzle and the key gem regions' treasure.
#include "GameNames.h"

#include "cpp/defaultpkg/AppNorvikVesk/flow/BackgroundCache.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/BoardLayout.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/GemRegions.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/FixedMath.h"
#include "tests/game/hooks/HookFixture.h"

namespace {

using hook_test::music;
using hook_test::QueuedSound;
using hook_test::stopAll;
using hook_test::stopMusic;

using hook_test::playSomeMoves;
using hook_test::puzzleStarted;

class AdventureHooksTest : public hook_test::HookTest {
protected:
    void SetUp() override {
        HookTest::SetUp();
        playSomeMoves();
        mainStatics().GameMode = 2;
    }
    static ProgressBlock& progress() { return saveRecord().progress; }
};

TEST_F(AdventureHooksTest, TheConditionsFollowThePhaseExactly) {
    const std::vector<int32_t> phaseConditions = {11, 12, 13, 14, 16, 17, 18};
    const std::map<int32_t, std::set<int32_t>> holding = {
        {0, {11}}, {1, {12, 13}}, {2, {12}},     {3, {16}}, {4, {}},
        {5, {17}}, {6, {18}},     {7, {12, 14}}, {-1, {}},
    };
    for (const auto& [phase, conditions] : holding) {
        SCOPED_TRACE(phase);
        progress().adventurePhase = phase;
        for (int32_t condition : phaseConditions)
            EXPECT_EQ(test(condition), conditions.count(condition) != 0) << condition;
    }
}

TEST_F(AdventureHooksTest, WithoutAnEventThePuzzleStartsAfterTwoHundredMilliseconds) {
    progress().pendingEventKind = -1;
    GameStores::statics().boardRestored = true;
    mainStatics().playClock->resume();
    setShownMs(200);
    run(ActionId::startAdventurePuzzle);
    EXPECT_FALSE(puzzleStarted());
    EXPECT_EQ(mainStatics().postedCommand, ScreenFlow::NO_COMMAND);
    EXPECT_EQ(mainStatics().fullRepaintPending, 1);
    setShownMs(201);
    run(ActionId::startAdventurePuzzle);
    EXPECT_TRUE(puzzleStarted());
    EXPECT_EQ(progress().adventurePhase, 4);
    EXPECT_EQ(mainStatics().postedCommand, ScreenFlow::STAGE_DONE_KEY);
    EXPECT_FALSE(GameStores::statics().boardRestored);
    EXPECT_EQ(mainStatics().playClock->state, GameClock::PAUSED);
    EXPECT_EQ(queuedSounds(), (std::vector<QueuedSound>{stopMusic()}));
}

TEST_F(AdventureHooksTest, AnEventWhoseMotionNeverEndsHoldsThePuzzleUntil1500Milliseconds) {
    progress().pendingEventKind = 4;  // no scene was set up: its motion does not end by itself
    for (int32_t shown : {201, 1000, 1500}) {
        setShownMs(shown);
        run(ActionId::startAdventurePuzzle);
        EXPECT_FALSE(puzzleStarted()) << shown;
    }
    setShownMs(1501);
    run(ActionId::startAdventurePuzzle);
    EXPECT_TRUE(puzzleStarted());

    // Once the motion has ended, 200 ms on the screen are enough.
    playSomeMoves();
    screenHookState().eventMotionEnded = true;
    setShownMs(201);
    run(ActionId::startAdventurePuzzle);
    EXPECT_TRUE(puzzleStarted());
}

TEST_F(AdventureHooksTest, OncePerEntrySetUpsRunAgainOnlyAfterAnotherScreensSetUp) {
    MainStatics& s = mainStatics();
    ScreenHookState& state = screenHookState();
    s.currentScreen = ScreenId::AdventureEvent;
    state.eventMotionEnded = true;
    run(ActionId::resumePlayClockOnEntry);
    EXPECT_FALSE(state.eventMotionEnded);
    EXPECT_TRUE(state.roomFadeOut);
    // The same screen again: no second set-up, but the every-call part runs.
    state.eventMotionEnded = true;
    state.roomFadeOut = false;
    run(ActionId::resumePlayClockOnEntry);
    EXPECT_TRUE(state.eventMotionEnded);
    EXPECT_TRUE(state.roomFadeOut);
    // Another screen's once-per-entry hook, then back: the set-up runs again.
    s.currentScreen = ScreenId::KeyGemView;
    run(ActionId::beginKeyGemView);
    s.currentScreen = ScreenId::AdventureEvent;
    run(ActionId::resumePlayClockOnEntry);
    EXPECT_FALSE(state.eventMotionEnded);
    // A hook that marks the screen itself makes a later set-up on it skip.
    s.currentScreen = ScreenId::TreasureChamber;
    run(ActionId::startTreasureShower);
    state.eventMotionEnded = true;
    run(ActionId::resumePlayClockOnEntry);
    EXPECT_TRUE(state.eventMotionEnded);
}

TEST_F(AdventureHooksTest, AnAdventureStartsWithAnEmptyKeyGemBoardOfItsLocation) {
    ProgressBlock& p = progress();
    p.currentLocation = 1;
    p.currentRoom = 4;
    p.adventureTreasure = 9;
    saveRecord().highScores.adventureScore = 5000;
    p.keyGemBoard.fill(3);
    run(ActionId::startAdventure);
    EXPECT_EQ(p.currentRoom, 0);
    EXPECT_EQ(p.adventureTreasure, 0);
    EXPECT_EQ(saveRecord().highScores.adventureScore, 0);
    EXPECT_EQ(p.adventurePhase, 1);
    EXPECT_EQ(p.keyGemCellCount, 16);
    for (int8_t cell : p.keyGemBoard)
        EXPECT_EQ(static_cast<uint8_t>(cell), 255);
}

TEST_F(AdventureHooksTest, TheNextLocationStopsAtTheLast) {
    ProgressBlock& p = progress();
    for (auto [from, to] : {std::pair{0, 1}, std::pair{1, 2}, std::pair{2, 2}}) {
        p.currentLocation = from;
        p.currentRoom = 7;
        p.adventurePhase = 6;
        run(ActionId::advanceLocation);
        EXPECT_EQ(p.currentLocation, to);
        EXPECT_EQ(p.currentRoom, 0);
        EXPECT_EQ(p.adventurePhase, 0);
    }
}

TEST_F(AdventureHooksTest, TheRoomAfterAPuzzleIsDoneOrStillUnderWay) {
    ProgressBlock& p = progress();
    for (bool completed : {false, true}) {
        // The puzzle of room 4, or of the location's last room (location 0 has nine), failed.
        p.currentLocation = 0;
        p.currentRoom = completed ? 8 : 3;
        run(ActionId::failLevel);
        EXPECT_EQ(test(ConditionId::isNewLocationUnlocked), completed);
        run(ActionId::clearNewLocationFlag);
        EXPECT_FALSE(test(ConditionId::isNewLocationUnlocked));
        mainStatics().currentScreen = completed ? ScreenId::AdventureRoom : ScreenId::AdventureRoomEnter;
        run(ActionId::enterRoomFromPuzzle);
        EXPECT_EQ(p.adventurePhase, completed ? 6 : 1);
        p.adventurePhase = 4;
        run(ActionId::resetPlayForRoom);
        EXPECT_EQ(p.adventurePhase, completed ? 6 : 1);
    }
}

TEST_F(AdventureHooksTest, TheRoomViewOverThePuzzle) {
    run(ActionId::showAdventureRoom);
    EXPECT_TRUE(screenHookState().roomViewShown);
    EXPECT_TRUE(test(ConditionId::isRoomViewShown));
    run(ActionId::showPuzzleView);
    EXPECT_FALSE(screenHookState().roomViewShown);
    EXPECT_EQ(queuedSounds(), (std::vector<QueuedSound>{stopAll(), music(18)}));
}

TEST_F(AdventureHooksTest, TheLocationListFollowsItsSelectionWithinTheThreeLocations) {
    ProgressBlock& p = progress();
    mainStatics().currentScreen = ScreenId::LocationSelection;
    p.currentLocation = 1;
    run(ActionId::setUpAdventureRoom);
    EXPECT_EQ(flowState().locationListSelection, 1);
    EXPECT_TRUE(screenHookState().roomSetUp);
    flowState().locationListSelection = 2;
    clearRepaintFlags();
    run(ActionId::updateLocationPreview);
    EXPECT_EQ(p.currentLocation, 2);
    EXPECT_EQ(mainStatics().fullRepaintPending, 1);
    flowState().locationListSelection = 5;  // a selection no location has
    run(ActionId::updateLocationPreview);
    EXPECT_EQ(p.currentLocation, 2);
    run(ActionId::clearRoomSetUpFlag);
    EXPECT_FALSE(screenHookState().roomSetUp);
}

TEST_F(AdventureHooksTest, KeyGemRegionsAddTheirTreasure) {
    struct Case {
        std::vector<uint8_t> sizes;  // regions 1, 2, ...
        int32_t treasure;
    };
    const Case cases[] = {{{3}, 4}, {{10}, 40}, {{1, 2, 7}, 1 + 2 + 25}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.treasure);
        GemRegions::resetState();
        progress().keyGemCellCount = 21;
        progress().adventureTreasure = 0;
        for (size_t i = 0; i < c.sizes.size(); ++i)
            GemRegions::state().regionSizes[i + 1] = c.sizes[i];
        run(ActionId::scoreGemRegions);
        EXPECT_EQ(progress().adventureTreasure, c.treasure);
    }
}

}  // namespace

namespace {

// The room's own animations count play frames, and nothing else advances them in the room: the
// swing-in, the walk and the event scene's frame actions each move the play frame on.
TEST_F(AdventureHooksTest, TheRoomsFrameActionsRunOnTheirOwnPlayFrames) {
    boardLayout().roomColumns = 6;
    progress().pendingEventKind = -1;
    // The room draws its offers and its event.
    GameClock::gameRandom() = makeRef<Random>(7);
    struct RandomSource {
        GameRandomSource previous = setGameRandomSource([] { return GameClock::gameRandom(); });
        ~RandomSource() { setGameRandomSource(previous); }
    } source;
    auto runsUntilStageDone = [this](int32_t action) {
        for (int32_t runs = 1; runs <= 100; ++runs) {
            run(action);
            if (mainStatics().postedCommand == ScreenFlow::STAGE_DONE_KEY) return runs;
        }
        return -1;
    };
    // The swing-in after a puzzle lasts 15 frames.
    mainStatics().currentScreen = ScreenId::AdventureRoomEnter;
    run(ActionId::enterRoomFromPuzzle);
    EXPECT_EQ(runsUntilStageDone(ActionId::waitHeroAnimation), 16);

    // Four steps of 6 frames take the hero out of a room of six columns.
    mainStatics().postedCommand = ScreenFlow::NO_COMMAND;
    mainStatics().currentScreen = ScreenId::AdventureRoom;
    run(ActionId::beginAdventureRoom);
    progress().pendingEventKind = -1;
    HeroWalk::state().heroX = 0;
    HeroWalk::state().walkDirection = 1;
    EXPECT_EQ(runsUntilStageDone(ActionId::walkHero), 1 + 4 * 6 + 1);
    EXPECT_EQ(HeroWalk::state().heroX, 4 * 74);

    // The event scene starts on the third frame after its set-up.
    mainStatics().currentScreen = ScreenId::AdventureEvent;
    progress().pendingEventKind = 4;
    run(ActionId::finishAdventurePuzzle);
    EXPECT_EQ(EventScene::state().eventSceneState, EventScene::STARTING);
    for (int32_t frame = 1; frame <= 2; ++frame)
        run(ActionId::runAdventureEvent);
    EXPECT_EQ(EventScene::state().eventSceneState, EventScene::STARTING);
    run(ActionId::runAdventureEvent);
    EXPECT_EQ(EventScene::state().eventSceneKind, EventScene::LOOKING_AROUND);
}

}  // namespace

namespace {

// The room's background was cached at its first paint, before the offers were up: the phase that
// brings them redraws it.
TEST_F(AdventureHooksTest, TheOffersPhaseRedrawsTheRoomWithItsOverlay) {
    BackgroundCache::statics().dirty = 0;
    clearRepaintFlags();
    EXPECT_EQ(run(ActionId::setAdventurePhase2), 2);
    EXPECT_EQ(progress().adventurePhase, 2);
    EXPECT_EQ(BackgroundCache::statics().dirty & 1, 1);
    EXPECT_EQ(mainStatics().fullRepaintPending, 1);
}

}  // namespace
