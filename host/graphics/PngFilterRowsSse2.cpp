// The PNG row filters with SSE2.
//
// Sub, Average and Paeth carry a dependency from each pixel to the next, so their speed is set by
// the length of that chain. Sub is a running sum and is reconstructed 16 bytes at a time as a prefix
// sum plus the carry from the block before. Average and Paeth go one pixel at a time, but every
// channel of the pixel in one step, with everything that does not depend on the left pixel computed
// beforehand for a whole block; the bytes are loaded and stored so that no load waits for a store
// it partly overlaps. 1-byte pixels (palette and grey) go one byte at a time: Average with the
// byte's inputs moved into place in a vector, Paeth through an interval test prepared for a block.
// Two rows filtered with Paeth one after the other are made together, so that two chains advance
// with every step.
#include "host/graphics/PngFilterRows.h"

#if defined(__SSE2__)
#include <emmintrin.h>

#include <cstring>
#include <utility>

namespace {

inline __m128i load16(const uint8_t* from) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
}

inline void store16(uint8_t* to, __m128i value) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to), value);
}

inline __m128i load4(const uint8_t* from) {
    int32_t word;
    std::memcpy(&word, from, 4);
    return _mm_cvtsi32_si128(word);
}

inline void store4(uint8_t* to, __m128i value) {
    int32_t word = _mm_cvtsi128_si32(value);
    std::memcpy(to, &word, 4);
}

inline void store8(uint8_t* to, uint64_t value) {
    std::memcpy(to, &value, 8);
}

inline __m128i select(__m128i mask, __m128i whenSet, __m128i whenClear) {
    return _mm_or_si128(_mm_and_si128(mask, whenSet), _mm_andnot_si128(mask, whenClear));
}

inline __m128i widen(__m128i bytes) {
    return _mm_unpacklo_epi8(bytes, _mm_setzero_si128());
}

// ---- Sub: a prefix sum over the block, plus the last pixel of the block before in every pixel.

// Byte 15 in every byte.
inline __m128i broadcastLastByte(__m128i x) {
    __m128i pairs = _mm_unpackhi_epi8(x, x);
    __m128i quads = _mm_unpackhi_epi16(pairs, pairs);
    return _mm_shuffle_epi32(quads, 0xFF);
}

int32_t subBytes1(uint8_t* row, int32_t length) {
    __m128i carry = _mm_setzero_si128();
    int32_t i = 0;
    for (; i + 16 <= length; i += 16) {
        __m128i x = load16(row + i);
        x = _mm_add_epi8(x, _mm_slli_si128(x, 1));
        x = _mm_add_epi8(x, _mm_slli_si128(x, 2));
        x = _mm_add_epi8(x, _mm_slli_si128(x, 4));
        x = _mm_add_epi8(x, _mm_slli_si128(x, 8));
        store16(row + i, _mm_add_epi8(x, carry));
        carry = _mm_add_epi8(carry, broadcastLastByte(x));
    }
    return i;
}

// Blocks of four 3-byte pixels (12 bytes, read as 16).
int32_t subBytes3(uint8_t* row, int32_t length) {
    const __m128i firstPixel = _mm_cvtsi32_si128(0xFFFFFF);
    __m128i carry = _mm_setzero_si128();  // the left pixel in bytes 0-11
    int32_t i = 0;
    for (; i + 16 <= length; i += 12) {
        __m128i x = load16(row + i);
        x = _mm_add_epi8(x, _mm_slli_si128(x, 3));
        x = _mm_add_epi8(x, _mm_slli_si128(x, 6));
        __m128i out = _mm_add_epi8(x, carry);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(row + i), out);
        store4(row + i + 8, _mm_srli_si128(out, 8));
        __m128i last = _mm_and_si128(_mm_srli_si128(x, 9), firstPixel);
        last = _mm_or_si128(last, _mm_slli_si128(last, 3));
        last = _mm_or_si128(last, _mm_slli_si128(last, 6));
        carry = _mm_add_epi8(carry, last);
    }
    return i;
}

int32_t subBytes4(uint8_t* row, int32_t length) {
    __m128i carry = _mm_setzero_si128();
    int32_t i = 0;
    for (; i + 16 <= length; i += 16) {
        __m128i x = load16(row + i);
        x = _mm_add_epi8(x, _mm_slli_si128(x, 4));
        x = _mm_add_epi8(x, _mm_slli_si128(x, 8));
        store16(row + i, _mm_add_epi8(x, carry));
        carry = _mm_add_epi8(carry, _mm_shuffle_epi32(x, 0xFF));
    }
    return i;
}

