// The vector rows of translucent drawing at depths 16 (RGB565) and 24 (RGB888), with SSE2 and AVX2.
#include "host/graphics/TranslucentRows.h"

#if defined(__SSE2__)
#include <immintrin.h>
#endif

// AVX2 rows are compiled for that instruction set alone and chosen at run time, so that the build
// runs on every x86-64 processor.
#if defined(__SSE2__) && (defined(__GNUC__) || defined(__clang__))
#define VESK_ROWS_AVX2 1
#define VESK_TARGET_AVX2 __attribute__((target("avx2")))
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

// The low and the high 16 bits of eight words, each as eight 16-bit lanes in pixel order (SSE2
// packs with signed saturation, so each half is sign-extended first and packs unchanged).
inline __m128i lowHalves(__m128i first, __m128i second) {
    return _mm_packs_epi32(_mm_srai_epi32(_mm_slli_epi32(first, 16), 16),
                           _mm_srai_epi32(_mm_slli_epi32(second, 16), 16));
}

inline __m128i highHalves(__m128i first, __m128i second) {
    return _mm_packs_epi32(_mm_srai_epi32(first, 16), _mm_srai_epi32(second, 16));
}

// The 5-bit alpha of source words from their high halves: 0xAARR keeps the alpha's top 5 bits,
// the alpha format holds it in bits 24-28.
inline __m128i alpha565(__m128i high, SourceLayout layout) {
    if (layout == SourceLayout::argb) return _mm_srli_epi16(high, 11);
    return _mm_and_si128(_mm_srli_epi16(high, 8), _mm_set1_epi16(0x1F));
}

// The red, green and blue of RGB565 from source words' halves: 0xGGBB and 0xAARR keep each 8-bit
// channel's top bits, the alpha format holds RGB565 in its low half.
struct Channels565 {
    __m128i red, green, blue;
};

inline Channels565 channels565(__m128i low, __m128i high, SourceLayout layout) {
    const __m128i five = _mm_set1_epi16(0x1F);
    if (layout == SourceLayout::argb)
        return {_mm_and_si128(_mm_srli_epi16(high, 3), five), _mm_srli_epi16(low, 10),
                _mm_and_si128(_mm_srli_epi16(low, 3), five)};
    return {_mm_srli_epi16(low, 11), _mm_and_si128(_mm_srli_epi16(low, 5), _mm_set1_epi16(0x3F)),
            _mm_and_si128(low, five)};
}

inline __m128i pack565(__m128i red, __m128i green, __m128i blue) {
    return _mm_or_si128(_mm_or_si128(_mm_slli_epi16(red, 11), _mm_slli_epi16(green, 5)), blue);
}

// (d * (limit - a) + s * a) >> shift per 16-bit lane.
inline __m128i mix(__m128i source, __m128i destination, __m128i alpha, __m128i rest, int shift) {
    const __m128i sum = _mm_add_epi16(_mm_mullo_epi16(source, alpha), _mm_mullo_epi16(destination, rest));
    return _mm_srli_epi16(sum, shift);
}

