// The timed sequences on the shared result stage: the key gem view and key gem scoring (stage paths,
// durations, sounds, the hint, the stage-done key) and the adventure result's six stages.
#include <gtest/gtest.h>

#include <vector>

#include "AdventureFixture.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/ScreenFlow.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/GemRegions.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/KeyGemBoard.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/KeyGemSequence.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/ResultStage.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/TutorialSteps.h"

namespace {

using adventure_test::AdventureTest;
using adventure_test::recorded;

struct Step {
    int32_t stage;     // the stage entered
    int32_t atMs;      // flow time of the frame that entered it
    int32_t returned;  // what that frame answered
};

class KeyGemSequenceTest : public AdventureTest {
protected:
    void SetUp() override {
        AdventureTest::SetUp();
        progress().currentLocation = 0;
        KeyGemBoard::emptyBoard(0);
    }

    // Runs the sequence one flow-clock millisecond per frame until the stage is `last`, and lists
    // the stages entered.
    static std::vector<Step> run(int32_t last) {
        std::vector<Step> steps;
        int32_t now = resultStage().start;
        for (int frame = 0; frame < 20000 && resultStage().stage != last; ++frame) {
            setFlowTime(++now);
            const int32_t before = resultStage().stage;
            const int32_t returned = updateKeyGemSequence();
            if (resultStage().stage != before) steps.push_back({resultStage().stage, now, returned});
        }
        return steps;
    }

    static std::vector<int32_t> stagesOf(const std::vector<Step>& steps) {
        std::vector<int32_t> stages;
        for (const Step& step : steps)
            stages.push_back(step.stage);
        return stages;
    }

