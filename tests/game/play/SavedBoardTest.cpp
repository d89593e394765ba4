// The running board written as its mode's puzzle record and read back, in every sub-state: a board
// at rest comes back as it was; a figure still moving lands first and a running removal is
// finished first, so that the record holds no step half done and the restored board never scores
// a removal twice nor keeps a removed chain. The stamps of the sub-state read back as 0, because
// the play clock and the play frame start again with the level.
#include <gtest/gtest.h>

#include "cpp/defaultpkg/AppNorvikVesk/flow/FlowCodes.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/LevelEnd.h"
#include "tests/game/play/LevelFixture.h"

namespace {

using level_test::LevelFixture;

class SavedBoardTest : public LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        setBoard({"1 1 1 2 3 4", "2 3 4 2 3 2", "4 2 3 4 2 3"});
        startPlay(0);
        flowClock().time = 1000;
        frames(3);
    }

    // Written as the store writes it, everything live forgotten, read back as the store reads it.
    static void saveAndLoad() {
        Ref<ByteArray> buffer = makeRef<ByteArray>(PuzzleRecord::SIZE);
        ASSERT_EQ(writePuzzleRecord(*buffer, 0), PuzzleRecord::SIZE);
        saved_ = puzzleRecord();
        puzzleRecord() = PuzzleRecord{};
        resetPuzzleRuleState();
        ASSERT_EQ(readPuzzleRecord(*buffer, 0), PuzzleRecord::SIZE);
    }

    // The two moves that gather three pieces of colour 1, and the third that ends their chain.
    static void gatherThreeAndLeave() {
        move(MoveDirection::RIGHT);
        move(MoveDirection::RIGHT);
        moveCursor(MoveDirection::RIGHT);
    }

    static inline PuzzleRecord saved_;
};

TEST_F(SavedBoardTest, ABoardAtRestComesBackAsItWas) {
    for (const int32_t subState : {BoardSubState::IDLE, BoardSubState::INPUT}) {
        boardState().boardSubState = subState;
        move(MoveDirection::RIGHT);
        boardState().boardSubState = subState;
        const PuzzleRecord before = puzzleRecord();
        saveAndLoad();
        const PuzzleRecord& after = puzzleRecord();
        EXPECT_EQ(after.boardState.boardSubState, subState);
        EXPECT_EQ(after.board.cells, before.board.cells);
        EXPECT_EQ(after.boardState.chainCells, before.boardState.chainCells);
        EXPECT_EQ(after.boardState.chainLength, before.boardState.chainLength);
        EXPECT_EQ(after.boardState.cursorCell, before.boardState.cursorCell);
        EXPECT_EQ(after.boardState.landingCells, before.boardState.landingCells);
        EXPECT_EQ(after.timing.timeLeft, before.timing.timeLeft);
        EXPECT_EQ(after.boardState.subStateTime, 0);
        EXPECT_EQ(after.boardState.subStateFrame, 0);
    }
}

// Saved in the middle of the move that ends the chain: the figure lands, the chain is removed and
// scored once, and the board waits for input.
TEST_F(SavedBoardTest, AMoveInProgressLandsBeforeTheSave) {
    gatherThreeAndLeave();
    ASSERT_EQ(boardState().boardSubState, BoardSubState::MOVING);
    saveAndLoad();
    EXPECT_EQ(saved_.boardState.boardSubState, BoardSubState::INPUT);
    EXPECT_EQ(boardState().boardSubState, BoardSubState::INPUT);
    EXPECT_EQ(boardState().cursorCell, 3);
    EXPECT_EQ(boardState().chainLength, 0);
    EXPECT_EQ(boardState().removedTotal, 3);
    EXPECT_EQ(levelScores().levelScore, 60);
    frames(40);
    EXPECT_EQ(levelScores().levelScore, 60);
}

struct RemovalCase {
    const char* label;
    int32_t framesIntoTheRemoval;
    bool scoreShownBeforeTheSave;
};

class SavedRemovalTest : public SavedBoardTest, public ::testing::WithParamInterface<RemovalCase> {};

// Saved while the removal runs, before or after its points were shown: the points count once, the
// chain is gone, and the board plays on from input.
TEST_P(SavedRemovalTest, ARemovalInProgressFinishesBeforeTheSave) {
    const RemovalCase& c = GetParam();
    gatherThreeAndLeave();
    while (boardState().boardSubState == BoardSubState::MOVING)
        frames(1);
    ASSERT_EQ(boardState().boardSubState, BoardSubState::REMOVAL);
    frames(c.framesIntoTheRemoval);
    ASSERT_EQ(boardState().boardSubState, BoardSubState::REMOVAL);
    EXPECT_EQ(removalState().scorePopupShown, c.scoreShownBeforeTheSave);
    saveAndLoad();
    EXPECT_EQ(saved_.boardState.boardSubState, BoardSubState::INPUT);
    EXPECT_EQ(boardState().boardSubState, BoardSubState::INPUT);
    EXPECT_EQ(levelScores().levelScore, 60);
    EXPECT_EQ(boardState().chainLength, 0);
    EXPECT_EQ(boardState().chainMask, 0u);
    EXPECT_EQ(boardState().removingLength, 0);
    EXPECT_EQ(boardState().poppedMask, 0u);
    EXPECT_EQ(boardState().removalMask, 0u);
    EXPECT_TRUE(hasAnyLanding());
    frames(40);
    EXPECT_EQ(levelScores().levelScore, 60);
}

INSTANTIATE_TEST_SUITE_P(Cases, SavedRemovalTest,
                         ::testing::Values(RemovalCase{"AtItsStart", 1, false},
                                           RemovalCase{"BeforeThePoints", 12, false},
                                           RemovalCase{"AfterThePoints", 15, true}),
                         [](const ::testing::TestParamInfo<RemovalCase>& info) {
                             return std::string(info.param.label);
                         });

// A finished level saved during its fade comes back fading, and still posts its end.
TEST_F(SavedBoardTest, AFadingBoardComesBackFading) {
    endLevelFailed();
    frames(5);
    ASSERT_EQ(boardState().boardSubState, BoardSubState::LEVEL_END_FADE);
    saveAndLoad();
    EXPECT_EQ(boardState().boardSubState, BoardSubState::LEVEL_END_FADE);
    EXPECT_TRUE(boardState().levelOver);
    EXPECT_FALSE(boardState().levelWon);
    GameClock& clock = *mainStatics().playClock;
    clock.reset();
    clock.resume();
    playTiming().playFrame = 0;
    frames(26);
    EXPECT_NE(mainStatics().postedCommand, FlowCodes::STAGE_DONE_KEY);
    frames(1);
    EXPECT_EQ(mainStatics().postedCommand, FlowCodes::STAGE_DONE_KEY);
}

}  // namespace
