#include "host/graphics/PngFilters.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

uint8_t unfilterPngByte(int32_t filterType, uint8_t* data, int32_t x, int32_t y, int32_t bytesPerPixel,
                        int32_t stride) {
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

namespace {

void unfilterSub(uint8_t* row, int32_t length, int32_t bpp) {
    for (int32_t i = bpp; i < length; ++i)
        row[i] = static_cast<uint8_t>(row[i] + row[i - bpp]);
}

void unfilterUp(uint8_t* row, const uint8_t* previous, int32_t length) {
    for (int32_t i = 0; i < length; ++i)
        row[i] = static_cast<uint8_t>(row[i] + previous[i]);
}

void unfilterAverage(uint8_t* row, const uint8_t* previous, int32_t length, int32_t bpp) {
    if (previous == nullptr) {
        for (int32_t i = bpp; i < length; ++i)
            row[i] = static_cast<uint8_t>(row[i] + (row[i - bpp] >> 1));
        return;
    }
    int32_t lead = bpp < length ? bpp : length;
    for (int32_t i = 0; i < lead; ++i)
        row[i] = static_cast<uint8_t>(row[i] + (previous[i] >> 1));
    for (int32_t i = bpp; i < length; ++i) {
        row[i] = static_cast<uint8_t>(row[i] + ((row[i - bpp] + previous[i]) >> 1));
    }
}

#if defined(__SSE2__)
// Paeth for 3- and 4-byte pixels with the channels of one pixel side by side in 16-bit lanes:
// the channels are independent, so one pass of the predictor serves the whole pixel.
template <int32_t Bpp>
__m128i loadPixel(const uint8_t* bytes) {
    int32_t word = 0;
    std::memcpy(&word, bytes, Bpp);
    return _mm_unpacklo_epi8(_mm_cvtsi32_si128(word), _mm_setzero_si128());
}

template <int32_t Bpp>
void storePixel(uint8_t* bytes, __m128i lanes) {
    int32_t word = _mm_cvtsi128_si32(_mm_packus_epi16(lanes, lanes));
    std::memcpy(bytes, &word, Bpp);
}

__m128i absolute16(__m128i value) {
    return _mm_max_epi16(value, _mm_sub_epi16(_mm_setzero_si128(), value));
}

__m128i select(__m128i mask, __m128i whenSet, __m128i whenClear) {
    return _mm_or_si128(_mm_and_si128(mask, whenSet), _mm_andnot_si128(mask, whenClear));
}

template <int32_t Bpp>
void unfilterPaethWide(uint8_t* row, const uint8_t* previous, int32_t length) {
    const __m128i lowBytes = _mm_set1_epi16(0xFF);
    __m128i left = _mm_setzero_si128();
    __m128i upperLeft = _mm_setzero_si128();
    for (int32_t i = 0; i + Bpp <= length; i += Bpp) {
        __m128i upper = loadPixel<Bpp>(previous + i);
        // pa = |p - a| = |b - c|, pb = |p - b| = |a - c|, pc = |p - c| = |(b - c) + (a - c)|.
        __m128i fromUpper = _mm_sub_epi16(upper, upperLeft);
        __m128i fromLeft = _mm_sub_epi16(left, upperLeft);
        __m128i pa = absolute16(fromUpper);
        __m128i pb = absolute16(fromLeft);
        __m128i pc = absolute16(_mm_add_epi16(fromUpper, fromLeft));
        __m128i smallest = _mm_min_epi16(_mm_min_epi16(pa, pb), pc);
        __m128i predictor = select(_mm_cmpeq_epi16(pa, smallest), left,
                                   select(_mm_cmpeq_epi16(pb, smallest), upper, upperLeft));
        left = _mm_and_si128(_mm_add_epi16(loadPixel<Bpp>(row + i), predictor), lowBytes);
        storePixel<Bpp>(row + i, left);
        upperLeft = upper;
    }
}
#endif

// Paeth with a fixed pixel size, so that the compiler keeps the left and upper-left pixels in
// registers.
template <int32_t Bpp>
void unfilterPaethFixed(uint8_t* row, const uint8_t* previous, int32_t length) {
    for (int32_t i = 0; i < Bpp && i < length; ++i)
        row[i] = static_cast<uint8_t>(row[i] + previous[i]);
    for (int32_t i = Bpp; i < length; ++i) {
        row[i] = static_cast<uint8_t>(row[i] + paethPredictor(row[i - Bpp], previous[i], previous[i - Bpp]));
    }
}

void unfilterPaeth(uint8_t* row, const uint8_t* previous, int32_t length, int32_t bpp) {
    if (previous == nullptr) {
        // Without a row above, b and c are 0 and the predictor is always a: the Sub filter.
        unfilterSub(row, length, bpp);
        return;
    }
#if defined(__SSE2__)
    if (bpp == 3) return unfilterPaethWide<3>(row, previous, length);
    if (bpp == 4) return unfilterPaethWide<4>(row, previous, length);
#endif
    switch (bpp) {
        case 1:
            unfilterPaethFixed<1>(row, previous, length);
            return;
        case 3:
            unfilterPaethFixed<3>(row, previous, length);
            return;
        case 4:
            unfilterPaethFixed<4>(row, previous, length);
            return;
        default:
            break;
    }
    for (int32_t i = 0; i < bpp && i < length; ++i)
        row[i] = static_cast<uint8_t>(row[i] + previous[i]);
    for (int32_t i = bpp; i < length; ++i) {
        row[i] = static_cast<uint8_t>(row[i] + paethPredictor(row[i - bpp], previous[i], previous[i - bpp]));
    }
}

}  // namespace

bool unfilterPngRow(int32_t filterType, uint8_t* row, const uint8_t* previous, int32_t length,
                    int32_t bytesPerPixel) {
    switch (filterType) {
        case 0:
            return true;
        case 1:
            unfilterSub(row, length, bytesPerPixel);
            return true;
        case 2:
            if (previous != nullptr) unfilterUp(row, previous, length);
            return true;
        case 3:
            unfilterAverage(row, previous, length, bytesPerPixel);
            return true;
        case 4:
            unfilterPaeth(row, previous, length, bytesPerPixel);
            return true;
        default:
            return false;
    }
}