// ---- Average: out = raw + ((a + b) >> 1). With complements the step needs two instructions:
// pavgb(~a, ~b) = ~((a + b) >> 1), so ~out = pavgb(~a, ~b) - raw.

inline __m128i averageStep(__m128i notLeft, __m128i notUpper, __m128i raw) {
    return _mm_sub_epi8(_mm_avg_epu8(notLeft, notUpper), raw);
}

// One byte after the other, each step on a vector whose byte 0 is the byte being made: the inputs
// are moved down for each byte, and the results moved up into place as they come.
int32_t averageBytes1(uint8_t* row, const uint8_t* previous, int32_t length) {
    const __m128i ones = _mm_set1_epi8(-1);
    __m128i notLeft = ones;
    int32_t i = 0;
    for (; i + 16 <= length; i += 16) {
        const __m128i raw = load16(row + i);
        const __m128i notUpper =
            _mm_xor_si128(previous != nullptr ? load16(previous + i) : _mm_setzero_si128(), ones);
        __m128i made = _mm_setzero_si128();
        [&]<int... K>(std::integer_sequence<int, K...>) {
            ((notLeft = averageStep(notLeft, _mm_srli_si128(notUpper, K), _mm_srli_si128(raw, K)),
              made = _mm_or_si128(_mm_srli_si128(made, 1), _mm_slli_si128(notLeft, 15))),
             ...);
        }
        (std::make_integer_sequence<int, 16>{});
        store16(row + i, _mm_xor_si128(made, ones));
    }
    return i;
}

// Blocks of four 3- or 4-byte pixels (12 or 16 bytes, read as 16).
template <int32_t Bpp>
int32_t averageBytes(uint8_t* row, const uint8_t* previous, int32_t length) {
    const __m128i ones = _mm_set1_epi8(-1);
    __m128i notLeft = ones;  // the complement of the left pixel in bytes 0 to Bpp - 1 (0 before the first)
    int32_t i = 0;
    for (; i + 16 <= length; i += 4 * Bpp) {
        __m128i raw = load16(row + i);
        __m128i notUpper =
            _mm_xor_si128(previous != nullptr ? load16(previous + i) : _mm_setzero_si128(), ones);
        // Each pixel's inputs moved to the first bytes, so that the chain has no shift in it.
        __m128i p0 = averageStep(notLeft, notUpper, raw);
        __m128i p1 = averageStep(p0, _mm_srli_si128(notUpper, Bpp), _mm_srli_si128(raw, Bpp));
        __m128i p2 = averageStep(p1, _mm_srli_si128(notUpper, 2 * Bpp), _mm_srli_si128(raw, 2 * Bpp));
        __m128i p3 = averageStep(p2, _mm_srli_si128(notUpper, 3 * Bpp), _mm_srli_si128(raw, 3 * Bpp));
        if constexpr (Bpp == 4) {
            __m128i pixels = _mm_unpacklo_epi64(_mm_unpacklo_epi32(p0, p1), _mm_unpacklo_epi32(p2, p3));
            store16(row + i, _mm_xor_si128(pixels, ones));
        } else {
            // Twelve bytes from four 3-byte pixels: two overlapping 4-byte stores, then the last
            // pixel with the third byte of the one before, so that nothing past byte 11 is written.
            store4(row + i, _mm_xor_si128(p0, ones));
            store4(row + i + 3, _mm_xor_si128(p1, ones));
            uint32_t third = ~static_cast<uint32_t>(_mm_cvtsi128_si32(p2));
            uint32_t fourth = ~static_cast<uint32_t>(_mm_cvtsi128_si32(p3));
            uint32_t tail = (third >> 16 & 0xFF) | fourth << 8;
            std::memcpy(row + i + 6, &third, 2);
            std::memcpy(row + i + 8, &tail, 4);
        }
        notLeft = p3;
    }
    return i;
}

