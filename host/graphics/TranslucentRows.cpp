// The vector rows of translucent drawing at depths 16 (RGB565) and 24 (RGB888), with SSE2.
#include "host/graphics/TranslucentRows.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace TranslucentRows {

#if defined(__SSE2__)
namespace {

constexpr int kAllLanes = 0xFFFF;

inline __m128i load(const void* from) {
    return _mm_loadu_si128(static_cast<const __m128i*>(from));
}

inline void store(void* to, __m128i value) {
    _mm_storeu_si128(static_cast<__m128i*>(to), value);
}

// Four 32-bit lanes holding values 0..0xFFFF narrowed to 16-bit lanes (SSE2 packs signed, so the
// values are sign-extended from 16 bits first; the packed lanes keep the low 16 bits).
inline __m128i narrowTo16(__m128i low, __m128i high) {
    low = _mm_srai_epi32(_mm_slli_epi32(low, 16), 16);
    high = _mm_srai_epi32(_mm_slli_epi32(high, 16), 16);
    return _mm_packs_epi32(low, high);
}

// The RGB565 colour bits and the 5-bit alpha of four source words.
inline void split565(__m128i words, SourceLayout layout, __m128i& color, __m128i& alpha) {
    if (layout == SourceLayout::argb) {
        // Each 8-bit channel keeps its top bits: red 5, green 6, blue 5, alpha 5.
        const __m128i red = _mm_and_si128(_mm_srli_epi32(words, 8), _mm_set1_epi32(0xF800));
        const __m128i green = _mm_and_si128(_mm_srli_epi32(words, 5), _mm_set1_epi32(0x07E0));
        const __m128i blue = _mm_and_si128(_mm_srli_epi32(words, 3), _mm_set1_epi32(0x001F));
        color = _mm_or_si128(_mm_or_si128(red, green), blue);
        alpha = _mm_srli_epi32(words, 27);
    } else {
        color = _mm_and_si128(words, _mm_set1_epi32(0xFFFF));
        alpha = _mm_and_si128(_mm_srli_epi32(words, 24), _mm_set1_epi32(0x1F));
    }
}

// (d * (limit - a) + s * a) >> shift per 16-bit lane.
inline __m128i mix(__m128i source, __m128i destination, __m128i alpha, __m128i rest, int shift) {
    const __m128i sum = _mm_add_epi16(_mm_mullo_epi16(source, alpha), _mm_mullo_epi16(destination, rest));
    return _mm_srli_epi16(sum, shift);
}

}  // namespace

void rowOnto565(uint16_t* out, const uint32_t* in, int32_t count, uint32_t alphaOr, SourceLayout layout) {
    const __m128i orMask = _mm_set1_epi32(static_cast<int32_t>(alphaOr));
    const __m128i zero = _mm_setzero_si128();
    const __m128i full = _mm_set1_epi16(0x1F);
    const __m128i limit = _mm_set1_epi16(0x20);
    const __m128i six = _mm_set1_epi16(0x3F);
    int32_t i = 0;
    for (; i + 8 <= count; i += 8) {
        __m128i colorLow, alphaLow, colorHigh, alphaHigh;
        split565(_mm_or_si128(load(in + i), orMask), layout, colorLow, alphaLow);
        split565(_mm_or_si128(load(in + i + 4), orMask), layout, colorHigh, alphaHigh);
        const __m128i alpha = _mm_packs_epi32(alphaLow, alphaHigh);
        if (_mm_movemask_epi8(_mm_cmpeq_epi16(alpha, zero)) == kAllLanes) continue;
        const __m128i color = narrowTo16(colorLow, colorHigh);
        const __m128i isFull = _mm_cmpeq_epi16(alpha, full);
        if (_mm_movemask_epi8(isFull) == kAllLanes) {
            store(out + i, color);
            continue;
        }
        // A full alpha counts as 32, so that the source replaces the pixel; alpha 0 keeps it.
        const __m128i weight = _mm_sub_epi16(alpha, isFull);
        const __m128i rest = _mm_sub_epi16(limit, weight);
        const __m128i pixels = load(out + i);
        const __m128i red = mix(_mm_srli_epi16(color, 11), _mm_srli_epi16(pixels, 11), weight, rest, 5);
        const __m128i green = mix(_mm_and_si128(_mm_srli_epi16(color, 5), six),
                                  _mm_and_si128(_mm_srli_epi16(pixels, 5), six), weight, rest, 5);
        const __m128i blue = mix(_mm_and_si128(color, full), _mm_and_si128(pixels, full), weight, rest, 5);
        store(out + i, _mm_or_si128(_mm_or_si128(_mm_slli_epi16(red, 11), _mm_slli_epi16(green, 5)), blue));
    }
    if (layout == SourceLayout::argb)
        plainRow<16, SourceLayout::argb>(out + i, in + i, count - i, alphaOr);
    else
        plainRow<16, SourceLayout::alphaFormat>(out + i, in + i, count - i, alphaOr);
}

