// Sets of board cells and 64-bit masks. A cell set (CellBitSet) is held as one 64-bit value, cell n
// being bit n; it is the same two words the saves store (cells 0..31 in the low word). A 64-bit mask
// of cells or small numbers is the same value passed by value. Bit numbers outside 0..63 are in no
// set, so nothing shifts past the word.
#pragma once

#include <cstdint>

using CellBitSet = uint64_t;

// Cells 0..35: the most a board holds.
inline constexpr int32_t BOARD_CELL_LIMIT = 36;
inline constexpr CellBitSet ALL_BOARD_CELLS = (CellBitSet{1} << BOARD_CELL_LIMIT) - 1;

void setCellBit(CellBitSet& set, int32_t n);
// Sets the bit when on, else clears it.
void changeCellBit(CellBitSet& set, int32_t n, bool on);
bool testCellBit(CellBitSet set, int32_t n);
void clearCellBits(CellBitSet& set);
int32_t countCellBits(CellBitSet set);
bool anyCellBit(CellBitSet set);

// The mask with bit n set (on) or cleared.
uint64_t setMaskBit64(uint64_t mask, int32_t n, bool on);
// Whether bit n's state equals state (0: the bit is clear; anything else: it is set).
bool testMaskBit64(uint64_t mask, int32_t n, int32_t state);
// The index j < limit of the k-th set bit counted from 0 in ascending order; -1 when there are not
// that many below the limit.
int32_t nthSetBit64(uint64_t mask, int32_t k, int32_t limit);
