/*
 * Undoes PNG row filtering in place by adding to each stored byte a value predicted from
 * reconstructed bytes to its left, above and above left. Because of that dependence, rows must be
 * handled from top to bottom, and the row above must already be reconstructed. unfilterPngRowsWith
 * takes two Paeth rows at once where it can and otherwise hands one row to unfilterPngRowWith,
 * which picks the SSE2 or the plain routines. unfilterPngRow enters the same path with the best
 * available set, while unfilterPngByte works on single bytes without the row routines.
 */
#include "host/graphics/PngFilters.h"

#include "host/graphics/PngFilterRows.h"

uint8_t unfilterPngByte(int32_t filterType, uint8_t* data, int32_t x, int32_t y, int32_t bytesPerPixel,
                        int32_t stride) {
    // Widening y before the multiplication keeps the offset from overflowing 32 bits in a large
    // image.
    uint8_t* byte = data + static_cast<int64_t>(y) * stride + x;
    int32_t a = x >= bytesPerPixel ? byte[-bytesPerPixel] : 0;
    int32_t b = y > 0 ? byte[-stride] : 0;
    int32_t c = (x >= bytesPerPixel && y > 0) ? byte[-stride - bytesPerPixel] : 0;
    int32_t predictor;
    switch (filterType) {
        case 0:
            return *byte;
        case 1:
            predictor = a;
            break;
        case 2:
            predictor = b;
            break;
        case 3:
            // The sum is held in 32 bits, so its ninth bit survives the shift: 255 and 255 give
            // 510, then 255.
            predictor = (a + b) >> 1;
            break;
        case 4:
            predictor = paethPredictor(a, b, c);
            break;
        default:
            return 0;
    }
    *byte = static_cast<uint8_t>(*byte + predictor);
    return *byte;
}

namespace PngPlainRows {

void sub(uint8_t* row, int32_t length, int32_t bpp, int32_t from) {
    // The first pixel has no left neighbour, so its predictor is 0 and it stays as stored. With
    // bpp 3, the bytes 10 20 30 1 2 3 become 10 20 30 11 22 33.
    for (int32_t i = from < bpp ? bpp : from; i < length; ++i)
        row[i] = static_cast<uint8_t>(row[i] + row[i - bpp]);
}

void up(uint8_t* row, const uint8_t* previous, int32_t length, int32_t from) {
    for (int32_t i = from; i < length; ++i)
        row[i] = static_cast<uint8_t>(row[i] + previous[i]);
}

void average(uint8_t* row, const uint8_t* previous, int32_t length, int32_t bpp, int32_t from) {
    int32_t i = from;
    // In the first pixel a is 0, so the average is half of the byte above, or 0 without a row
    // above.
    for (; i < bpp && i < length; ++i)
        row[i] = static_cast<uint8_t>(row[i] + (previous != nullptr ? previous[i] >> 1 : 0));
    if (previous == nullptr) {
        for (; i < length; ++i)
            row[i] = static_cast<uint8_t>(row[i] + (row[i - bpp] >> 1));
        return;
    }
    for (; i < length; ++i)
        row[i] = static_cast<uint8_t>(row[i] + ((row[i - bpp] + previous[i]) >> 1));
}

namespace {

// The predictor written so that the compiler selects without branches: the bytes of a row are
// random enough that branches would mispredict often.
inline int32_t paethSelect(int32_t a, int32_t b, int32_t c) {
    // With p = a + b - c, p - a is b - c, p - b is a - c, and p - c is their sum, which must be
    // formed before the signs are dropped. For a = 10, b = 20, c = 12 the distances are 8, 2 and
    // 6, so b is chosen.
    int32_t pa = b - c, pb = a - c;
    int32_t pc = pa + pb;
    pa = pa < 0 ? -pa : pa;
    pb = pb < 0 ? -pb : pb;
    pc = pc < 0 ? -pc : pc;
    int32_t nearerOfBAndC = pb <= pc ? b : c;
    return pa <= pb && pa <= pc ? a : nearerOfBAndC;
}

}  // namespace

// Needs a row above: previous is read without a null check, and the callers here use sub when it
// is null.
void paeth(uint8_t* row, const uint8_t* previous, int32_t length, int32_t bpp, int32_t from) {
    int32_t i = from;
    // Without a left neighbour a and c are 0, and the predictor is b.
    for (; i < bpp && i < length; ++i)
        row[i] = static_cast<uint8_t>(row[i] + previous[i]);
    for (; i < length; ++i)
        row[i] = static_cast<uint8_t>(row[i] + paethSelect(row[i - bpp], previous[i], previous[i - bpp]));
}

}  // namespace PngPlainRows