// ---- Paeth for 1-byte pixels: one byte after the other, each step kept short.
// For fixed b and c the predictor as a function of a is a outside one interval of a, and inside it b
// on the side nearer to b and c on the other. With v = b - c and t = |v|, solving the three
// distances gives: when v > 0 the interval is [b - 3t + 1, b - 1] and b is taken from
// b - floor(3t / 2) up; when v < 0 it is [b + 1, b + 3t - 1] and c is taken from
// b + floor(3t / 2) + 1 up; when v = 0 it is empty. The interval, the split point and the two sums
// raw + b and raw + c are prepared for 32 bytes at a time; the step from a is then a subtraction, two
// comparisons and two selections.
struct PaethBounds1 {
    alignas(16) int16_t low[32];    // first value of a in the interval
    alignas(16) int16_t count[32];  // length of the interval
    alignas(16) int16_t split[32];  // from here on the upper part of the interval
    alignas(16) uint8_t upper[32];  // raw + (b or c) for the upper part
    alignas(16) uint8_t lower[32];  // raw + (c or b) for the lower part
};

// Prepares 16 bytes: raw, the bytes above (b) and above-left (c).
inline void paethBounds1(__m128i raw, __m128i b, __m128i c, PaethBounds1& out, int32_t at) {
    const __m128i zero = _mm_setzero_si128(), one = _mm_set1_epi16(1);
    __m128i negative[2];
    for (int32_t half = 0; half < 2; ++half) {
        __m128i b16 = half == 0 ? _mm_unpacklo_epi8(b, zero) : _mm_unpackhi_epi8(b, zero);
        __m128i c16 = half == 0 ? _mm_unpacklo_epi8(c, zero) : _mm_unpackhi_epi8(c, zero);
        __m128i v = _mm_sub_epi16(b16, c16);
        __m128i isNegative = _mm_cmpgt_epi16(zero, v);
        __m128i t = _mm_max_epi16(v, _mm_sub_epi16(zero, v));
        __m128i threeHalves = _mm_add_epi16(t, _mm_srli_epi16(t, 1));
        __m128i three = _mm_add_epi16(t, _mm_add_epi16(t, t));
        __m128i low =
            select(isNegative, _mm_add_epi16(b16, one), _mm_sub_epi16(_mm_add_epi16(b16, one), three));
        __m128i split = select(isNegative, _mm_add_epi16(_mm_add_epi16(b16, threeHalves), one),
                               _mm_sub_epi16(b16, threeHalves));
        __m128i count = _mm_max_epi16(_mm_sub_epi16(three, one), zero);
        _mm_store_si128(reinterpret_cast<__m128i*>(out.low + at + 8 * half), low);
        _mm_store_si128(reinterpret_cast<__m128i*>(out.count + at + 8 * half), count);
        _mm_store_si128(reinterpret_cast<__m128i*>(out.split + at + 8 * half), split);
        negative[half] = isNegative;
    }
    __m128i isNegative = _mm_packs_epi16(negative[0], negative[1]);
    __m128i rawPlusB = _mm_add_epi8(raw, b), rawPlusC = _mm_add_epi8(raw, c);
    _mm_store_si128(reinterpret_cast<__m128i*>(out.upper + at), select(isNegative, rawPlusC, rawPlusB));
    _mm_store_si128(reinterpret_cast<__m128i*>(out.lower + at), select(isNegative, rawPlusB, rawPlusC));
}

// From byte 1 on (byte 0, with no left neighbour, is done by the caller).
int32_t paethBytes1(uint8_t* row, const uint8_t* previous, int32_t length) {
    PaethBounds1 bounds;
    uint32_t a = row[0];
    int32_t i = 1;
    for (; i + 32 <= length; i += 32) {
        for (int32_t at = 0; at < 32; at += 16) {
            paethBounds1(load16(row + i + at), load16(previous + i + at), load16(previous + i + at - 1),
                         bounds, at);
        }
        for (int32_t k = 0; k < 32; ++k) {
            const uint32_t rawPlusA = (row[i + k] + a) & 0xFF;
            const bool inside =
                a - static_cast<uint32_t>(bounds.low[k]) < static_cast<uint32_t>(bounds.count[k]);
            // The side of the split is as often one as the other: a selection, never a branch.
            const uint32_t upper = bounds.upper[k], lower = bounds.lower[k];
            const bool upperPart =
                __builtin_expect_with_probability(static_cast<int32_t>(a) >= bounds.split[k], true, 0.5);
            const uint32_t part = upperPart ? upper : lower;
            a = inside ? part : rawPlusA;
            row[i + k] = static_cast<uint8_t>(a);
        }
    }
    return i;
}

