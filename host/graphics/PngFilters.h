// The five row filters of PNG: reconstruction of the filtered image data in place.
#pragma once

#include <cstdint>

#include "host/graphics/PngInstructionSet.h"

// The filter types a row can carry in its first byte.
enum class PngFilterType : uint8_t { None = 0, Sub = 1, Up = 2, Average = 3, Paeth = 4 };

// Reconstructs one byte in place and returns it. `data` starts at the first data byte of the first
// row; rows are `stride` bytes apart (the filter byte of the next row included). The byte is
// data[y * stride + x]; a is the byte `bytesPerPixel` to its left, b the byte above, c the byte above
// and to the left, each 0 where it does not exist. An unknown filter type leaves the byte as stored
// and gives 0.
uint8_t unfilterPngByte(int32_t filterType, uint8_t* data, int32_t x, int32_t y, int32_t bytesPerPixel,
                        int32_t stride);

// Reconstructs a whole row of `length` bytes in place; `previous` is the reconstructed row above or
// null for the first row. Gives false (and leaves the row alone) for an unknown filter type. Runs
// the routines of the best instruction set of this processor.
bool unfilterPngRow(int32_t filterType, uint8_t* row, const uint8_t* previous, int32_t length,
                    int32_t bytesPerPixel);

// The same with the routines of one instruction set (plain C++ where the set is not available).
bool unfilterPngRowWith(PngInstructionSet set, int32_t filterType, uint8_t* row, const uint8_t* previous,
                        int32_t length, int32_t bytesPerPixel);

// Reconstructs the rows from `line` on (each row's filter byte, then its `length` bytes): the first
// one, and with it the next one where the two can be made together faster than one after the other
// (two rows filtered with Paeth). `rowsLeft` counts the rows from `line` to the end of the data and
// `previous` is the reconstructed row above `line`, or null. Gives the number of rows reconstructed,
// 1 or 2, or 0 (leaving the row alone) for an unknown filter type in the first row.
int32_t unfilterPngRowsWith(PngInstructionSet set, uint8_t* line, const uint8_t* previous, int32_t rowsLeft,
                            int32_t length, int32_t bytesPerPixel);

// The Paeth predictor: of a, b and c, the one nearest to a + b - c, ties going to a, then b.
inline uint8_t paethPredictor(int32_t a, int32_t b, int32_t c) {
    int32_t p = a + b - c;
    int32_t pa = p > a ? p - a : a - p;
    int32_t pb = p > b ? p - b : b - p;
    int32_t pc = p > c ? p - c : c - p;
    if (pa <= pb && pa <= pc) return static_cast<uint8_t>(a);
    if (pb <= pc) return static_cast<uint8_t>(b);
    return static_cast<uint8_t>(c);
}