void rowOnto888(uint32_t* out, const uint32_t* in, int32_t count, uint32_t alphaOr) {
    const __m128i orMask = _mm_set1_epi32(static_cast<int32_t>(alphaOr));
    const __m128i zero = _mm_setzero_si128();
    const __m128i fullAlpha = _mm_set1_epi32(0xFF);
    const __m128i colorBits = _mm_set1_epi32(0xFFFFFF);
    const __m128i full16 = _mm_set1_epi16(0xFF);
    const __m128i limit = _mm_set1_epi16(0x100);
    int32_t i = 0;
    for (; i + 4 <= count; i += 4) {
        const __m128i words = _mm_or_si128(load(in + i), orMask);
        const __m128i alpha = _mm_srli_epi32(words, 24);
        const __m128i isZero = _mm_cmpeq_epi32(alpha, zero);
        if (_mm_movemask_epi8(isZero) == kAllLanes) continue;
        const __m128i color = _mm_and_si128(words, colorBits);
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, fullAlpha)) == kAllLanes) {
            store(out + i, color);
            continue;
        }
        const __m128i pixels = load(out + i);
        // Two pixels per register, one channel per 16-bit lane; each pixel's alpha is spread over
        // its four lanes, a full alpha counting as 256.
        auto blendHalf = [&](__m128i source, __m128i destination) {
            __m128i weight = _mm_shufflehi_epi16(_mm_shufflelo_epi16(source, 0xFF), 0xFF);
            weight = _mm_sub_epi16(weight, _mm_cmpeq_epi16(weight, full16));
            return mix(source, destination, weight, _mm_sub_epi16(limit, weight), 8);
        };
        const __m128i low = blendHalf(_mm_unpacklo_epi8(words, zero), _mm_unpacklo_epi8(pixels, zero));
        const __m128i high = blendHalf(_mm_unpackhi_epi8(words, zero), _mm_unpackhi_epi8(pixels, zero));
        const __m128i blended = _mm_and_si128(_mm_packus_epi16(low, high), colorBits);
        // Alpha 0 leaves the whole pixel as it was.
        store(out + i, _mm_or_si128(_mm_and_si128(isZero, pixels), _mm_andnot_si128(isZero, blended)));
    }
    plainRow<24, SourceLayout::alphaFormat>(out + i, in + i, count - i, alphaOr);
}

#else

void rowOnto565(uint16_t* out, const uint32_t* in, int32_t count, uint32_t alphaOr, SourceLayout layout) {
    if (layout == SourceLayout::argb)
        plainRow<16, SourceLayout::argb>(out, in, count, alphaOr);
    else
        plainRow<16, SourceLayout::alphaFormat>(out, in, count, alphaOr);
}

void rowOnto888(uint32_t* out, const uint32_t* in, int32_t count, uint32_t alphaOr) {
    plainRow<24, SourceLayout::alphaFormat>(out, in, count, alphaOr);
}

#endif

}  // namespace TranslucentRows
