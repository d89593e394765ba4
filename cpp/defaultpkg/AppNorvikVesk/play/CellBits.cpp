/*
 * Does the bit arithmetic for cell sets, with every shift going through bitOf.
 */
#include "cpp/defaultpkg/AppNorvikVesk/play/CellBits.h"

#include <bit>

namespace {

constexpr bool isBitNumber(int32_t n) {
    return n >= 0 && n < 64;
}

// Shifting a 64-bit value by a negative count or by 64 and more is undefined in C++. The 0 given
// instead makes setting or clearing such a bit change nothing.
constexpr uint64_t bitOf(int32_t n) {
    return isBitNumber(n) ? uint64_t{1} << n : 0;
}

}  // namespace

void setCellBit(CellBitSet& set, int32_t n) {
    set |= bitOf(n);
}

void changeCellBit(CellBitSet& set, int32_t n, bool on) {
    set = setMaskBit64(set, n, on);
}

bool testCellBit(CellBitSet set, int32_t n) {
    return (set & bitOf(n)) != 0;
}

void clearCellBits(CellBitSet& set) {
    set = 0;
}

int32_t countCellBits(CellBitSet set) {
    return std::popcount(set);
}

bool anyCellBit(CellBitSet set) {
    return set != 0;
}

uint64_t setMaskBit64(uint64_t mask, int32_t n, bool on) {
    return on ? mask | bitOf(n) : mask & ~bitOf(n);
}

// A bit number outside 0..63 counts as clear, so state 0 matches it.
bool testMaskBit64(uint64_t mask, int32_t n, int32_t state) {
    return testCellBit(mask, n) == (state != 0);
}

// For bits 1, 2 and 4 set, k = 1 gives 2; k = 2 with limit 4 gives -1.
int32_t nthSetBit64(uint64_t mask, int32_t k, int32_t limit) {
    int32_t count = 0;
    for (int32_t j = 0; j < limit && j < 64; ++j) {
        if (!testCellBit(mask, j)) continue;
        if (count == k) return j;
        ++count;
    }
    return -1;
}