    static void fillBoard(std::vector<int> cells) {
        for (size_t i = 0; i < cells.size(); ++i)
            KeyGemBoard::cells()[i] = static_cast<uint8_t>(cells[i]);
    }
};

TEST_F(KeyGemSequenceTest, TheFirstViewOpensARandomCell) {
    setFlowTime(5000);
    startResultSequence();
    const std::vector<Step> steps = run(KeyGemSequence::VIEW_DONE);
    EXPECT_EQ(stagesOf(steps), (std::vector<int32_t>{3, 4, 5, 6, 7}));
    // Each stage lasts its duration to the millisecond; changes answer 0, leaving stage 6 -1.
    const std::vector<int32_t> at = {5500, 5900, 7100, 7900, 8400};
    for (size_t i = 0; i < steps.size(); ++i) {
        EXPECT_EQ(steps[i].atMs, at[i]) << i;
        EXPECT_EQ(steps[i].returned, i + 1 == steps.size() ? -1 : 0) << i;
    }
    EXPECT_EQ(recorded().sounds, (std::vector<int32_t>{KeyGemSequence::SOUND_SLOT_OPENED}));
    // The cell opened is the picked one among the nine empty cells in rising order.
    const int32_t pick = progress().openSlotPick & 0xFF;
    for (int32_t cell = 0; cell < 9; ++cell)
        EXPECT_EQ(KeyGemBoard::cells()[cell], cell == pick ? KeyGemBoard::OPEN_SLOT : KeyGemBoard::EMPTY)
            << cell;
    EXPECT_TRUE(isKeyGemSequenceDone());
    // A finished view stays finished.
    setFlowTime(9000);
    EXPECT_EQ(updateKeyGemSequence(), 1023);
    EXPECT_TRUE(isKeyGemSequenceDone());
}

TEST_F(KeyGemSequenceTest, TheViewSettlesTheLastRoomsSlotBeforeOpeningTheNext) {
    struct Case {
        const char* name;
        bool won;
        std::vector<int> board;
        std::vector<int32_t> stages;
        std::vector<int32_t> sounds;
        int32_t hint;  // the adventure hint asked for, -1 none
        uint8_t settled;
    };
    const std::vector<Case> cases = {
        {"won, cells left", true, {0, 1, 255, 2, 255, 255, 254, 1, 2}, {2, 3, 4, 5, 6, 7}, {7, 12}, 3, 3},
        {"failed, cells left", false, {1, 0, 255, 2, 255, 255, 254, 1, 2}, {1, 3, 4, 5, 6, 7}, {12}, -1, 254},
        {"won, last room", true, {1, 2, 1, 2, 0, 2, 1, 2, 1}, {2, 3, 6, 7}, {7}, 3, 3},
        {"failed, last room", false, {1, 2, 1, 2, 0, 2, 1, 2, 1}, {1, 3, 6, 7}, {}, -1, 254},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        recorded().sounds.clear();
        // Adventure hints on, none seen yet: the placed gem asks for the key gem sequence's hint.
        saveRecord().tutorial.adventureHintsOn = true;
        saveRecord().tutorial.seenAdventureHints = 0;
        TutorialSteps::statics().tutorialStep = -1;
        fillBoard(c.board);
        const int32_t slot =
            static_cast<int32_t>(std::find(c.board.begin(), c.board.end(), 0) - c.board.begin());
        puzzleRecord().boardState.levelWon = c.won;
        progress().currentRoom = 4;
        progress().heroOnLeft = true;
        progress().offerGemKindA = 3;
        progress().offerGemKindB = 5;
        setFlowTime(0);
        startResultSequence();
        std::vector<int32_t> stages;
        bool placedSeen = false;
        for (int frame = 0; frame < 10000 && !isKeyGemSequenceDone(); ++frame) {
            setFlowTime(frame + 1);
            const int32_t before = resultStage().stage;
            updateKeyGemSequence();
            if (resultStage().stage != before) stages.push_back(resultStage().stage);
            placedSeen = placedSeen || isKeyGemPlaced();
        }
        EXPECT_EQ(stages, c.stages);
        EXPECT_EQ(recorded().sounds, c.sounds);
        EXPECT_EQ(TutorialSteps::statics().tutorialStep, c.hint);
        EXPECT_EQ(KeyGemBoard::cells()[slot], c.settled);
        EXPECT_TRUE(placedSeen);
    }
}

TEST_F(KeyGemSequenceTest, TheSideTheHeroLeftOnPicksTheGem) {
    for (bool left : {true, false}) {
        KeyGemBoard::emptyBoard(0);
        fillBoard({1, 1, 1, 1, 0, 1, 1, 1, 1});
        puzzleRecord().boardState.levelWon = true;
        progress().currentRoom = 9;
        progress().heroOnLeft = left;
        progress().offerGemKindA = 2;
        progress().offerGemKindB = 4;
        startResultSequence();
        run(KeyGemSequence::VIEW_DONE);
        EXPECT_EQ(KeyGemBoard::cells()[4], left ? 2 : 4);
    }
}

TEST_F(KeyGemSequenceTest, ScoringShowsEachRegionWithASoundBySize) {
    // Region 1: the 3 alone; region 2: the two 2s; region 3: the three 1s.
    fillBoard({1, 1, 1, 254, 254, 254, 2, 2, 3});
    GemRegions::labelGemRegions();
    setFlowTime(100);
    startKeyGemScoring();
    const std::vector<Step> steps = run(KeyGemSequence::SCORING_DONE);
    EXPECT_EQ(stagesOf(steps), (std::vector<int32_t>{9, 10, 11, 12, 10, 11, 12, 10, 11, 12, 13, 14}));
    EXPECT_EQ(recorded().sounds, (std::vector<int32_t>{2, 3, 4, 17}));
    EXPECT_EQ(GemRegions::state().scoredRegion, 3);
    // Stage 14 asks the screen to move on in every frame once its time is over.
    mainStatics().postedCommand = -1;
    int32_t now = resultStage().start;
    setFlowTime(now + 499);
    updateKeyGemSequence();
    EXPECT_EQ(mainStatics().postedCommand, -1);
    for (int frame = 0; frame < 3; ++frame) {
        mainStatics().postedCommand = -1;
        setFlowTime(now + 500 + 60 * frame);
        EXPECT_EQ(updateKeyGemSequence(), 1023);
        EXPECT_EQ(mainStatics().postedCommand, ScreenFlow::STAGE_DONE_KEY);
    }
}

TEST_F(KeyGemSequenceTest, ABoardWithoutGemsStillShowsRegionOneOnce) {
    fillBoard({254, 254, 254, 254, 254, 254, 254, 254, 254});
    GemRegions::labelGemRegions();
    startKeyGemScoring();
    EXPECT_EQ(stagesOf(run(KeyGemSequence::SCORING_DONE)), (std::vector<int32_t>{9, 10, 11, 12, 13, 14}));
    EXPECT_EQ(recorded().sounds, (std::vector<int32_t>{4, 17}));
}

// The progress of a stage multiplies the elapsed time by 1024: after 35 minutes on one stage the
// product no longer fits 32 bits, and the stage must still end instead of answering a negative
// progress for ever.
TEST_F(KeyGemSequenceTest, ALongElapsedTimeStillEndsTheStage) {
    setFlowTime(0);
    startResultSequence();
    setFlowTime(2'100'000);
    EXPECT_EQ(updateKeyGemSequence(), 0);
    EXPECT_EQ(resultStage().stage, KeyGemSequence::SLOT_DECIDED);
}

// ---- The adventure result ----

TEST_F(KeyGemSequenceTest, TheAdventureResultRunsSixStagesOnThePlayClock) {
    GameClock& flow = *mainStatics().flowClock;
    GameClock& play = *mainStatics().playClock;
    flow.time = 10'000;
    play.reset();
    play.resume();
    setResultStage(0);
    EXPECT_EQ(recorded().commandRefreshes, 1);
    // Nothing but the flow clock moves: the stage update must bring the play clock along itself.
    std::vector<int32_t> stageStarts;
    int32_t frames = 0;
    bool ended = false;
    while (!ended && frames < 1000) {
        flow.time += 10;
        ++frames;
        const int32_t before = resultStage().stage;
        ended = advanceResultStage();
        if (resultStage().stage != before) stageStarts.push_back(play.time);
    }
    ASSERT_TRUE(ended);
    EXPECT_EQ(resultStage().stage, ADVENTURE_RESULT_LAST_STAGE);
    EXPECT_EQ(stageStarts, (std::vector<int32_t>{1000, 2000, 3000, 4000, 4500}));
    EXPECT_EQ(play.time, 5500);
    EXPECT_EQ(recorded().fullRepaints, frames);
    EXPECT_EQ(recorded().commandRefreshes, 6);
    EXPECT_TRUE(advanceResultStage());  // and on every call after
}

TEST_F(KeyGemSequenceTest, EveryAdventureResultStageLastsAtLeastOneFrame) {
    GameClock& flow = *mainStatics().flowClock;
    mainStatics().playClock->reset();
    mainStatics().playClock->resume();
    setResultStage(0);
    for (int32_t stage = 1; stage <= 5; ++stage) {
        flow.time += 100'000;
        EXPECT_FALSE(advanceResultStage());
        EXPECT_EQ(resultStage().stage, stage);
    }
    flow.time += 100'000;
    EXPECT_TRUE(advanceResultStage());
}

TEST_F(KeyGemSequenceTest, AdventureResultDurations) {
    const std::vector<std::pair<int32_t, int32_t>> cases = {{0, 1000}, {3, 1000}, {4, 500},
                                                            {5, 1000}, {6, 1},    {-1, 1}};
    for (const auto& [stage, duration] : cases) {
        resultStage().stage = stage;
        EXPECT_EQ(resultStageDuration(), duration) << stage;
    }
}

}  // namespace
