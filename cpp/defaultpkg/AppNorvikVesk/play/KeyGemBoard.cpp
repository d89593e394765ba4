/*
 * Works on the stored key gem cells: maps them to grid positions, draws the next cell to open and
 * lists the empty ones. The cells live in the save record, so changes here go straight into the
 * progress block. The draw and the opening are separate steps: pickNewOpenSlot stores a rank, and
 * the cell keeps EMPTY until the view opens it.
 */
#include "cpp/defaultpkg/AppNorvikVesk/play/KeyGemBoard.h"

#include <algorithm>
#include <utility>

#include "cpp/defaultpkg/AppNorvikVesk/core/KeyGemSizes.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/PuzzleRecord.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/SaveRecord.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/FixedMath.h"

namespace KeyGemBoard {
namespace {

constexpr int32_t kLocationCount = 3;
constexpr int32_t kShuffleSwaps = 100;
constexpr int32_t kPickBits = 8;
constexpr int32_t kRollShift = 16;

int32_t locationIndex(int32_t location) {
    return std::clamp(location, 0, kLocationCount - 1);
}

}  // namespace

State& state() {
    static State instance;
    return instance;
}

void resetState() {
    State& s = state();
    s.emptyCellList.fill(LIST_END);
    s.emptyCellCount = 0;
}

Cells& cells() {
    return saveRecord().progress.keyGemBoard;
}

int32_t cellCount() {
    return std::clamp(saveRecord().progress.keyGemCellCount, 0, CELLS);
}

int32_t boardSide(int32_t location) {
    return (*KeyGemSizes::statics().keyGemBoardSides)[locationIndex(location)];
}

int32_t locationCellCount(int32_t location) {
    return (*KeyGemSizes::statics().keyGemBoardCells)[locationIndex(location)];
}

bool isGemKind(uint8_t value) {
    return value >= FIRST_GEM_KIND && value <= LAST_GEM_KIND;
}

// Location 2's stored cells 0..2 are grid cells 1..3, 3..17 are 5..19 and 18..20 are 21..23.
int32_t gridIndexOfCell(int32_t location, int32_t cell) {
    if (locationIndex(location) != CUT_CORNER_LOCATION) return cell;
    // The offset is the number of cut corners already passed: 1 in row 0, 2 in rows 1 to 3, 3 in
    // row 4. Cell 17 is grid cell 19, cell 18 is 21.
    if (cell < 3) return cell + 1;
    if (cell < 18) return cell + 2;
    return cell + 3;
}

int32_t cellOfGridIndex(int32_t location, int32_t gridIndex) {
    if (locationIndex(location) != CUT_CORNER_LOCATION) return gridIndex;
    // The corners must be sorted out first: grid index 4 would otherwise reach the middle case and
    // give cell 2, which belongs to grid index 3.
    if (gridIndex == 0 || gridIndex == 4 || gridIndex == 20 || gridIndex == 24) return -1;
    if (gridIndex < 4) return gridIndex - 1;
    if (gridIndex < 20) return gridIndex - 2;
    return gridIndex - 3;
}

void emptyBoard(int32_t location) {
    cells().fill(EMPTY);
    saveRecord().progress.keyGemCellCount = locationCellCount(location);
}

int32_t pickNewOpenSlot() {
    const Cells& board = cells();
    // Counting stops at the location's own cells, because the unused ones behind them are EMPTY
    // too and would be drawn.
    const int32_t count = static_cast<int32_t>(std::count(board.begin(), board.begin() + cellCount(), EMPTY));
    if (count == 0) return -1;
    int32_t pick = 0;
    int32_t roll = 0;
    if (count > 1) {
        pick = randomBelow(count);
        roll = randomBelow(2 * count);
    }
    // With at most 25 cells each part fits its 8 bits. Pick 4 of 9 with roll 11 is stored as 4 +
    // 2304 + 720896 = 723204.
    saveRecord().progress.openSlotPick = pick | count << kPickBits | roll << kRollShift;
    return pick;
}

void fillOpenSlots(uint8_t value) {
    Cells& board = cells();
    std::replace(board.begin(), board.end(), OPEN_SLOT, value);
}

void buildEmptyCellList() {
    State& s = state();
    const Cells& board = cells();
    s.emptyCellList.fill(LIST_END);
    int32_t count = 0;
    for (int32_t cell = 0; cell < cellCount(); ++cell)
        if (board[cell] == EMPTY) s.emptyCellList[count++] = static_cast<uint8_t>(cell);
    s.emptyCellCount = count;
    if (count <= 2) return;
    // The shuffle does not change which cell opens: the stored pick is a rank in board order, not
    // an index into this list.
    for (int32_t swap = 0; swap < kShuffleSwaps; ++swap) {
        const int32_t first = randomBelow(count);
        const int32_t second = randomBelow(count);
        std::swap(s.emptyCellList[first], s.emptyCellList[second]);
    }
}

bool keyGemEarned() {
    return puzzleRecord().boardState.levelWon && saveRecord().progress.currentRoom > 0;
}

}  // namespace KeyGemBoard
