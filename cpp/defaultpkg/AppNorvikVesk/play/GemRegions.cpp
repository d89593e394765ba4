/*
 * Splits the key gem board into connected regions by a recursive flood fill and turns their sizes
 * into treasure. labelGemRegions has to run first: it fills the labels and sizes in the shared
 * state that isLastGemRegion and scoreGemRegions read. The fill works on grid indices, so a board
 * stored without its corners is spread over the full grid for the labelling and packed again
 * afterwards.
 */
#include "cpp/defaultpkg/AppNorvikVesk/play/GemRegions.h"

#include <array>

#include "cpp/defaultpkg/AppNorvikVesk/core/SaveRecord.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/StoredLimits.h"

namespace GemRegions {
namespace {

using KeyGemBoard::Cells;

constexpr std::array<int32_t, 8> kRegionTreasure = {0, 1, 2, 4, 7, 12, 18, 25};
constexpr int32_t kLargestTabledSize = 7;
constexpr int32_t kTreasurePerExtraCell = 5;
constexpr std::array<int32_t, 4> kCutCorners = {0, 4, 20, 24};

bool cutsCorners() {
    return saveRecord().progress.currentLocation == KeyGemBoard::CUT_CORNER_LOCATION;
}

// Location 2's 21 stored cells spread over the 5 x 5 grid, working from the highest index down so
// that no cell is overwritten before it has moved; the corners become blocked.
void expandCutCornerBoard(Cells& board, uint32_t& visited) {
    for (int32_t cell = 20; cell >= 0; --cell)
        board[KeyGemBoard::gridIndexOfCell(KeyGemBoard::CUT_CORNER_LOCATION, cell)] = board[cell];
    for (int32_t corner : kCutCorners) {
        board[corner] = KeyGemBoard::BLOCKED;
        // Counting the corners as visited keeps both the label loop and the flood fill out of
        // them.
        visited |= 1u << corner;
    }
}

// And back, walking upward; the four cells behind the stored ones are empty again.
void compactCutCornerBoard(Cells& board) {
    for (int32_t cell = 0; cell <= 20; ++cell)
        board[cell] = board[KeyGemBoard::gridIndexOfCell(KeyGemBoard::CUT_CORNER_LOCATION, cell)];
    for (int32_t cell = 21; cell < KeyGemBoard::CELLS; ++cell)
        board[cell] = KeyGemBoard::EMPTY;
}

}  // namespace

State& state() {
    static State instance;
    return instance;
}

void resetState() {
    state() = State{};
}

void labelGemRegions() {
    State& s = state();
    s.regionLabels.fill(0);
    // The zeros matter beyond a clean start: isLastGemRegion takes the first size of 0 as the end
    // of the regions.
    s.regionSizes.fill(0);
    const int32_t location = saveRecord().progress.currentLocation;
    const int32_t side = KeyGemBoard::boardSide(location);
    Cells& board = KeyGemBoard::cells();
    uint32_t visited = 0;
    if (cutsCorners()) expandCutCornerBoard(board, visited);
    int32_t label = 1;
    for (int32_t i = side * side - 1; i >= 0; --i) {
        if ((visited & 1u << i) != 0 || !KeyGemBoard::isGemKind(board[i])) continue;
        // The fill marks the whole region in visited, so the loop does not start a second region
        // from one of its other cells.
        s.regionSizes[label] = static_cast<uint8_t>(floodFillRegion(label, i, side, side, visited));
        ++label;
    }
    if (cutsCorners()) compactCutCornerBoard(board);
    s.scoredRegion = 1;
}

int32_t floodFillRegion(int32_t label, int32_t gridCell, int32_t width, int32_t height, uint32_t& visited) {
    const Cells& board = KeyGemBoard::cells();
    const int32_t x = gridCell % width;
    const int32_t y = gridCell / width;
    // Marked before the neighbours are tried; otherwise two equal cells side by side would call
    // each other without end.
    visited |= 1u << gridCell;
    // The board is in grid order here, but the labels are kept by stored cell, so the index is
    // translated back; a negative answer means no stored cell to label.
    const int32_t cell = KeyGemBoard::cellOfGridIndex(saveRecord().progress.currentLocation, gridCell);
    if (cell >= 0) state().regionLabels[cell] = static_cast<uint8_t>(label);
    int32_t size = 1;
    auto visit = [&](int32_t neighbour) {
        if ((visited & 1u << neighbour) == 0 && board[neighbour] == board[gridCell])
            size += floodFillRegion(label, neighbour, width, height, visited);
    };
    // The edge tests stop a step from running into another row: on a grid 5 wide, cell 4 plus 1
    // would be cell 5, the start of the next row.
    if (x != width - 1) visit(gridCell + 1);
    if (y != height - 1) visit(gridCell + width);
    if (x != 0) visit(gridCell - 1);
    if (y != 0) visit(gridCell - width);
    return size;
}

bool isLastGemRegion() {
    const State& s = state();
    const int32_t next = s.scoredRegion + 1;
    // A board holds at most as many regions as cells; the region after the 25th would lie past the
    // sizes, whatever the stored cell count says.
    if (s.scoredRegion == saveRecord().progress.keyGemCellCount || next < 0 || next >= KeyGemBoard::CELLS)
        return true;
    return s.regionSizes[next] == 0;
}

int32_t regionTreasureValue(int32_t size) {
    if (size <= 0) return 0;
    if (size <= kLargestTabledSize) return kRegionTreasure[static_cast<size_t>(size)];
    // Size 9 is two cells past the table: 25 + 5 * 2 = 35.
    return kRegionTreasure[kLargestTabledSize] + kTreasurePerExtraCell * (size - kLargestTabledSize);
}

void scoreGemRegions() {
    State& s = state();
    int32_t& treasure = saveRecord().progress.adventureTreasure;
    for (int32_t region = 0;; ++region) {
        // Set before isLastGemRegion is asked, since that reads it. The treasure is added on top
        // of what is there, so a second call would pay the same board again.
        s.scoredRegion = region;
        treasure = StoredLimits::heldSum(treasure, regionTreasureValue(s.regionSizes[region]),
                                         StoredLimits::MAX_TREASURE);
        if (isLastGemRegion()) break;
    }
}

}  // namespace GemRegions