// The SSE2 steps over the elements from `i` on, the plain rule for the last few. Always inlined:
// the AVX2 rows finish with it inside their own function, in VEX form, since handing the tail over
// to legacy SSE code with the upper register halves in use costs a state transition on every row.
[[gnu::always_inline]] inline void finish565Sse2(uint16_t* out, const uint32_t* in, int32_t i, int32_t count,
                                                 uint32_t alphaOr, SourceLayout layout) {
    const __m128i orMask = _mm_set1_epi32(static_cast<int32_t>(alphaOr));
    const __m128i zero = _mm_setzero_si128();
    const __m128i full = _mm_set1_epi16(0x1F);
    const __m128i limit = _mm_set1_epi16(0x20);
    const __m128i six = _mm_set1_epi16(0x3F);
    for (; i + 8 <= count; i += 8) {
        const __m128i first = _mm_or_si128(load(in + i), orMask);
        const __m128i second = _mm_or_si128(load(in + i + 4), orMask);
        const __m128i high = highHalves(first, second);
        const __m128i alpha = alpha565(high, layout);
        if (_mm_movemask_epi8(_mm_cmpeq_epi16(alpha, zero)) == kAllLanes) continue;
        const Channels565 source = channels565(lowHalves(first, second), high, layout);
        const __m128i isFull = _mm_cmpeq_epi16(alpha, full);
        if (_mm_movemask_epi8(isFull) == kAllLanes) {
            store(out + i, pack565(source.red, source.green, source.blue));
            continue;
        }
        // A full alpha counts as 32, so that the source replaces the pixel; alpha 0 keeps it.
        const __m128i weight = _mm_sub_epi16(alpha, isFull);
        const __m128i rest = _mm_sub_epi16(limit, weight);
        const __m128i pixels = load(out + i);
        const __m128i red = mix(source.red, _mm_srli_epi16(pixels, 11), weight, rest, 5);
        const __m128i green =
            mix(source.green, _mm_and_si128(_mm_srli_epi16(pixels, 5), six), weight, rest, 5);
        const __m128i blue = mix(source.blue, _mm_and_si128(pixels, full), weight, rest, 5);
        store(out + i, pack565(red, green, blue));
    }
    if (layout == SourceLayout::argb)
        plainRow<16, SourceLayout::argb>(out + i, in + i, count - i, alphaOr);
    else
        plainRow<16, SourceLayout::alphaFormat>(out + i, in + i, count - i, alphaOr);
}

void rowOnto565Sse2(uint16_t* out, const uint32_t* in, int32_t count, uint32_t alphaOr, SourceLayout layout) {
    finish565Sse2(out, in, 0, count, alphaOr, layout);
}

