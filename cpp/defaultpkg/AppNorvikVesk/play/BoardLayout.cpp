/*
 * Turns the board's width and rows into drawing data for each cell in the shared BoardLayoutState:
 * offsets, painting order and the masks for the far rows and the right half. layoutPlayScreen runs
 * the whole layout; layoutBoardCells redoes the cells and calls computeBoardOrigin first. Cell
 * offsets are relative to that origin, so computeBoardOrigin alone can move the board. After a
 * change of width or rows layoutBoardCells must run again, since both shape the tables.
 */
#include "cpp/defaultpkg/AppNorvikVesk/play/BoardLayout.h"

#include "GameNames.h"

#include <algorithm>
#include <span>

#include "cpp/defaultpkg/AppNorvikVesk/core/GameStatics.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/LayoutMetrics.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/PlayRuleHooks.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/PuzzleState.h"

namespace {

constexpr int32_t kRoomColumnWidth = 74;
constexpr int32_t kRoomColumnSlack = 24;

std::span<const int8_t> rowOrderFor(int32_t width) {
    switch (width) {
        case 4:
            return BoardGrid::ROW_ORDER_WIDTH_4;
        case 5:
            return BoardGrid::ROW_ORDER_WIDTH_5;
        default:
            return BoardGrid::ROW_ORDER_WIDTH_6;
    }
}

// The grid row of a board row: boards with fewer rows use the bottom rows of the grid.
int32_t gridRow(int32_t row) {
    // With 4 rows, board row 0 becomes 0 - 4 + 6 = grid row 2 and row 3 becomes 5. The clamp keeps
    // the table index valid for rows off the board.
    return std::clamp(row - board().rows + BoardGrid::SIDE, 0, BoardGrid::SIDE - 1);
}

// A narrower board starts one grid column in.
int32_t gridColumnShift() {
    return board().width < BoardGrid::SIDE ? 1 : 0;
}

}  // namespace

BoardLayoutState& boardLayout() {
    static BoardLayoutState state;
    return state;
}

void layoutPlayScreen() {
    PlayRuleHooks& hooks = playRuleHooks();
    hooks.resetBackgroundCache();
    // A screen 800 px wide gives 824 / 74 = 11 columns.
    boardLayout().roomColumns = (layoutMetrics.screenWidth + kRoomColumnSlack) / kRoomColumnWidth;
    layoutBoardCells();
    hooks.layoutHud(0);
    if (mainStatics().currentScreen == ScreenId::HighScoreViewAfterGame) hooks.resetHighScoreReveal();
}

void computeBoardOrigin() {
    const LayoutBox area = playRuleHooks().playArea();
    const int32_t x = boxX(area);
    const int32_t y = boxY(area);
    const int32_t width = boxWidth(area);
    const int32_t height = boxHeight(area);
    BoardLayoutState& layout = boardLayout();
    // 228 is the middle of the grid's bottom row, 44 + 368 / 2. A width of 5 uses grid columns 1
    // to 5, whose middle lies further right, so that board moves 44 px left.
    layout.boardLeft = x + (width >> 1) - 228 - (board().width % 2 != 0 ? 44 : 0);
    // Five eighths down the area, unless the board would then run past its bottom. The second
    // value counts the area's top once more, as the layout always has; it only decides on screens
    // too low for the board.
    const int32_t fromAbove = ((5 * height) >> 3) - 141;
    const int32_t fromBelow = y + height - 282;
    layout.boardTop = y + (fromAbove < fromBelow ? fromAbove : fromBelow);
}

void layoutBoardCells() {
    computeBoardOrigin();
    BoardLayoutState& layout = boardLayout();
    clearCellBits(layout.topRowMask);
    clearCellBits(layout.rightHalfMask);
    const int32_t width = board().width;
    const int32_t rows = board().rows;
    const int32_t topRows = rows > 5 ? 3 : 2;
    const std::span<const int8_t> order = rowOrderFor(width);
    int32_t k = 0;
    for (int32_t i = 0; i < rows; ++i) {
        const int32_t g = gridRow(i);
        const int32_t y = BoardGrid::Y_TABLE[static_cast<size_t>(g)] + BoardGrid::CELL_OFFSET_Y;
        // For width 4, an even row reads order entries 4 to 7 and an odd row entries 0 to 3.
        const int32_t half = i % 2 != 0 ? 0 : width;
        for (int32_t j = 0; j < width; ++j) {
            const int32_t c = order[static_cast<size_t>(half + j)];
            const int32_t cell = c + i * width;
            // Both indexes are bounded before the arrays are written. k grows only with a placed
            // cell, so the painting order has no gaps.
            if (cell >= BOARD_CELL_LIMIT || k >= BOARD_CELL_LIMIT) continue;
            layout.cellX[static_cast<size_t>(cell)] = cellXAt(c, i);
            layout.cellY[static_cast<size_t>(cell)] = y;
            layout.cellDrawOrder[static_cast<size_t>(k++)] = cell;
            layout.cellAnim[static_cast<size_t>(cell)] = 0;
            if (i < topRows) setCellBit(layout.topRowMask, cell);
            // An odd width gives its middle column to the right half: with 5, columns 2 to 4 count
            // as right.
            if (c >= width / 2) setCellBit(layout.rightHalfMask, cell);
        }
    }
}

int32_t cellXAt(int32_t column, int32_t row) {
    const int32_t gridColumn = std::clamp(gridColumnShift() + column, 0, BoardGrid::SIDE - 1);
    const size_t index = static_cast<size_t>(gridRow(row) * BoardGrid::SIDE + gridColumn);
    return BoardGrid::X_TABLE[index] + BoardGrid::CELL_OFFSET_X;
}

bool isTopRowCell(int32_t cell) {
    return testCellBit(boardLayout().topRowMask, cell);
}

bool isRightHalfCell(int32_t cell) {
    return testCellBit(boardLayout().rightHalfMask, cell);
}