// ---- Paeth, on 16-bit lanes holding two pixels (a pixel in lanes 0-2 or 0-3, the next in 4-6 or 4-7).
// With a the left pixel, b the one above and c the one above-left:
//   pa = |b - c|, pb = |a - c|, pc = |a + b - 2c|; the predictor is a when pa <= pb and pa <= pc,
//   else b when pb <= pc, else c.
// pa, b - 2c and the sums raw + b and raw + c do not depend on a and are prepared per block.
struct PaethInputs {
    __m128i c;             // above-left
    __m128i pa;            // |b - c|
    __m128i bMinus2c;      // b - 2c
    __m128i twoCMinusB;    // 2c - b
    __m128i rawPlusB;      // (raw + b) & 0xFF
    __m128i rawPlusBXorC;  // rawPlusB ^ ((raw + c) & 0xFF)
    __m128i raw;
};

inline PaethInputs paethInputs(__m128i raw, __m128i b, __m128i c) {
    const __m128i lowByte = _mm_set1_epi16(0xFF);
    __m128i bMinusC = _mm_sub_epi16(b, c);
    __m128i rawPlusB = _mm_and_si128(_mm_add_epi16(raw, b), lowByte);
    __m128i rawPlusC = _mm_and_si128(_mm_add_epi16(raw, c), lowByte);
    __m128i bMinus2c = _mm_sub_epi16(bMinusC, c);
    return {c,        _mm_max_epi16(bMinusC, _mm_sub_epi16(c, b)),
            bMinus2c, _mm_sub_epi16(_mm_setzero_si128(), bMinus2c),
            rawPlusB, _mm_xor_si128(rawPlusB, rawPlusC),
            raw};
}

// The reconstructed pixel for the left pixel `a` (valid in the lanes of the pixel being made).
inline __m128i paethStep(__m128i a, const PaethInputs& in) {
    const __m128i lowByte = _mm_set1_epi16(0xFF);
    __m128i pb = _mm_max_epi16(_mm_sub_epi16(a, in.c), _mm_sub_epi16(in.c, a));
    __m128i pc = _mm_max_epi16(_mm_add_epi16(a, in.bMinus2c), _mm_sub_epi16(in.twoCMinusB, a));
    __m128i notA = _mm_or_si128(_mm_cmpgt_epi16(in.pa, pb), _mm_cmpgt_epi16(in.pa, pc));
    __m128i useC = _mm_cmpgt_epi16(pb, pc);
    __m128i rawPlusBOrC = _mm_xor_si128(in.rawPlusB, _mm_and_si128(useC, in.rawPlusBXorC));
    __m128i rawPlusA = _mm_and_si128(_mm_add_epi16(in.raw, a), lowByte);
    return _mm_or_si128(_mm_and_si128(notA, rawPlusBOrC), _mm_andnot_si128(notA, rawPlusA));
}

// Two pixels in one vector: the first from the left pixel in lanes 0-3, the second from the first.
// Gives both, and the second in lanes 0-3 as the next left pixel.
inline __m128i paethPair(__m128i& left, __m128i raw, __m128i b, __m128i c) {
    PaethInputs in = paethInputs(raw, b, c);
    __m128i first = paethStep(left, in);
    __m128i second = paethStep(_mm_unpacklo_epi64(first, first), in);
    left = _mm_unpackhi_epi64(second, second);
    return _mm_castpd_si128(_mm_move_sd(_mm_castsi128_pd(second), _mm_castsi128_pd(first)));
}

// Blocks of four pixels from pixel 1 on (pixel 0, with no left neighbour, is done by the caller).
int32_t paethBytes4(uint8_t* row, const uint8_t* previous, int32_t length) {
    __m128i left = widen(load4(row));
    int32_t i = 4;
    for (; i + 16 <= length; i += 16) {
        __m128i raw = load16(row + i);
        __m128i b = load16(previous + i);
        __m128i c = load16(previous + i - 4);
        const __m128i zero = _mm_setzero_si128();
        __m128i low = paethPair(left, _mm_unpacklo_epi8(raw, zero), _mm_unpacklo_epi8(b, zero),
                                _mm_unpacklo_epi8(c, zero));
        __m128i high = paethPair(left, _mm_unpackhi_epi8(raw, zero), _mm_unpackhi_epi8(b, zero),
                                 _mm_unpackhi_epi8(c, zero));
        store16(row + i, _mm_packus_epi16(low, high));
    }
    return i;
}

// Two 3-byte pixels at `bytes` as 16-bit lanes 0-2 and 4-6 (lanes 3 and 7 hold the next byte).
inline __m128i twoPixels3(const uint8_t* bytes) {
    return _mm_unpacklo_epi64(widen(load4(bytes)), widen(load4(bytes + 3)));
}