// Like finish565Sse2, at depth 24.
[[gnu::always_inline]] inline void finish888Sse2(uint32_t* out, const uint32_t* in, int32_t i, int32_t count,
                                                 uint32_t alphaOr) {
    const __m128i orMask = _mm_set1_epi32(static_cast<int32_t>(alphaOr));
    const __m128i zero = _mm_setzero_si128();
    const __m128i fullAlpha = _mm_set1_epi32(0xFF);
    const __m128i colorBits = _mm_set1_epi32(0xFFFFFF);
    const __m128i full16 = _mm_set1_epi16(0xFF);
    const __m128i limit = _mm_set1_epi16(0x100);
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

void rowOnto888Sse2(uint32_t* out, const uint32_t* in, int32_t count, uint32_t alphaOr) {
    finish888Sse2(out, in, 0, count, alphaOr);
}

#if defined(VESK_ROWS_AVX2)

constexpr int kAll256Lanes = -1;

VESK_TARGET_AVX2 inline __m256i load256(const void* from) {
    return _mm256_loadu_si256(static_cast<const __m256i*>(from));
}

VESK_TARGET_AVX2 inline void store256(void* to, __m256i value) {
    _mm256_storeu_si256(static_cast<__m256i*>(to), value);
}

// The low and the high 16 bits of sixteen words in pixel order (the packs work within each
// 128-bit half, so the quarters are put back in order afterwards).
VESK_TARGET_AVX2 inline __m256i lowHalves(__m256i first, __m256i second) {
    const __m256i mask = _mm256_set1_epi32(0xFFFF);
    return _mm256_permute4x64_epi64(
        _mm256_packus_epi32(_mm256_and_si256(first, mask), _mm256_and_si256(second, mask)), 0xD8);
}

VESK_TARGET_AVX2 inline __m256i highHalves(__m256i first, __m256i second) {
    return _mm256_permute4x64_epi64(
        _mm256_packus_epi32(_mm256_srli_epi32(first, 16), _mm256_srli_epi32(second, 16)), 0xD8);
}

VESK_TARGET_AVX2 inline __m256i alpha565(__m256i high, SourceLayout layout) {
    if (layout == SourceLayout::argb) return _mm256_srli_epi16(high, 11);
    return _mm256_and_si256(_mm256_srli_epi16(high, 8), _mm256_set1_epi16(0x1F));
}

struct Channels565Avx2 {
    __m256i red, green, blue;
};

VESK_TARGET_AVX2 inline Channels565Avx2 channels565(__m256i low, __m256i high, SourceLayout layout) {
    const __m256i five = _mm256_set1_epi16(0x1F);
    if (layout == SourceLayout::argb)
        return {_mm256_and_si256(_mm256_srli_epi16(high, 3), five), _mm256_srli_epi16(low, 10),
                _mm256_and_si256(_mm256_srli_epi16(low, 3), five)};
    return {_mm256_srli_epi16(low, 11), _mm256_and_si256(_mm256_srli_epi16(low, 5), _mm256_set1_epi16(0x3F)),
            _mm256_and_si256(low, five)};
}

VESK_TARGET_AVX2 inline __m256i pack565(__m256i red, __m256i green, __m256i blue) {
    return _mm256_or_si256(_mm256_or_si256(_mm256_slli_epi16(red, 11), _mm256_slli_epi16(green, 5)), blue);
}

VESK_TARGET_AVX2 inline __m256i mix(__m256i source, __m256i destination, __m256i alpha, __m256i rest,
                                    int shift) {
    const __m256i sum =
        _mm256_add_epi16(_mm256_mullo_epi16(source, alpha), _mm256_mullo_epi16(destination, rest));
    return _mm256_srli_epi16(sum, shift);
}

// The SSE2 rows' steps on sixteen pixels at a time; the SSE2 steps finish the row.
VESK_TARGET_AVX2 void rowOnto565Avx2(uint16_t* out, const uint32_t* in, int32_t count, uint32_t alphaOr,
                                     SourceLayout layout) {
    const __m256i orMask = _mm256_set1_epi32(static_cast<int32_t>(alphaOr));
    const __m256i zero = _mm256_setzero_si256();
    const __m256i full = _mm256_set1_epi16(0x1F);
    const __m256i limit = _mm256_set1_epi16(0x20);
    const __m256i six = _mm256_set1_epi16(0x3F);
    int32_t i = 0;
    for (; i + 16 <= count; i += 16) {
        const __m256i first = _mm256_or_si256(load256(in + i), orMask);
        const __m256i second = _mm256_or_si256(load256(in + i + 8), orMask);
        const __m256i high = highHalves(first, second);
        const __m256i alpha = alpha565(high, layout);
        if (_mm256_movemask_epi8(_mm256_cmpeq_epi16(alpha, zero)) == kAll256Lanes) continue;
        const Channels565Avx2 source = channels565(lowHalves(first, second), high, layout);
        const __m256i isFull = _mm256_cmpeq_epi16(alpha, full);
        if (_mm256_movemask_epi8(isFull) == kAll256Lanes) {
            store256(out + i, pack565(source.red, source.green, source.blue));
            continue;
        }
        const __m256i weight = _mm256_sub_epi16(alpha, isFull);
        const __m256i rest = _mm256_sub_epi16(limit, weight);
        const __m256i pixels = load256(out + i);
        const __m256i red = mix(source.red, _mm256_srli_epi16(pixels, 11), weight, rest, 5);
        const __m256i green =
            mix(source.green, _mm256_and_si256(_mm256_srli_epi16(pixels, 5), six), weight, rest, 5);
        const __m256i blue = mix(source.blue, _mm256_and_si256(pixels, full), weight, rest, 5);
        store256(out + i, pack565(red, green, blue));
    }
    finish565Sse2(out, in, i, count, alphaOr, layout);
}

// Two pixels per 128-bit half, one channel per 16-bit lane; each pixel's alpha is spread over its
// four lanes, a full alpha counting as 256.
VESK_TARGET_AVX2 inline __m256i blend888Half(__m256i source, __m256i destination) {
    __m256i weight = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(source, 0xFF), 0xFF);
    weight = _mm256_sub_epi16(weight, _mm256_cmpeq_epi16(weight, _mm256_set1_epi16(0xFF)));
    return mix(source, destination, weight, _mm256_sub_epi16(_mm256_set1_epi16(0x100), weight), 8);
}

