#include "host/graphics/PngPixelRows.h"

#include <bit>
#include <cstring>

#include "host/graphics/PixelFormat.h"

#if defined(__SSE2__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
// The SSSE3 routines are compiled for that instruction set alone and chosen at run time, so that the
// build runs on every x86-64 processor.
#define VESK_PNG_SSSE3 1
#define VESK_TARGET_SSSE3 __attribute__((target("ssse3")))
#endif

namespace {

static_assert(std::endian::native == std::endian::little, "pixels are assembled as little-endian words");

inline uint32_t loadWord(const uint8_t* bytes) {
    uint32_t word;
    std::memcpy(&word, bytes, 4);
    return word;
}

// One pixel per step, each read as one word: R, G, B, A in memory is 0xAABBGGRR, which a byte swap
// and a rotation turn into 0xAARRGGBB. The last truecolour pixel is read byte by byte, as its word
// would reach past the row.
void truecolourWords(const uint8_t* row, uint32_t* out, int32_t width, int32_t from) {
    int32_t x = from;
    for (; x + 1 < width; ++x)
        out[x] = 0xFF000000u | __builtin_bswap32(loadWord(row + 3 * x)) >> 8;
    for (; x < width; ++x) {
        const uint8_t* pixel = row + 3 * x;
        out[x] = 0xFF000000u | uint32_t{pixel[0]} << 16 | uint32_t{pixel[1]} << 8 | pixel[2];
    }
}

void truecolourAlphaWords(const uint8_t* row, uint32_t* out, int32_t width, int32_t from) {
    for (int32_t x = from; x < width; ++x)
        out[x] = std::rotr(__builtin_bswap32(loadWord(row + 4 * x)), 8);
}

uint8_t alphaOfWords(const uint8_t* row, int32_t width, int32_t from) {
    uint32_t all = 0xFFFFFFFFu;
    for (int32_t x = from; x < width; ++x)
        all &= loadWord(row + 4 * x);
    return static_cast<uint8_t>(all >> 24);
}

#if defined(VESK_PNG_SSSE3)
// Four pixels per shuffle: the bytes of each pixel reversed into place, the alpha set by an OR.
VESK_TARGET_SSSE3 void truecolourSsse3(const uint8_t* row, uint32_t* out, int32_t width) {
    const __m128i order = _mm_setr_epi8(2, 1, 0, -1, 5, 4, 3, -1, 8, 7, 6, -1, 11, 10, 9, -1);
    const __m128i alpha = _mm_set1_epi32(static_cast<int32_t>(0xFF000000u));
    int32_t x = 0;
    // Each step reads 16 bytes for the 12 it uses.
    for (; x + 6 <= width; x += 4) {
        __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + 3 * x));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x),
                         _mm_or_si128(_mm_shuffle_epi8(bytes, order), alpha));
    }
    truecolourWords(row, out, width, x);
}

VESK_TARGET_SSSE3 void truecolourAlphaSsse3(const uint8_t* row, uint32_t* out, int32_t width) {
    const __m128i order = _mm_setr_epi8(2, 1, 0, 3, 6, 5, 4, 7, 10, 9, 8, 11, 14, 13, 12, 15);
    int32_t x = 0;
    for (; x + 4 <= width; x += 4) {
        __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + 4 * x));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), _mm_shuffle_epi8(bytes, order));
    }
    truecolourAlphaWords(row, out, width, x);
}
#endif

#if defined(__SSE2__)
uint8_t alphaOfRowSse2(const uint8_t* row, int32_t width) {
    __m128i all = _mm_set1_epi8(-1);
    int32_t x = 0;
    for (; x + 4 <= width; x += 4)
        all = _mm_and_si128(all, _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + 4 * x)));
    all = _mm_and_si128(all, _mm_shuffle_epi32(all, 0x4E));
    all = _mm_and_si128(all, _mm_shuffle_epi32(all, 0xB1));
    return static_cast<uint8_t>(static_cast<uint32_t>(_mm_cvtsi128_si32(all)) >> 24) &
           alphaOfWords(row, width, x);
}
#endif

void toRgb565Plain(const uint32_t* argb, uint16_t* out, int32_t width, int32_t from) {
    for (int32_t x = from; x < width; ++x)
        out[x] = static_cast<uint16_t>(PixelFormat::argbToOpaqueImagePixel(16, argb[x]));
}