// The six bytes of two pixels in lanes 0-2 and 4-6, packed into the low 48 bits.
inline uint64_t packTwoPixels3(__m128i lanes) {
    uint64_t bytes = static_cast<uint64_t>(_mm_cvtsi128_si64(_mm_packus_epi16(lanes, lanes)));
    return (bytes & 0xFFFFFF) | (bytes >> 8 & 0xFFFFFF000000);
}

// The high half of `first` in the low half, the low half of `second` in the high half.
inline __m128i highThenLow(__m128i first, __m128i second) {
    return _mm_castpd_si128(_mm_shuffle_pd(_mm_castsi128_pd(first), _mm_castsi128_pd(second), 1));
}

// Blocks of four 3-byte pixels (12 bytes) from pixel 1 on. Each block reads its raw bytes before
// it writes, and writes exactly its 12 bytes.
int32_t paethBytes3(uint8_t* row, const uint8_t* previous, int32_t length) {
    __m128i left = widen(load4(row));
    __m128i upperLeftPair = _mm_slli_si128(widen(load4(previous)), 8);  // lanes 4-6: above-left of pixel 1
    int32_t i = 3;
    for (; i + 16 <= length; i += 12) {
        __m128i raw01 = twoPixels3(row + i), raw23 = twoPixels3(row + i + 6);
        __m128i b01 = twoPixels3(previous + i), b23 = twoPixels3(previous + i + 6);
        __m128i c01 = highThenLow(upperLeftPair, b01);  // the pixels above-left of pixels 0 and 1
        __m128i c23 = highThenLow(b01, b23);
        upperLeftPair = b23;
        uint64_t low = packTwoPixels3(paethPair(left, raw01, b01, c01));
        uint64_t high = packTwoPixels3(paethPair(left, raw23, b23, c23));
        store8(row + i, low | high << 48);
        uint32_t rest = static_cast<uint32_t>(high >> 16);
        std::memcpy(row + i + 8, &rest, 4);
    }
    return i;
}

// ---- Paeth on two rows at once. Each row's chain from pixel to pixel sets the pace of a single row;
// two rows filtered with Paeth one after the other are made together, the upper row's pixel k in
// lanes 0-3 beside the lower row's pixel k - 1 in lanes 4-7. The lower pixel's a is the lower pixel
// made in the step before, its b the upper pixel made in the step before and its c the upper pixel
// made the step before that, so both chains advance with every step.

// The pixel at `bytes` in lanes 0-3, lanes 4-7 zero (a 3-byte pixel brings the next byte in lane 3).
template <int32_t Bpp>
inline __m128i pixelAt(const uint8_t* bytes) {
    return widen(load4(bytes));
}

// A 3-byte pixel at the very end of the data, read without the byte after it.
inline __m128i lastPixel3(const uint8_t* bytes) {
    return widen(_mm_cvtsi32_si128(bytes[0] | bytes[1] << 8 | bytes[2] << 16));
}

template <int32_t Bpp>
inline void storePixel(uint8_t* to, uint32_t word) {
    std::memcpy(to, &word, Bpp == 4 ? 4 : 2);
    if constexpr (Bpp == 3) to[2] = static_cast<uint8_t>(word >> 16);
}

// The predictor's choice in the order that lets the inputs made in the step before (a, and b of the
// lower lanes) enter as late as possible.
inline __m128i paethTwoRows(__m128i a, __m128i b, __m128i c, __m128i raw) {
    const __m128i lowByte = _mm_set1_epi16(0xFF);
    __m128i twoC = _mm_add_epi16(c, c);
    __m128i pb = _mm_max_epi16(_mm_sub_epi16(a, c), _mm_sub_epi16(c, a));
    __m128i pc =
        _mm_max_epi16(_mm_add_epi16(_mm_sub_epi16(a, twoC), b), _mm_sub_epi16(_mm_sub_epi16(twoC, a), b));
    __m128i pa = _mm_max_epi16(_mm_sub_epi16(b, c), _mm_sub_epi16(c, b));
    __m128i notA = _mm_or_si128(_mm_cmpgt_epi16(pa, pb), _mm_cmpgt_epi16(pa, pc));
    __m128i useC = _mm_cmpgt_epi16(pb, pc);
    __m128i rawPlusB = _mm_and_si128(_mm_add_epi16(raw, b), lowByte);
    __m128i rawPlusC = _mm_and_si128(_mm_add_epi16(raw, c), lowByte);
    __m128i rawPlusBOrC = select(useC, rawPlusC, rawPlusB);
    __m128i rawPlusA = _mm_and_si128(_mm_add_epi16(raw, a), lowByte);
    return select(notA, rawPlusBOrC, rawPlusA);
}

