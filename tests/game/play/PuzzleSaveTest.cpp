// The running puzzle saved and loaded: the rules work on the puzzle record's blocks, so a save in
// the middle of a removal brings the same board back; a damaged record is kept inside the board's
// tables and the rules play on it without reading past them.
#include <gtest/gtest.h>

#include "cpp/defaultpkg/AppNorvikVesk/core/RecordCodecs.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/Chain.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/LevelGoals.h"
#include "tests/game/play/RuleFixture.h"

namespace {

using rule_test::RuleFixture;

class PuzzleSaveTest : public RuleFixture {
protected:
    static Ref<ByteArray> save() {
        Ref<ByteArray> buffer = makeRef<ByteArray>(PuzzleRecord::SIZE);
        EXPECT_EQ(saveBoardState(*buffer, 0), PuzzleRecord::SIZE);
        return buffer;
    }
    static void load(const Ref<ByteArray>& buffer) {
        EXPECT_EQ(loadBoardState(*buffer, 0), PuzzleRecord::SIZE);
    }
};

TEST_F(PuzzleSaveTest, ASaveInTheMiddleOfARemovalLoadsTheSameBoard) {
    pointsPerPiece(10);
    setBoard({"1 1 1 2 3 4", "4 3 2 1 17 3", "2 2 3 3 4 4"});
    startPlay(0);
    mainStatics().GameMode = GameModes::CHALLENGE;
    goals().goalType = GoalType::HOLES;
    goals().goalTarget = 20;
    boardState().pendingRefillCount = 1;
    boardState().pendingRefillCells[0] = 10;
    boardState().pendingRefillDue[0] = 5;
    setBonusItem(BonusItemKind::TIME, 14, true);
    move(MoveDirection::RIGHT);
    move(MoveDirection::RIGHT);
    moveCursor(MoveDirection::RIGHT);
    resolveLanding();
    ASSERT_EQ(boardState().boardSubState, BoardSubState::REMOVAL);

    const Ref<ByteArray> saved = save();
    const PuzzleRecord before = puzzleRecord();
    puzzleRecord() = PuzzleRecord{};
    load(saved);
    const PuzzleRecord& after = puzzleRecord();
    EXPECT_EQ(after.boardState.boardSubState, BoardSubState::REMOVAL);
    EXPECT_EQ(after.boardState.chainCells, before.boardState.chainCells);
    EXPECT_EQ(after.boardState.chainLength, 3);
    EXPECT_EQ(after.boardState.removingLength, 3);
    EXPECT_EQ(after.boardState.chainMask, before.boardState.chainMask);
    EXPECT_EQ(after.boardState.bonusKindMask, before.boardState.bonusKindMask);
    EXPECT_EQ(after.boardState.pendingRefillCount, 1);
    EXPECT_EQ(after.boardState.pendingRefillCells[0], 10);
    EXPECT_EQ(after.board.cells, before.board.cells);
    EXPECT_EQ(after.goal.goalProgress, 3);
    EXPECT_EQ(after.levelScore.levelScore, before.levelScore.levelScore);
    EXPECT_EQ(after.boardState.lastPoints, 300);

    // The loaded removal finishes as the saved one would have.
    showRemovalScore();
    finishRemoval();
    EXPECT_EQ(levelScores().levelScore, 300);
    EXPECT_EQ(boardState().chainLength, 0);
    EXPECT_EQ(boardState().boardSubState, BoardSubState::INPUT);
}

// Values no save of the game holds: cell codes past 19, masks naming cells past 35, the cursor and
// the landings off the grid, a goal type and a colour count past their tables.
TEST_F(PuzzleSaveTest, ADamagedRecordIsKeptInsideTheBoardsTables) {
    setBoard({"1 2 3 4", "2 3 4 1"});
    startPlay(0);
    const Ref<ByteArray> saved = save();
    ByteArray& bytes = *saved;
    constexpr int32_t kBoardBlock = BoardStateBlock::SIZE;
    constexpr int32_t kGoalBlock = kBoardBlock + BoardBlock::SIZE;
    bytes[kBoardBlock + 2] = 77;          // cell 2
    putIntAt(bytes, 8, -1);               // bonus mask: every bit of the high word
    putIntAt(bytes, 255, 0x7FFFFFFF);     // chain mask, cells 0..30
    putIntAt(bytes, 259, -1);             // chain mask, cells 32 and up
    putIntAt(bytes, 302, 40);             // cursor x
    putIntAt(bytes, 314 + 8, 99);         // landing x to the right
    putIntAt(bytes, kGoalBlock + 8, 42);  // goal type
    putIntAt(bytes, kGoalBlock + 28, 9);  // colour count
    load(saved);
    EXPECT_EQ(cellCode(2), 0);
    EXPECT_EQ(boardState().bonusMask, (CellBitSet{0xF} << 32));
    EXPECT_EQ(boardState().chainMask & ~ALL_BOARD_CELLS, 0u);
    EXPECT_EQ(boardState().cursorX, 0);
    EXPECT_EQ(boardState().landingCells[1][0], -1);
    EXPECT_EQ(goals().goalType, -1);
    EXPECT_EQ(goals().colourCount, 4);

    // The rules play on the loaded state without reading past their tables.
    clearChain();
    scanRays();
    for (int32_t bit : {1, 2, 4, 8}) {
        if (!hasLanding(bit)) continue;
        moveCursor(bit);
        resolveLanding();
        break;
    }
    rerollTargetColour();
    EXPECT_TRUE(isBoardCell(boardState().cursorCell));
}

}  // namespace
