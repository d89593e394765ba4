// The key gem board of an adventure location: one cell per room, 9 (3 x 3), 16 (4 x 4) or 21 (a
// 5 x 5 square without its corners) cells. Before each room one empty cell opens; the room's
// puzzle fills it with the key gem the player chose (won) or blocks it (failed).
//
// The board's 25 cells are unsigned bytes kept in the stored progress block, which owns them;
// cells past the location's count stay empty. Location 2 stores its 21 cells row by row: row 0
// holds x 1..3 (cells 0..2), rows 1..3 hold x 0..4 (cells 3..17), row 4 holds x 1..3 (18..20).
#pragma once

#include <array>
#include <cstdint>

namespace KeyGemBoard {

inline constexpr int32_t CELLS = 25;
// Cell values.
inline constexpr uint8_t OPEN_SLOT = 0;  // decided by the current room's puzzle
inline constexpr uint8_t FIRST_GEM_KIND = 1;
inline constexpr uint8_t LAST_GEM_KIND = 5;
inline constexpr uint8_t BLOCKED = 254;  // the room's puzzle was failed (and the cut corners)
inline constexpr uint8_t EMPTY = 255;    // not opened yet
// The location whose board has cut corners.
inline constexpr int32_t CUT_CORNER_LOCATION = 2;
// The end mark of the empty-cell list.
inline constexpr uint8_t LIST_END = 255;

using Cells = std::array<uint8_t, CELLS>;

// Derived from the board, not stored: the empty cells in a shuffled order (LIST_END after the
// last), which the key gem view passes over while it opens a cell.
struct State {
    Cells emptyCellList{};
    int32_t emptyCellCount = 0;
};

State& state();
// Back to an empty list.
void resetState();

// The board: the stored cells of the progress block.
Cells& cells();
// The number of cells the location uses: the stored count, kept inside 0..25 so that a damaged
// count cannot take a loop past the board.
int32_t cellCount();
// The side of a location's square (3, 4 or 5) and its number of cells (9, 16 or 21); locations
// outside 0..2 read as the nearest one.
int32_t boardSide(int32_t location);
int32_t locationCellCount(int32_t location);
bool isGemKind(uint8_t value);

// The index in the location's full side x side grid of a stored cell, and back; a cut corner of
// location 2 has no stored cell (-1).
int32_t gridIndexOfCell(int32_t location, int32_t cell);
int32_t cellOfGridIndex(int32_t location, int32_t gridIndex);

// The start of a location: every cell empty, the cell count of the location.
void emptyBoard(int32_t location);
// Chooses the next open slot among the empty cells: the pick, the count of empty cells and a
// second roll are packed into openSlotPick (pick | count << 8 | roll << 16). Answers the pick, or
// -1 (openSlotPick unchanged) when no cell is empty. With one empty cell nothing is drawn.
int32_t pickNewOpenSlot();
// Every open slot takes the value.
void fillOpenSlots(uint8_t value);
// The empty cells in rising order, then shuffled by 100 swaps when there are more than two.
void buildEmptyCellList();
// The finished room earns its key gem: its puzzle was won and a room has been finished.
bool keyGemEarned();

}  // namespace KeyGemBoard