namespace {

bool unfilterPlain(int32_t filterType, uint8_t* row, const uint8_t* previous, int32_t length, int32_t bpp) {
    switch (filterType) {
        case 0:
            return true;
        case 1:
            PngPlainRows::sub(row, length, bpp, 0);
            return true;
        case 2:
            // Without a row above the predictor is 0, so the row is already final.
            if (previous != nullptr) PngPlainRows::up(row, previous, length, 0);
            return true;
        case 3:
            PngPlainRows::average(row, previous, length, bpp, 0);
            return true;
        case 4:
            // Without a row above, b and c are 0 and the predictor is always a: the Sub filter.
            if (previous == nullptr)
                PngPlainRows::sub(row, length, bpp, 0);
            else
                PngPlainRows::paeth(row, previous, length, bpp, 0);
            return true;
        default:
            return false;
    }
}

#if defined(__SSE2__)
bool unfilterSse2(int32_t filterType, uint8_t* row, const uint8_t* previous, int32_t length, int32_t bpp) {
    switch (filterType) {
        case 0:
            return true;
        case 1:
            PngSse2Rows::sub(row, length, bpp);
            return true;
        case 2:
            if (previous != nullptr) PngSse2Rows::up(row, previous, length);
            return true;
        case 3:
            PngSse2Rows::average(row, previous, length, bpp);
            return true;
        case 4:
            if (previous == nullptr)
                PngSse2Rows::sub(row, length, bpp);
            else
                PngSse2Rows::paeth(row, previous, length, bpp);
            return true;
        default:
            return false;
    }
}
#endif

}  // namespace

bool unfilterPngRowWith(PngInstructionSet set, int32_t filterType, uint8_t* row, const uint8_t* previous,
                        int32_t length, int32_t bytesPerPixel) {
#if defined(__SSE2__)
    // The filters need nothing beyond SSE2: SSSE3 runs the same routines.
    if (set != PngInstructionSet::plain)
        return unfilterSse2(filterType, row, previous, length, bytesPerPixel);
#else
    static_cast<void>(set);
#endif
    return unfilterPlain(filterType, row, previous, length, bytesPerPixel);
}

bool unfilterPngRow(int32_t filterType, uint8_t* row, const uint8_t* previous, int32_t length,
                    int32_t bytesPerPixel) {
    return unfilterPngRowWith(bestPngInstructionSet(), filterType, row, previous, length, bytesPerPixel);
}

int32_t unfilterPngRowsWith(PngInstructionSet set, uint8_t* line, const uint8_t* previous, int32_t rowsLeft,
                            int32_t length, int32_t bytesPerPixel) {
#if defined(__SSE2__)
    constexpr uint8_t kPaeth = static_cast<uint8_t>(PngFilterType::Paeth);
    // Skips the filter byte and the data of the first row, landing on the filter byte of the
    // second.
    uint8_t* next = line + length + 1;
    // rowsLeft is tested before next[0] is read, because after the last row next points past the
    // data.
    if (set != PngInstructionSet::plain && (bytesPerPixel == 3 || bytesPerPixel == 4) &&
        previous != nullptr && rowsLeft >= 2 && length > 0 && line[0] == kPaeth && next[0] == kPaeth) {
        PngSse2Rows::paethRowPair(line + 1, next + 1, previous, length, bytesPerPixel);
        return 2;
    }
#endif
    // The result tells the caller how many rows to advance.
    return unfilterPngRowWith(set, line[0], line + 1, previous, length, bytesPerPixel) ? 1 : 0;
}
