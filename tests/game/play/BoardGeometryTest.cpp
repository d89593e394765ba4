// The board's geometry: neighbours across the edges, cell sets and masks, the scans over the cells,
// and where the layout puts the cells for each board size.
#include <gtest/gtest.h>

#include "cpp/defaultpkg/AppNorvikVesk/play/BoardLayout.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/CellBits.h"
#include "tests/game/play/RuleFixture.h"

namespace {

using rule_test::RuleFixture;

class BoardGeometryTest : public RuleFixture {};

TEST_F(BoardGeometryTest, NeighboursStopAtTheEdgesAndCombineDirections) {
    setBoard({"1 1 1 1 1", "1 1 1 1 1", "1 1 1 1 1"});
    struct Case {
        int32_t cell;
        int32_t bits;
        int32_t expected;
    };
    for (const Case& c :
         {Case{7, MoveDirection::UP, 2}, Case{7, MoveDirection::RIGHT, 8}, Case{7, MoveDirection::DOWN, 12},
          Case{7, MoveDirection::LEFT, 6}, Case{2, MoveDirection::UP, -1}, Case{4, MoveDirection::RIGHT, -1},
          Case{5, MoveDirection::LEFT, -1}, Case{12, MoveDirection::DOWN, -1},
          Case{7, MoveDirection::UP | MoveDirection::RIGHT, 3},
          Case{14, MoveDirection::DOWN | MoveDirection::LEFT, -1}})
        EXPECT_EQ(neighbourCell(c.cell, c.bits), c.expected) << c.cell << " by " << c.bits;
}

TEST_F(BoardGeometryTest, CellSetsAndSixtyFourBitMasks) {
    CellBitSet set = 0;
    setCellBit(set, 3);
    setCellBit(set, 35);
    changeCellBit(set, 3, false);
    changeCellBit(set, 20, true);
    EXPECT_EQ(set, (uint64_t{1} << 35) | (uint64_t{1} << 20));
    EXPECT_EQ(countCellBits(set), 2);
    EXPECT_TRUE(anyCellBit(set));
    setCellBit(set, 64);  // outside any set: nothing shifts past the word
    setCellBit(set, -1);
    EXPECT_EQ(countCellBits(set), 2);
    clearCellBits(set);
    EXPECT_FALSE(anyCellBit(set));

    const uint64_t mask = setMaskBit64(setMaskBit64(0, 33, true), 2, true);
    EXPECT_TRUE(testMaskBit64(mask, 33, 1));  // bit 1 of the high word
    EXPECT_TRUE(testMaskBit64(mask, 1, 0));
    EXPECT_FALSE(testMaskBit64(mask, 2, 0));
    EXPECT_EQ(nthSetBit64(mask, 0, 64), 2);
    EXPECT_EQ(nthSetBit64(mask, 1, 64), 33);
    EXPECT_EQ(nthSetBit64(mask, 2, 64), -1);  // k equal to the number of set bits
    EXPECT_EQ(nthSetBit64(mask, 1, 33), -1);  // the bit lies at the limit
}

TEST_F(BoardGeometryTest, ScansCountOnlyTheCellsInUse) {
    setBoard({"1 2 13 0", "5 5 1 19"});
    board().cells[8] = 1;  // beyond width x rows
    EXPECT_EQ(countCellsWithCode(1), 2);
    EXPECT_EQ(cellMaskWithCode(5), (CellBitSet{1} << 4) | (CellBitSet{1} << 5));
    EXPECT_EQ(countCellsInRange(1, 5), 5);
    EXPECT_EQ(countCellsInRange(13, 19), 2);
}

// Where the layout puts the cells: narrower boards start one grid column in, boards with fewer
// rows use the bottom grid rows; rows alternate their painting order.
TEST_F(BoardGeometryTest, CellsTakeTheirGridPlaces) {
    struct Case {
        int32_t width;
        int32_t rows;
        int32_t cell;
        int32_t x;  // BoardXTable entry + 44
        int32_t y;  // BoardYTable entry + 34
    };
    for (const Case& c :
         {Case{6, 6, 0, 34 + 44, 0 + 34}, Case{6, 6, 35, 368 + 44, 214 + 34}, Case{4, 6, 0, 92 + 44, 34},
          Case{4, 6, 3, 276 + 44, 34}, Case{4, 4, 0, 84 + 44, 78 + 34}, Case{5, 3, 14, 368 + 44, 214 + 34}}) {
        board().width = c.width;
        board().rows = c.rows;
        layoutBoardCells();
        EXPECT_EQ(boardLayout().cellX[static_cast<size_t>(c.cell)], c.x) << c.width << "x" << c.rows;
        EXPECT_EQ(boardLayout().cellY[static_cast<size_t>(c.cell)], c.y) << c.width << "x" << c.rows;
    }

    board().width = 4;
    board().rows = 2;
    layoutBoardCells();
    // Row 0 is even: the second half of the width-4 order (0, 3, 1, 2); row 1 the first (0, 3, 2, 1).
    EXPECT_EQ(
        std::vector<int32_t>(boardLayout().cellDrawOrder.begin(), boardLayout().cellDrawOrder.begin() + 8),
        (std::vector<int32_t>{0, 3, 1, 2, 4, 7, 6, 5}));
    board().width = 6;
    board().rows = 2;
    layoutBoardCells();
    EXPECT_EQ(
        std::vector<int32_t>(boardLayout().cellDrawOrder.begin(), boardLayout().cellDrawOrder.begin() + 6),
        (std::vector<int32_t>{0, 5, 1, 4, 2, 3}));
}

TEST_F(BoardGeometryTest, TopRowsAndRightHalfMarkTheCellsThePainterOverlaps) {
    board().width = 5;
    board().rows = 6;
    layoutBoardCells();
    for (int32_t cell = 0; cell < 30; ++cell) {
        EXPECT_EQ(isTopRowCell(cell), cell < 15) << cell;         // three top rows of six
        EXPECT_EQ(isRightHalfCell(cell), cell % 5 >= 2) << cell;  // 5 / 2 = 2
    }
    board().rows = 5;
    layoutBoardCells();
    EXPECT_TRUE(isTopRowCell(9));
    EXPECT_FALSE(isTopRowCell(10));  // two top rows of five
}

TEST_F(BoardGeometryTest, TheBoardIsCentredInThePlayAreaAndAnOddWidthShiftsItLeft) {
    playRuleHooks().playArea = [] { return makeLayoutBox(480, 600, 0, 100); };
    board().width = 6;
    board().rows = 6;
    computeBoardOrigin();
    EXPECT_EQ(boardLayout().boardLeft, 240 - 228);
    EXPECT_EQ(boardLayout().boardTop, 100 + ((5 * 600) >> 3) - 141);
    board().width = 5;
    computeBoardOrigin();
    EXPECT_EQ(boardLayout().boardLeft, 240 - 228 - 44);
    // A low play area puts the board against its bottom.
    playRuleHooks().playArea = [] { return makeLayoutBox(480, 100, 0, 0); };
    computeBoardOrigin();
    EXPECT_EQ(boardLayout().boardTop, 100 - 282);
}

TEST_F(BoardGeometryTest, ColumnsBesideTheBoardReadTheGridRowsNeighbours) {
    board().width = 4;
    board().rows = 6;
    EXPECT_EQ(cellXAt(-1, 0), 34 + 44);  // grid column 0
    EXPECT_EQ(cellXAt(4, 0), 332 + 44);  // grid column 5
    EXPECT_EQ(cellXAt(-1, 5), 0 + 44);
    board().width = 6;
    EXPECT_EQ(cellXAt(-1, 0), 34 + 44);  // kept inside the grid row
    EXPECT_EQ(cellXAt(6, 0), 332 + 44);
}

TEST_F(BoardGeometryTest, LayingOutThePlayScreenReachesTheHudAndTheBackground) {
    static int hudLayouts = 0;
    static int backgroundResets = 0;
    static int reveals = 0;
    hudLayouts = backgroundResets = reveals = 0;
    playRuleHooks().layoutHud = [](int32_t reset) { hudLayouts += reset == 0 ? 1 : 100; };
    playRuleHooks().resetBackgroundCache = [] { ++backgroundResets; };
    playRuleHooks().resetHighScoreReveal = [] { ++reveals; };
    board().width = 6;
    board().rows = 6;
    layoutPlayScreen();
    EXPECT_EQ(hudLayouts, 1);
    EXPECT_EQ(backgroundResets, 1);
    EXPECT_EQ(reveals, 0);
    EXPECT_EQ(boardLayout().roomColumns, (480 + 24) / 74);
    mainStatics().currentScreen = 58;  // the high-score view after a game
    layoutPlayScreen();
    EXPECT_EQ(reveals, 1);
}

}  // namespace