VESK_TARGET_AVX2 void rowOnto888Avx2(uint32_t* out, const uint32_t* in, int32_t count, uint32_t alphaOr) {
    const __m256i orMask = _mm256_set1_epi32(static_cast<int32_t>(alphaOr));
    const __m256i zero = _mm256_setzero_si256();
    const __m256i fullAlpha = _mm256_set1_epi32(0xFF);
    const __m256i colorBits = _mm256_set1_epi32(0xFFFFFF);
    int32_t i = 0;
    for (; i + 8 <= count; i += 8) {
        const __m256i words = _mm256_or_si256(load256(in + i), orMask);
        const __m256i alpha = _mm256_srli_epi32(words, 24);
        const __m256i isZero = _mm256_cmpeq_epi32(alpha, zero);
        if (_mm256_movemask_epi8(isZero) == kAll256Lanes) continue;
        const __m256i color = _mm256_and_si256(words, colorBits);
        if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(alpha, fullAlpha)) == kAll256Lanes) {
            store256(out + i, color);
            continue;
        }
        const __m256i pixels = load256(out + i);
        // The unpacks, shuffles and packs all work within each 128-bit half, so pixel order holds.
        const __m256i low =
            blend888Half(_mm256_unpacklo_epi8(words, zero), _mm256_unpacklo_epi8(pixels, zero));
        const __m256i high =
            blend888Half(_mm256_unpackhi_epi8(words, zero), _mm256_unpackhi_epi8(pixels, zero));
        const __m256i blended = _mm256_and_si256(_mm256_packus_epi16(low, high), colorBits);
        store256(out + i,
                 _mm256_or_si256(_mm256_and_si256(isZero, pixels), _mm256_andnot_si256(isZero, blended)));
    }
    finish888Sse2(out, in, i, count, alphaOr);
}

#endif  // VESK_ROWS_AVX2
}  // namespace
#endif  // __SSE2__

bool available(InstructionSet set) {
    switch (set) {
        case InstructionSet::plain:
            return true;
        case InstructionSet::sse2:
#if defined(__SSE2__)
            return true;
#else
            return false;
#endif
        case InstructionSet::avx2:
#if defined(VESK_ROWS_AVX2)
            __builtin_cpu_init();
            return __builtin_cpu_supports("avx2");
#else
            return false;
#endif
    }
    return false;
}

namespace {

// The plain rule, for the plain set and for builds without vector rows.
void plainRowOnto565(uint16_t* out, const uint32_t* in, int32_t count, uint32_t alphaOr,
                     SourceLayout layout) {
    if (layout == SourceLayout::argb)
        plainRow<16, SourceLayout::argb>(out, in, count, alphaOr);
    else
        plainRow<16, SourceLayout::alphaFormat>(out, in, count, alphaOr);
}

void plainRowOnto888(uint32_t* out, const uint32_t* in, int32_t count, uint32_t alphaOr) {
    plainRow<24, SourceLayout::alphaFormat>(out, in, count, alphaOr);
}

// The rows of the best set of this processor, chosen once so that each row costs one call.
const Rows& bestRows() {
    static const Rows rows =
        rowsOf(available(InstructionSet::avx2) ? InstructionSet::avx2 : InstructionSet::sse2);
    return rows;
}

}  // namespace

Rows rowsOf(InstructionSet set) {
    if (!available(set)) set = InstructionSet::plain;
    switch (set) {
        case InstructionSet::plain:
            break;
        case InstructionSet::sse2:
#if defined(__SSE2__)
            return {rowOnto565Sse2, rowOnto888Sse2};
#else
            break;
#endif
        case InstructionSet::avx2:
#if defined(VESK_ROWS_AVX2)
            return {rowOnto565Avx2, rowOnto888Avx2};
#else
            break;
#endif
    }
    return {plainRowOnto565, plainRowOnto888};
}

void rowOnto565(uint16_t* out, const uint32_t* in, int32_t count, uint32_t alphaOr, SourceLayout layout) {
    bestRows().onto565(out, in, count, alphaOr, layout);
}

void rowOnto888(uint32_t* out, const uint32_t* in, int32_t count, uint32_t alphaOr) {
    bestRows().onto888(out, in, count, alphaOr);
}

}  // namespace TranslucentRows
