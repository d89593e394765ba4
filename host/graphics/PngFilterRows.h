// The row routines behind unfilterPngRow, one set per instruction set. Every routine reconstructs
// the bytes [from, length) of a row in place, the bytes before `from` being reconstructed already;
// `previous` is the reconstructed row above, or null for the first row where Average and Paeth take
// it as zeros (Up and Paeth without a row above are handled by the caller).
#pragma once

#include <cstdint>

namespace PngPlainRows {

void sub(uint8_t* row, int32_t length, int32_t bytesPerPixel, int32_t from);
void up(uint8_t* row, const uint8_t* previous, int32_t length, int32_t from);
void average(uint8_t* row, const uint8_t* previous, int32_t length, int32_t bytesPerPixel, int32_t from);
// `previous` is never null here.
void paeth(uint8_t* row, const uint8_t* previous, int32_t length, int32_t bytesPerPixel, int32_t from);

}  // namespace PngPlainRows

#if defined(__SSE2__)
// Whole rows (from 0) with SSE2: a block of 16 bytes at a time for Up and, for 1-, 3- and 4-byte
// pixels, Sub; one whole pixel at a time for Average and Paeth with 1-, 3- and 4-byte pixels. Other
// pixel sizes and the last bytes of a row run the plain routines.
namespace PngSse2Rows {

void sub(uint8_t* row, int32_t length, int32_t bytesPerPixel);
void up(uint8_t* row, const uint8_t* previous, int32_t length);
void average(uint8_t* row, const uint8_t* previous, int32_t length, int32_t bytesPerPixel);
void paeth(uint8_t* row, const uint8_t* previous, int32_t length, int32_t bytesPerPixel);
// Two rows filtered with Paeth, `upper` right above `lower`, made together; 3- and 4-byte pixels only,
// and `previous` (the row above `upper`) not null.
void paethRowPair(uint8_t* upper, uint8_t* lower, const uint8_t* previous, int32_t length,
                  int32_t bytesPerPixel);

}  // namespace PngSse2Rows
#endif
