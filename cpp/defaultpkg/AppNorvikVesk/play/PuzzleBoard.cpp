/*
 * Treats the running puzzle's flat cell array as a grid, turning cell numbers into columns and
 * rows and back, stepping between neighbours and counting codes. It keeps no state of its own:
 * each call reads the live board block, so a change of width or rows takes effect at once. The
 * scans cover just the cells in use, while single reads and writes are held to the array's limit.
 */
#include "cpp/defaultpkg/AppNorvikVesk/play/PuzzleBoard.h"

#include <algorithm>

#include "cpp/defaultpkg/AppNorvikVesk/play/PuzzleState.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/FixedMath.h"

namespace {

// The width the cell index is computed with; the stored width is kept inside 4..6 when read, and
// a zero never divides.
int32_t boardWidth() {
    return std::max(board().width, 1);
}

}  // namespace

int32_t boardCellCount() {
    return std::clamp(board().width * board().rows, 0, BOARD_CELL_LIMIT);
}

bool isBoardCell(int32_t cell) {
    return cell >= 0 && cell < boardCellCount();
}

// The bound is the storage, not the board's shape: on a 5 x 5 board cell 30 can still be read,
// though isBoardCell refuses it.
int32_t cellCode(int32_t cell) {
    if (cell < 0 || cell >= BOARD_CELL_LIMIT) return 0;
    return board().cells[static_cast<size_t>(cell)];
}

void setCellCode(int32_t cell, int32_t code) {
    if (cell < 0 || cell >= BOARD_CELL_LIMIT) return;
    board().cells[static_cast<size_t>(cell)] = static_cast<int8_t>(code);
}

int32_t cellColumn(int32_t cell) {
    return cell % boardWidth();
}

int32_t cellRow(int32_t cell) {
    return cell / boardWidth();
}

int32_t cellAt(int32_t column, int32_t row) {
    return column + row * boardWidth();
}

int32_t stepX(int32_t bits) {
    return ((bits & MoveDirection::RIGHT) != 0 ? 1 : 0) - ((bits & MoveDirection::LEFT) != 0 ? 1 : 0);
}

int32_t stepY(int32_t bits) {
    return ((bits & MoveDirection::DOWN) != 0 ? 1 : 0) - ((bits & MoveDirection::UP) != 0 ? 1 : 0);
}

// Columns and rows are checked apart because cell numbers run on across row ends. With width 5,
// RIGHT from cell 4 gives column 5 and so -1, where plain adding would land on cell 5 in the next
// row. RIGHT and DOWN together lead from cell 6 to cell 12.
int32_t neighbourCell(int32_t cell, int32_t bits) {
    const int32_t x = cellColumn(cell) + stepX(bits);
    const int32_t y = cellRow(cell) + stepY(bits);
    if (x < 0 || x >= board().width || y < 0 || y >= board().rows) return -1;
    return cellAt(x, y);
}

int32_t countCellsWithCode(int32_t code) {
    return countCellsInRange(code, code);
}

CellBitSet cellMaskWithCode(int32_t code) {
    CellBitSet mask = 0;
    for (int32_t cell = 0; cell < boardCellCount(); ++cell)
        if (cellCode(cell) == code) setCellBit(mask, cell);
    return mask;
}

int32_t countCellsInRange(int32_t low, int32_t high) {
    int32_t count = 0;
    for (int32_t cell = 0; cell < boardCellCount(); ++cell) {
        const int32_t code = cellCode(cell);
        if (code >= low && code <= high) ++count;
    }
    return count;
}

// The draw starts at 0, so 1 is added: with 5 colours, draws 0..4 become 1..5.
int32_t randomColour() {
    return 1 + randomBelow(goals().colourCount);
}

int32_t randomPercent() {
    return randomBelow(100);
}

bool randomCoin() {
    return randomBelow(2) == 0;
}