void toAlphaFormat16Plain(const uint32_t* argb, uint32_t* out, int32_t width, int32_t from) {
    for (int32_t x = from; x < width; ++x)
        out[x] = PixelFormat::argbToAlphaFormat(16, argb[x]);
}

#if defined(__SSE2__)
// The top 5, 6 and 5 bits of red, green and blue side by side in the low 16 bits of each word.
inline __m128i rgb565Lanes(__m128i argb) {
    __m128i red = _mm_and_si128(_mm_srli_epi32(argb, 8), _mm_set1_epi32(0xF800));
    __m128i green = _mm_and_si128(_mm_srli_epi32(argb, 5), _mm_set1_epi32(0x07E0));
    __m128i blue = _mm_and_si128(_mm_srli_epi32(argb, 3), _mm_set1_epi32(0x001F));
    return _mm_or_si128(_mm_or_si128(red, green), blue);
}

// Eight words' low halves as eight 16-bit elements (SSE2 packs with signed saturation, so each
// half is sign-extended first, which the packing then keeps as it is).
inline __m128i packLowHalves(__m128i first, __m128i second) {
    first = _mm_srai_epi32(_mm_slli_epi32(first, 16), 16);
    second = _mm_srai_epi32(_mm_slli_epi32(second, 16), 16);
    return _mm_packs_epi32(first, second);
}

void toRgb565Sse2(const uint32_t* argb, uint16_t* out, int32_t width) {
    int32_t x = 0;
    for (; x + 8 <= width; x += 8) {
        __m128i first = _mm_loadu_si128(reinterpret_cast<const __m128i*>(argb + x));
        __m128i second = _mm_loadu_si128(reinterpret_cast<const __m128i*>(argb + x + 4));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x),
                         packLowHalves(rgb565Lanes(first), rgb565Lanes(second)));
    }
    toRgb565Plain(argb, out, width, x);
}

void toAlphaFormat16Sse2(const uint32_t* argb, uint32_t* out, int32_t width) {
    const __m128i alphaBits = _mm_set1_epi32(0x1F000000);
    int32_t x = 0;
    for (; x + 4 <= width; x += 4) {
        __m128i words = _mm_loadu_si128(reinterpret_cast<const __m128i*>(argb + x));
        __m128i alpha = _mm_and_si128(_mm_srli_epi32(words, 3), alphaBits);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), _mm_or_si128(alpha, rgb565Lanes(words)));
    }
    toAlphaFormat16Plain(argb, out, width, x);
}
#endif

}  // namespace

namespace PngPixelRows {

void truecolour(PngInstructionSet set, const uint8_t* row, uint32_t* out, int32_t width) {
#if defined(VESK_PNG_SSSE3)
    if (set == PngInstructionSet::ssse3 && pngInstructionSetAvailable(set))
        return truecolourSsse3(row, out, width);
#else
    static_cast<void>(set);
#endif
    truecolourWords(row, out, width, 0);
}

void truecolourAlpha(PngInstructionSet set, const uint8_t* row, uint32_t* out, int32_t width) {
#if defined(VESK_PNG_SSSE3)
    if (set == PngInstructionSet::ssse3 && pngInstructionSetAvailable(set))
        return truecolourAlphaSsse3(row, out, width);
#else
    static_cast<void>(set);
#endif
    truecolourAlphaWords(row, out, width, 0);
}

uint8_t alphaOfRow(PngInstructionSet set, const uint8_t* row, int32_t width) {
#if defined(__SSE2__)
    if (set != PngInstructionSet::plain) return alphaOfRowSse2(row, width);
#else
    static_cast<void>(set);
#endif
    return alphaOfWords(row, width, 0);
}

void toRgb565(PngInstructionSet set, const uint32_t* argb, uint16_t* out, int32_t width) {
#if defined(__SSE2__)
    if (set != PngInstructionSet::plain) return toRgb565Sse2(argb, out, width);
#else
    static_cast<void>(set);
#endif
    toRgb565Plain(argb, out, width, 0);
}

void toAlphaFormat16(PngInstructionSet set, const uint32_t* argb, uint32_t* out, int32_t width) {
#if defined(__SSE2__)
    if (set != PngInstructionSet::plain) return toAlphaFormat16Sse2(argb, out, width);
#else
    static_cast<void>(set);
#endif
    toAlphaFormat16Plain(argb, out, width, 0);
}

}  // namespace PngPixelRows
