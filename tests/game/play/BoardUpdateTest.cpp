// The board over time, frame by frame as the play screen runs it (60 ms a frame): the figure's
// move takes 6 or 15 frames by its length, a removal pops its pieces in chain order with a gap that
// shrinks as it runs and shows its points when the last has popped, a bonus clear flashes 700 ms
// first, and a finished level fades out and posts STAGE_DONE_KEY once the fade has run longer than
// 1600 ms. A pending hint screen holds the board.
#include <gtest/gtest.h>

#include "GameNames.h"

#include <vector>

#include "cpp/defaultpkg/AppNorvikVesk/flow/FlowCodes.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/BoardLayout.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/LevelEnd.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/RemovalAnimation.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/ResultStage.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/ScorePopups.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/TutorialSteps.h"
#include "tests/game/play/LevelFixture.h"

namespace {

using level_test::LevelFixture;

class BoardUpdateTest : public LevelFixture {
protected:
    // Frames until the sub-state is left (at most the limit); answers how many ran.
    int32_t framesIn(int32_t subState, int32_t limit = 200) {
        int32_t count = 0;
        while (boardState().boardSubState == subState && count < limit) {
            frames(1);
            ++count;
        }
        return count;
    }

    // Three pieces of colour 1 in a row: two moves gather them, the third slides to a piece that
    // ends the chain; the chain is removed when the figure lands, after the move's 6 frames.
    void removeThreePieces() {
        setBoard({"1 1 1 2 3 4", "2 3 4 2 3 2"});
        startPlay(0);
        move(MoveDirection::RIGHT);
        move(MoveDirection::RIGHT);
        moveCursor(MoveDirection::RIGHT);
        ASSERT_EQ(boardState().boardSubState, BoardSubState::MOVING);
        framesIn(BoardSubState::MOVING);
        ASSERT_EQ(boardState().boardSubState, BoardSubState::REMOVAL);
        ASSERT_EQ(boardState().removingLength, 3);
    }
};

struct MoveCase {
    const char* label;
    const char* row;
    int32_t frames;
};

class MoveTimingTest : public BoardUpdateTest, public ::testing::WithParamInterface<MoveCase> {};

// The figure lands once the frames since the move started reach the length of its animation.
TEST_P(MoveTimingTest, TheFigureLandsAfterItsAnimation) {
    const MoveCase& c = GetParam();
    setBoard({c.row, "2 3 4 2 3 4"});
    startPlay(0);
    moveCursor(MoveDirection::RIGHT);
    EXPECT_EQ(framesIn(BoardSubState::MOVING), c.frames);
    EXPECT_EQ(boardState().boardSubState, BoardSubState::INPUT);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MoveTimingTest,
    ::testing::Values(MoveCase{"OneCell", "1 1 2 3 4 2", 6}, MoveCase{"TwoCells", "1 3 1 2 4 2", 6},
                      MoveCase{"ThreeCells", "1 2 3 1 4 2", 15}, MoveCase{"FiveCells", "1 2 3 4 2 1", 15}),
    [](const ::testing::TestParamInfo<MoveCase>& info) { return std::string(info.param.label); });

// Frame k of the removal (t = 60k, pop step 300 + 15k, gap 400 - 15k): piece 0 pops at once, piece
// 1 at frame 6, piece 2 at frame 9; the points show at frame 13 (t >= pop duration - 400, the
// last piece popped); the removal ends at frame 20, when t reaches the pops' end plus 100 ms a piece.
TEST_F(BoardUpdateTest, PiecesPopInChainOrderWithAShrinkingGap) {
    removeThreePieces();
    const std::vector<int8_t> chain(boardState().chainCells.begin(), boardState().chainCells.begin() + 3);
    std::vector<int32_t> poppedAt(3, -1);
    int32_t scoredAt = -1;
    int32_t frame = 0;
    while (boardState().boardSubState == BoardSubState::REMOVAL && frame < 100) {
        frames(1);
        ++frame;
        if (boardState().boardSubState != BoardSubState::REMOVAL) break;
        for (size_t i = 0; i < 3; ++i)
            if (poppedAt[i] < 0 && testCellBit(boardState().poppedMask, chain[i])) poppedAt[i] = frame;
        if (scoredAt < 0 && levelScores().levelScore > 0) scoredAt = frame;
    }
    EXPECT_EQ(poppedAt, (std::vector<int32_t>{1, 6, 9}));
    EXPECT_EQ(scoredAt, 13);
    EXPECT_EQ(frame, 20);
    EXPECT_EQ(levelScores().levelScore, 60);  // three pieces of 10, the whole colour doubled
    EXPECT_EQ(boardState().boardSubState, BoardSubState::INPUT);
    EXPECT_EQ(boardState().chainLength, 0);
    EXPECT_EQ(removalState().removalPhase, -1);
}

TEST_F(BoardUpdateTest, TheGapNeverFallsBelowNinetyMilliseconds) {
    boardState().removingLength = 4;
    boardState().popStep = 600;
    animateChain(0);
    EXPECT_EQ(boardState().popStep, 610);
    animateChain(0);
    EXPECT_EQ(boardState().popStep, 610);
    EXPECT_EQ(popDuration(), 610 + 90 * 4);
    boardState().removingLength = 0;
    EXPECT_EQ(popDuration(), 0);
}

TEST_F(BoardUpdateTest, ChainFlashesRiseOverSevenHundredMilliseconds) {
    boardState().popStep = 300;
    EXPECT_EQ(flashValue(0, 0), 0);
    EXPECT_EQ(flashValue(0, 350), 64);
    EXPECT_EQ(flashValue(0, 699), 127);
    EXPECT_EQ(flashValue(0, 700), 127);
    EXPECT_EQ(flashValue(2, 799), 0);
    EXPECT_EQ(flashValue(2, 800), 0);
    EXPECT_EQ(flashValue(2, 1150), 64);
}

// The cells of a bonus clear flash over its 700 ms (128 at t = 700), every other cell shows none.
TEST_F(BoardUpdateTest, TheBonusClearFlashReaches128AtSevenHundred) {
    setBoard({"1 2 3 4", "2 3 4 1"});
    startPlay(0);
    boardState().removalMask = 0b110;
    setFlashes(0, 700);
    EXPECT_EQ(removalState().cellFlash[1], 128);
    EXPECT_EQ(removalState().cellFlash[2], 128);
    EXPECT_EQ(removalState().cellFlash[0], RemovalState::NO_FLASH);
    setFlashes(0, 350);
    EXPECT_EQ(removalState().cellFlash[1], 64);
}

// A bonus clear without a chain ends with the first frame at 700 ms or more (frame 12, t = 720);
// with a chain the chain's phase follows the 700 ms.
TEST_F(BoardUpdateTest, ABonusClearRunsSevenHundredMillisecondsBeforeTheChain) {
    setBoard({"1 2 3 4", "2 3 4 1"});
    startPlay(0);
    boardState().removalMask = 0b110;
    boardState().removalCount = 2;
    enterSubState(BoardSubState::REMOVAL);
    frames(11);
    EXPECT_EQ(removalState().removalPhase, 0);
    EXPECT_EQ(boardState().boardSubState, BoardSubState::REMOVAL);
    frames(1);
    EXPECT_EQ(boardState().boardSubState, BoardSubState::INPUT);

    removeThreePieces();
    boardState().removalMask = 0b10000000;
    boardState().removalCount = 1;
    frames(11);
    EXPECT_EQ(removalState().removalPhase, 0);
    EXPECT_EQ(boardState().poppedCount, 0);
    frames(1);
    EXPECT_EQ(removalState().removalPhase, 1);
    EXPECT_EQ(boardState().poppedCount, 1);
    EXPECT_EQ(framesIn(BoardSubState::REMOVAL), 19);  // the chain's 20 frames, the first one run
}

// The first input frame after the level ended starts the fade: every cell waits 3 to 12 frames
// (the figure's none), then counts 0, 1, 2, 8, 32, 127. STAGE_DONE_KEY is posted only once more
// than 1600 ms have passed, at frame 27 (t = 1620), even when the tally stamps its stages anew.
TEST_F(BoardUpdateTest, TheFadePostsStageDoneAfterMoreThan1600Milliseconds) {
    setBoard({"1 2 3 4 1", "2 3 4 1 2", "3 4 1 2 3"});
    startPlay(6);
    flowClock().time = 5000;
    endLevelWon();
    frames(1);
    ASSERT_EQ(boardState().boardSubState, BoardSubState::LEVEL_END_FADE);
    EXPECT_EQ(resultStage().stage, 1);
    EXPECT_EQ(resultStage().start, 5060);
    EXPECT_EQ(boardState().previousCell, 6);
    const auto& anim = boardLayout().cellAnim;
    EXPECT_EQ(anim[6], 0);
    for (int32_t cell = 0; cell < 15; ++cell) {
        if (cell == 6) continue;
        EXPECT_TRUE(anim[static_cast<size_t>(cell)] <= -3 && anim[static_cast<size_t>(cell)] >= -12);
    }
    int32_t postedAt = -1;
    for (int32_t frame = 1; frame <= 40 && postedAt < 0; ++frame) {
        frames(1);
        if (frame == 10) resultStage() = {2, flowClock().time};  // the tally moves on
        if (frame == 3) {
            EXPECT_EQ(anim[6], 8);
        }
        if (frame == 17) {
            for (int32_t cell = 0; cell < 15; ++cell)
                EXPECT_EQ(anim[static_cast<size_t>(cell)], 127);
        }
        if (mainStatics().postedCommand == FlowCodes::STAGE_DONE_KEY) postedAt = frame;
    }
    EXPECT_EQ(postedAt, 27);
    EXPECT_EQ(boardState().boardSubState, BoardSubState::LEVEL_END_FADE);
}

// A hint screen is due: the board stands still, its clock stops (unless the game is on its way to
// the pause screen) and the screen flow is asked for the hint again every frame.
TEST_F(BoardUpdateTest, APendingHintHoldsTheBoard) {
    setBoard({"1 1 2 3 4 2", "2 3 4 2 3 4"});
    startPlay(0);
    moveCursor(MoveDirection::RIGHT);
    addPopup(PopupKind::POINTS, 10, 1);
    TutorialSteps::statics().hintShown = true;
    frames(20);
    EXPECT_EQ(boardState().boardSubState, BoardSubState::MOVING);
    EXPECT_EQ(mainStatics().postedCommand, FlowCodes::HINT_KEY);
    EXPECT_EQ(mainStatics().playClock->state, GameClock::PAUSED);
    EXPECT_EQ(scorePopups().popupCount, 1);

    mainStatics().playClock->resume();
    mainStatics().currentScreen = ScreenId::WaitForPause;
    frames(1);
    EXPECT_EQ(mainStatics().playClock->state, GameClock::RUNNING);
    TutorialSteps::statics().hintShown = false;
    frames(6);
    EXPECT_EQ(boardState().boardSubState, BoardSubState::INPUT);
}

}  // namespace
