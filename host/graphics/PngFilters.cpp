#include "host/graphics/PngFilters.h"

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
