// Where the board's cells stand on the play screen. The board is drawn in perspective from a fixed
// 6 x 6 grid of offsets; a board of fewer rows uses the grid's bottom rows, a board narrower than 6
// starts one grid column in. Cells are painted row by row, each row in the order of its width's
// column table so that nearer pieces overlap farther ones.
#pragma once

#include <array>
#include <cstdint>

#include "cpp/defaultpkg/AppNorvikVesk/play/CellBits.h"

namespace BoardGrid {
inline constexpr int32_t SIDE = 6;
// x offset of each grid cell, six grid rows of six, top row first.
inline constexpr std::array<int32_t, 36> X_TABLE = {34, 92, 152, 214, 276, 332, 26, 90, 152, 210, 278, 342,
                                                    20, 84, 150, 218, 284, 348, 12, 84, 148, 220, 284, 356,
                                                    6,  78, 148, 220, 290, 362, 0,  74, 148, 220, 296, 368};
// y offset of each grid row.
inline constexpr std::array<int32_t, 6> Y_TABLE = {0, 38, 78, 118, 166, 214};
// Painting order of the columns per board width: the first half for odd rows, the second half for
// even rows.
inline constexpr std::array<int8_t, 8> ROW_ORDER_WIDTH_4 = {0, 3, 2, 1, 0, 3, 1, 2};
inline constexpr std::array<int8_t, 10> ROW_ORDER_WIDTH_5 = {0, 4, 1, 3, 2, 0, 4, 1, 3, 2};
inline constexpr std::array<int8_t, 12> ROW_ORDER_WIDTH_6 = {0, 5, 1, 4, 2, 3, 0, 5, 1, 4, 2, 3};
// Added to every grid x and every row y.
inline constexpr int32_t CELL_OFFSET_X = 44;
inline constexpr int32_t CELL_OFFSET_Y = 34;
}  // namespace BoardGrid

struct BoardLayoutState {
    std::array<int32_t, BOARD_CELL_LIMIT> cellX{};  // relative to boardLeft
    std::array<int32_t, BOARD_CELL_LIMIT> cellY{};  // relative to boardTop
    std::array<int32_t, BOARD_CELL_LIMIT> cellDrawOrder{};
    CellBitSet topRowMask = 0;
    CellBitSet rightHalfMask = 0;
    // Per cell: the landing mark and the level-end fade (signed).
    std::array<int8_t, BOARD_CELL_LIMIT> cellAnim{};
    int32_t boardLeft = 0;
    int32_t boardTop = 0;
    // Room columns of the adventure room scene, from the screen width.
    int32_t roomColumns = 0;
};

BoardLayoutState& boardLayout();

// Recomputes every play-screen position after start-up or a change of screen size: the background
// cache starts again, the room columns, the board cells, the HUD (which places the board again)
// and, on the high-score view after a game, that screen's reveal.
void layoutPlayScreen();
// Recomputes the board's cells for its present width and rows.
void layoutBoardCells();
// boardLeft and boardTop from the play area and the board's width.
void computeBoardOrigin();

// The x offset of a column of a board row; columns next to the board are read from the grid row's
// neighbouring entries (and kept inside the grid row).
int32_t cellXAt(int32_t column, int32_t row);
bool isTopRowCell(int32_t cell);
bool isRightHalfCell(int32_t cell);