template <int32_t Bpp>
void paethRowPairOf(uint8_t* upper, uint8_t* lower, const uint8_t* previous, int32_t width) {
    const __m128i lowByte = _mm_set1_epi16(0xFF);
    // The upper row's pixel 0 has no left neighbour: the predictor is b. Lanes 4-7 stay 0: the lower
    // row's pixel 0 has neither a nor c.
    __m128i upperLeft = pixelAt<Bpp>(previous);
    __m128i made = _mm_and_si128(_mm_add_epi16(pixelAt<Bpp>(upper), upperLeft), lowByte);
    storePixel<Bpp>(upper, static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(made, made))));
    for (int32_t k = 1; k < width; ++k) {
        const uint8_t* rawUpper = upper + Bpp * k;
        const uint8_t* rawLower = lower + Bpp * (k - 1);
        __m128i raw = widen(_mm_unpacklo_epi32(load4(rawUpper), load4(rawLower)));
        __m128i above = _mm_unpacklo_epi64(pixelAt<Bpp>(previous + Bpp * k), made);
        made = paethTwoRows(made, above, upperLeft, raw);
        upperLeft = above;
        uint64_t both = static_cast<uint64_t>(_mm_cvtsi128_si64(_mm_packus_epi16(made, made)));
        storePixel<Bpp>(upper + Bpp * k, static_cast<uint32_t>(both));
        storePixel<Bpp>(lower + Bpp * (k - 1), static_cast<uint32_t>(both >> 32));
    }
    // The lower row's last pixel; the upper lanes make nothing of use.
    uint8_t* last = lower + Bpp * (width - 1);
    __m128i raw = _mm_unpacklo_epi64(_mm_setzero_si128(), Bpp == 4 ? pixelAt<Bpp>(last) : lastPixel3(last));
    __m128i above = _mm_unpacklo_epi64(_mm_setzero_si128(), made);
    made = paethTwoRows(made, above, upperLeft, raw);
    uint64_t both = static_cast<uint64_t>(_mm_cvtsi128_si64(_mm_packus_epi16(made, made)));
    storePixel<Bpp>(last, static_cast<uint32_t>(both >> 32));
}

}  // namespace

namespace PngSse2Rows {

void sub(uint8_t* row, int32_t length, int32_t bpp) {
    int32_t done = 0;
    if (bpp == 1) done = subBytes1(row, length);
    if (bpp == 3) done = subBytes3(row, length);
    if (bpp == 4) done = subBytes4(row, length);
    PngPlainRows::sub(row, length, bpp, done);
}

void up(uint8_t* row, const uint8_t* previous, int32_t length) {
    int32_t i = 0;
    for (; i + 16 <= length; i += 16)
        store16(row + i, _mm_add_epi8(load16(row + i), load16(previous + i)));
    PngPlainRows::up(row, previous, length, i);
}

void average(uint8_t* row, const uint8_t* previous, int32_t length, int32_t bpp) {
    int32_t done = 0;
    if (bpp == 1) done = averageBytes1(row, previous, length);
    if (bpp == 3) done = averageBytes<3>(row, previous, length);
    if (bpp == 4) done = averageBytes<4>(row, previous, length);
    PngPlainRows::average(row, previous, length, bpp, done);
}

void paeth(uint8_t* row, const uint8_t* previous, int32_t length, int32_t bpp) {
    int32_t done = 0;
    // The blocks read the first pixel as a word and a whole block beyond it.
    if ((bpp == 1 || bpp == 3 || bpp == 4) && length >= bpp + 32) {
        // The first pixel has no left neighbour: a and c are 0 and the predictor is b.
        PngPlainRows::up(row, previous, bpp, 0);
        if (bpp == 1) done = paethBytes1(row, previous, length);
        if (bpp == 3) done = paethBytes3(row, previous, length);
        if (bpp == 4) done = paethBytes4(row, previous, length);
    }
    PngPlainRows::paeth(row, previous, length, bpp, done);
}

void paethRowPair(uint8_t* upper, uint8_t* lower, const uint8_t* previous, int32_t length, int32_t bpp) {
    if (bpp == 3)
        paethRowPairOf<3>(upper, lower, previous, length / 3);
    else
        paethRowPairOf<4>(upper, lower, previous, length / 4);
}

}  // namespace PngSse2Rows

#endif
