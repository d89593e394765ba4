// The vector rows of translucent drawing at depths 16 (RGB565) and 24 (RGB888), with SSE2 and AVX2.
//
// A row runs in groups of as many pixels as a register holds. A group whose alphas are all 0 is
// skipped, one whose alphas are all full is stored without reading the surface, the others blend.
// A row that does not end on a group boundary ends with a group that overlaps the one before it:
// that last group reads the surface before anything of the row is written and is stored last, so
// the pixels it shares with the group before get the same values again (each pixel is blended once
// from the surface as it was). Nothing before or after the row is read or written, and rows too
// short for one group take the plain rule.
#include "host/graphics/TranslucentRows.h"

#if defined(__SSE2__)
#include <immintrin.h>
#endif

// AVX2 rows are compiled for that instruction set alone and chosen at run time, so that the build
// runs on every x86-64 processor. Legacy SSE code that runs after AVX code has left the upper halves
// of the vector registers in use pays a state transition, on every row here: so rows too short for
// one AVX2 group go to the SSE2 groups or the plain rule before any AVX2 instruction runs, and the
// AVX2 code hands over to nothing but its caller, returning with the upper halves cleared (the
// compiler's vzeroupper).
//
// A group is always inlined into its row's loop (called, it would return its pixels through memory),
// and each row function sends a row straight to the code for its length: a short row pays one
// compare and jump more than the plain rule, never a chain of calls.
#if defined(__SSE2__) && (defined(__GNUC__) || defined(__clang__))
#define VESK_ROWS_AVX2 1
#define VESK_TARGET_AVX2 __attribute__((target("avx2")))
#endif

namespace TranslucentRows {

namespace {

// The plain rule: the plain set's rows, and those of rows too short for a vector group.
inline void plainRowOnto565(uint16_t* out, const uint32_t* in, int32_t count, uint32_t alphaOr,
                            SourceLayout layout) {
    if (layout == SourceLayout::argb)
        plainRow<16, SourceLayout::argb>(out, in, count, alphaOr);
    else
        plainRow<16, SourceLayout::alphaFormat>(out, in, count, alphaOr);
}

inline void plainRowOnto888(uint32_t* out, const uint32_t* in, int32_t count, uint32_t alphaOr) {
    plainRow<24, SourceLayout::alphaFormat>(out, in, count, alphaOr);
}

}  // namespace

#if defined(__SSE2__)
namespace {

constexpr int kAllLanes = 0xFFFF;

inline __m128i load(const void* from) {
    return _mm_loadu_si128(static_cast<const __m128i*>(from));
}

inline void store(void* to, __m128i value) {
    _mm_storeu_si128(static_cast<__m128i*>(to), value);
}

inline bool allLanes(__m128i mask) {
    return _mm_movemask_epi8(mask) == kAllLanes;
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

// (d * (limit - a) + s * a) >> shift per 16-bit lane.
inline __m128i mix(__m128i source, __m128i destination, __m128i alpha, __m128i rest, int shift) {
    const __m128i sum = _mm_add_epi16(_mm_mullo_epi16(source, alpha), _mm_mullo_epi16(destination, rest));
    return _mm_srli_epi16(sum, shift);
}

// Eight source words at depth 16 (alphaOr applied), as 16-bit lanes.
struct Source565 {
    __m128i low, high, alpha;
};

inline Source565 source565(const uint32_t* in, __m128i orMask, SourceLayout layout) {
    const __m128i first = _mm_or_si128(load(in), orMask);
    const __m128i second = _mm_or_si128(load(in + 4), orMask);
    const __m128i high = highHalves(first, second);
    return {lowHalves(first, second), high, alpha565(high, layout)};
}

// The source as RGB565 pixels: 0xGGBB and 0xAARR keep each 8-bit channel's top bits, the alpha
// format holds RGB565 in its low half.
inline __m128i sourcePixels565(const Source565& source, SourceLayout layout) {
    if (layout == SourceLayout::alphaFormat) return source.low;
    const __m128i five = _mm_set1_epi16(0x1F);
    const __m128i red = _mm_and_si128(_mm_srli_epi16(source.high, 3), five);
    const __m128i green = _mm_srli_epi16(source.low, 10);
    const __m128i blue = _mm_and_si128(_mm_srli_epi16(source.low, 3), five);
    return _mm_or_si128(_mm_or_si128(_mm_slli_epi16(red, 11), _mm_slli_epi16(green, 5)), blue);
}

// The pixels blended with the source, channel by channel; a full alpha counts as 32, so that the
// source replaces the pixel, and alpha 0 keeps it.
inline __m128i blend565(const Source565& source, __m128i pixels, SourceLayout layout) {
    const __m128i five = _mm_set1_epi16(0x1F), six = _mm_set1_epi16(0x3F);
    const __m128i color = sourcePixels565(source, layout);
    const __m128i weight = _mm_sub_epi16(source.alpha, _mm_cmpeq_epi16(source.alpha, five));
    const __m128i rest = _mm_sub_epi16(_mm_set1_epi16(0x20), weight);
    const __m128i red = mix(_mm_srli_epi16(color, 11), _mm_srli_epi16(pixels, 11), weight, rest, 5);
    const __m128i green = mix(_mm_and_si128(_mm_srli_epi16(color, 5), six),
                              _mm_and_si128(_mm_srli_epi16(pixels, 5), six), weight, rest, 5);
    const __m128i blue = mix(_mm_and_si128(color, five), _mm_and_si128(pixels, five), weight, rest, 5);
    return _mm_or_si128(_mm_or_si128(_mm_slli_epi16(red, 11), _mm_slli_epi16(green, 5)), blue);
}

// What a group of pixels becomes: nothing when its alphas are all 0 (`keeps`), else `pixels`.
struct Group128 {
    bool keeps;
    __m128i pixels;
};

// A group of eight pixels at depth 16: the source itself when its alphas are all full (the surface
// is not read), else the blend.
[[gnu::always_inline]] inline Group128 group565(const uint16_t* out, const uint32_t* in, __m128i orMask,
                                                SourceLayout layout) {
    const Source565 source = source565(in, orMask, layout);
    if (allLanes(_mm_cmpeq_epi16(source.alpha, _mm_setzero_si128()))) return {true, source.alpha};
    if (allLanes(_mm_cmpeq_epi16(source.alpha, _mm_set1_epi16(0x1F))))
        return {false, sourcePixels565(source, layout)};
    return {false, blend565(source, load(out), layout)};
}

// A row of at least eight pixels at depth 16, eight at a time, the last group overlapping.
[[gnu::noinline]] void groupsOf8Onto565(uint16_t* out, const uint32_t* in, int32_t count, uint32_t alphaOr,
                                        SourceLayout layout) {
    const __m128i orMask = _mm_set1_epi32(static_cast<int32_t>(alphaOr));
    const int32_t lastStart = count - 8;
    const Group128 last = group565(out + lastStart, in + lastStart, orMask, layout);
    for (int32_t i = 0; i < lastStart; i += 8) {
        const Group128 group = group565(out + i, in + i, orMask, layout);
        if (!group.keeps) store(out + i, group.pixels);
    }
    if (!last.keeps) store(out + lastStart, last.pixels);
}

void rowOnto565Sse2(uint16_t* out, const uint32_t* in, int32_t count, uint32_t alphaOr, SourceLayout layout) {
    if (count < 8) return plainRowOnto565(out, in, count, alphaOr, layout);
    groupsOf8Onto565(out, in, count, alphaOr, layout);
}

// Two pixels of 32 bits widened to one channel per 16-bit lane, blended with each pixel's alpha
// spread over its four lanes, a full alpha counting as 256.
inline __m128i blend888Half(__m128i source, __m128i destination) {
    __m128i weight = _mm_shufflehi_epi16(_mm_shufflelo_epi16(source, 0xFF), 0xFF);
    weight = _mm_sub_epi16(weight, _mm_cmpeq_epi16(weight, _mm_set1_epi16(0xFF)));
    return mix(source, destination, weight, _mm_sub_epi16(_mm_set1_epi16(0x100), weight), 8);
}

// Four pixels at depth 24 blended with source words (alphaOr applied); alpha 0 leaves the whole
// pixel as it was.
inline __m128i blend888(__m128i words, __m128i pixels) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i isZero = _mm_cmpeq_epi32(_mm_srli_epi32(words, 24), zero);
    const __m128i low = blend888Half(_mm_unpacklo_epi8(words, zero), _mm_unpacklo_epi8(pixels, zero));
    const __m128i high = blend888Half(_mm_unpackhi_epi8(words, zero), _mm_unpackhi_epi8(pixels, zero));
    const __m128i blended = _mm_and_si128(_mm_packus_epi16(low, high), _mm_set1_epi32(0xFFFFFF));
    return _mm_or_si128(_mm_and_si128(isZero, pixels), _mm_andnot_si128(isZero, blended));
}

// A group of four pixels at depth 24, as group565.
[[gnu::always_inline]] inline Group128 group888(const uint32_t* out, const uint32_t* in, __m128i orMask) {
    const __m128i words = _mm_or_si128(load(in), orMask);
    const __m128i alpha = _mm_srli_epi32(words, 24);
    if (allLanes(_mm_cmpeq_epi32(alpha, _mm_setzero_si128()))) return {true, words};
    if (allLanes(_mm_cmpeq_epi32(alpha, _mm_set1_epi32(0xFF))))
        return {false, _mm_and_si128(words, _mm_set1_epi32(0xFFFFFF))};
    return {false, blend888(words, load(out))};
}

// A row of at least four pixels at depth 24, four at a time, the last group overlapping.
[[gnu::noinline]] void groupsOf4Onto888(uint32_t* out, const uint32_t* in, int32_t count, uint32_t alphaOr) {
    const __m128i orMask = _mm_set1_epi32(static_cast<int32_t>(alphaOr));
    const int32_t lastStart = count - 4;
    const Group128 last = group888(out + lastStart, in + lastStart, orMask);
    for (int32_t i = 0; i < lastStart; i += 4) {
        const Group128 group = group888(out + i, in + i, orMask);
        if (!group.keeps) store(out + i, group.pixels);
    }
    if (!last.keeps) store(out + lastStart, last.pixels);
}

void rowOnto888Sse2(uint32_t* out, const uint32_t* in, int32_t count, uint32_t alphaOr) {
    if (count < 4) return plainRowOnto888(out, in, count, alphaOr);
    groupsOf4Onto888(out, in, count, alphaOr);
}

#if defined(VESK_ROWS_AVX2)

constexpr int kAll256Lanes = -1;

struct Group256 {
    bool keeps;
    __m256i pixels;
};

VESK_TARGET_AVX2 inline __m256i load256(const void* from) {
    return _mm256_loadu_si256(static_cast<const __m256i*>(from));
}

VESK_TARGET_AVX2 inline void store256(void* to, __m256i value) {
    _mm256_storeu_si256(static_cast<__m256i*>(to), value);
}

VESK_TARGET_AVX2 inline bool allLanes256(__m256i mask) {
    return _mm256_movemask_epi8(mask) == kAll256Lanes;
}

VESK_TARGET_AVX2 inline __m256i mix256(__m256i source, __m256i destination, __m256i alpha, __m256i rest,
                                       int shift) {
    const __m256i sum =
        _mm256_add_epi16(_mm256_mullo_epi16(source, alpha), _mm256_mullo_epi16(destination, rest));
    return _mm256_srli_epi16(sum, shift);
}

// Sixteen source words at depth 16 (alphaOr applied), as 16-bit lanes in pixel order (the packs
// work within each 128-bit half, so the quarters are put back in order afterwards).
struct Source565Avx2 {
    __m256i low, high, alpha;
};

VESK_TARGET_AVX2 inline Source565Avx2 source565Avx2(const uint32_t* in, __m256i orMask, SourceLayout layout) {
    const __m256i first = _mm256_or_si256(load256(in), orMask);
    const __m256i second = _mm256_or_si256(load256(in + 8), orMask);
    const __m256i lowBits = _mm256_set1_epi32(0xFFFF);
    const __m256i low = _mm256_permute4x64_epi64(
        _mm256_packus_epi32(_mm256_and_si256(first, lowBits), _mm256_and_si256(second, lowBits)), 0xD8);
    const __m256i high = _mm256_permute4x64_epi64(
        _mm256_packus_epi32(_mm256_srli_epi32(first, 16), _mm256_srli_epi32(second, 16)), 0xD8);
    const __m256i alpha = layout == SourceLayout::argb
                              ? _mm256_srli_epi16(high, 11)
                              : _mm256_and_si256(_mm256_srli_epi16(high, 8), _mm256_set1_epi16(0x1F));
    return {low, high, alpha};
}

VESK_TARGET_AVX2 inline __m256i sourcePixels565Avx2(const Source565Avx2& source, SourceLayout layout) {
    if (layout == SourceLayout::alphaFormat) return source.low;
    const __m256i five = _mm256_set1_epi16(0x1F);
    const __m256i red = _mm256_and_si256(_mm256_srli_epi16(source.high, 3), five);
    const __m256i green = _mm256_srli_epi16(source.low, 10);
    const __m256i blue = _mm256_and_si256(_mm256_srli_epi16(source.low, 3), five);
    return _mm256_or_si256(_mm256_or_si256(_mm256_slli_epi16(red, 11), _mm256_slli_epi16(green, 5)), blue);
}

VESK_TARGET_AVX2 inline __m256i blend565Avx2(const Source565Avx2& source, __m256i pixels,
                                             SourceLayout layout) {
    const __m256i five = _mm256_set1_epi16(0x1F), six = _mm256_set1_epi16(0x3F);
    const __m256i color = sourcePixels565Avx2(source, layout);
    const __m256i weight = _mm256_sub_epi16(source.alpha, _mm256_cmpeq_epi16(source.alpha, five));
    const __m256i rest = _mm256_sub_epi16(_mm256_set1_epi16(0x20), weight);
    const __m256i red = mix256(_mm256_srli_epi16(color, 11), _mm256_srli_epi16(pixels, 11), weight, rest, 5);
    const __m256i green = mix256(_mm256_and_si256(_mm256_srli_epi16(color, 5), six),
                                 _mm256_and_si256(_mm256_srli_epi16(pixels, 5), six), weight, rest, 5);
    const __m256i blue =
        mix256(_mm256_and_si256(color, five), _mm256_and_si256(pixels, five), weight, rest, 5);
    return _mm256_or_si256(_mm256_or_si256(_mm256_slli_epi16(red, 11), _mm256_slli_epi16(green, 5)), blue);
}

[[gnu::always_inline]] VESK_TARGET_AVX2 inline Group256 group565Avx2(const uint16_t* out, const uint32_t* in,
                                                                     __m256i orMask, SourceLayout layout) {
    const Source565Avx2 source = source565Avx2(in, orMask, layout);
    if (allLanes256(_mm256_cmpeq_epi16(source.alpha, _mm256_setzero_si256()))) return {true, source.alpha};
    if (allLanes256(_mm256_cmpeq_epi16(source.alpha, _mm256_set1_epi16(0x1F))))
        return {false, sourcePixels565Avx2(source, layout)};
    return {false, blend565Avx2(source, load256(out), layout)};
}

// The groups of sixteen pixels that start before `end`.
[[gnu::always_inline]] VESK_TARGET_AVX2 inline void groupsOf16Before(uint16_t* out, const uint32_t* in,
                                                                     int32_t end, __m256i orMask,
                                                                     SourceLayout layout) {
    for (int32_t i = 0; i < end; i += 16) {
        const Group256 group = group565Avx2(out + i, in + i, orMask, layout);
        if (!group.keeps) store256(out + i, group.pixels);
    }
}

// A row of at least sixteen pixels at depth 16: the SSE2 rows' steps on sixteen pixels at a time. When
// no more than eight pixels are left after the whole groups, the overlapping last group is one of
// eight (the SSE2 steps, here in AVX encoding), so that a 22-pixel sprite row blends 16 + 8 pixels
// rather than 16 + 16 and is never slower than the SSE2 row's 8 + 8 + 8.
VESK_TARGET_AVX2 void groupsOf16Onto565(uint16_t* out, const uint32_t* in, int32_t count, uint32_t alphaOr,
                                        SourceLayout layout) {
    const __m256i orMask = _mm256_set1_epi32(static_cast<int32_t>(alphaOr));
    const int32_t left = count % 16;
    if (left != 0 && left <= 8) {
        const int32_t lastStart = count - 8;
        const Group128 last =
            group565(out + lastStart, in + lastStart, _mm256_castsi256_si128(orMask), layout);
        groupsOf16Before(out, in, count - left, orMask, layout);
        if (!last.keeps) store(out + lastStart, last.pixels);
        return;
    }
    const int32_t lastStart = count - 16;
    const Group256 last = group565Avx2(out + lastStart, in + lastStart, orMask, layout);
    groupsOf16Before(out, in, lastStart, orMask, layout);
    if (!last.keeps) store256(out + lastStart, last.pixels);
}

void rowOnto565Avx2(uint16_t* out, const uint32_t* in, int32_t count, uint32_t alphaOr, SourceLayout layout) {
    if (count < 8) return plainRowOnto565(out, in, count, alphaOr, layout);
    if (count < 16) return groupsOf8Onto565(out, in, count, alphaOr, layout);
    groupsOf16Onto565(out, in, count, alphaOr, layout);
}

// Two pixels per 128-bit half, as blend888Half.
VESK_TARGET_AVX2 inline __m256i blend888HalfAvx2(__m256i source, __m256i destination) {
    __m256i weight = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(source, 0xFF), 0xFF);
    weight = _mm256_sub_epi16(weight, _mm256_cmpeq_epi16(weight, _mm256_set1_epi16(0xFF)));
    return mix256(source, destination, weight, _mm256_sub_epi16(_mm256_set1_epi16(0x100), weight), 8);
}

// Eight pixels at depth 24, as blend888; the unpacks, shuffles and packs all work within each
// 128-bit half, so pixel order holds.
VESK_TARGET_AVX2 inline __m256i blend888Avx2(__m256i words, __m256i pixels) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i isZero = _mm256_cmpeq_epi32(_mm256_srli_epi32(words, 24), zero);
    const __m256i low =
        blend888HalfAvx2(_mm256_unpacklo_epi8(words, zero), _mm256_unpacklo_epi8(pixels, zero));
    const __m256i high =
        blend888HalfAvx2(_mm256_unpackhi_epi8(words, zero), _mm256_unpackhi_epi8(pixels, zero));
    const __m256i blended = _mm256_and_si256(_mm256_packus_epi16(low, high), _mm256_set1_epi32(0xFFFFFF));
    return _mm256_or_si256(_mm256_and_si256(isZero, pixels), _mm256_andnot_si256(isZero, blended));
}

[[gnu::always_inline]] VESK_TARGET_AVX2 inline Group256 group888Avx2(const uint32_t* out, const uint32_t* in,
                                                                     __m256i orMask) {
    const __m256i words = _mm256_or_si256(load256(in), orMask);
    const __m256i alpha = _mm256_srli_epi32(words, 24);
    if (allLanes256(_mm256_cmpeq_epi32(alpha, _mm256_setzero_si256()))) return {true, words};
    if (allLanes256(_mm256_cmpeq_epi32(alpha, _mm256_set1_epi32(0xFF))))
        return {false, _mm256_and_si256(words, _mm256_set1_epi32(0xFFFFFF))};
    return {false, blend888Avx2(words, load256(out))};
}

// The groups of eight pixels at depth 24 that start before `end`.
[[gnu::always_inline]] VESK_TARGET_AVX2 inline void groupsOf8Before(uint32_t* out, const uint32_t* in,
                                                                    int32_t end, __m256i orMask) {
    for (int32_t i = 0; i < end; i += 8) {
        const Group256 group = group888Avx2(out + i, in + i, orMask);
        if (!group.keeps) store256(out + i, group.pixels);
    }
}

// A row of at least eight pixels at depth 24, eight at a time; as groupsOf16Onto565, the last group
// is one of four when no more than four pixels are left after the whole groups.
VESK_TARGET_AVX2 void groupsOf8Onto888(uint32_t* out, const uint32_t* in, int32_t count, uint32_t alphaOr) {
    const __m256i orMask = _mm256_set1_epi32(static_cast<int32_t>(alphaOr));
    const int32_t left = count % 8;
    if (left != 0 && left <= 4) {
        const int32_t lastStart = count - 4;
        const Group128 last = group888(out + lastStart, in + lastStart, _mm256_castsi256_si128(orMask));
        groupsOf8Before(out, in, count - left, orMask);
        if (!last.keeps) store(out + lastStart, last.pixels);
        return;
    }
    const int32_t lastStart = count - 8;
    const Group256 last = group888Avx2(out + lastStart, in + lastStart, orMask);
    groupsOf8Before(out, in, lastStart, orMask);
    if (!last.keeps) store256(out + lastStart, last.pixels);
}

void rowOnto888Avx2(uint32_t* out, const uint32_t* in, int32_t count, uint32_t alphaOr) {
    if (count < 4) return plainRowOnto888(out, in, count, alphaOr);
    if (count < 8) return groupsOf4Onto888(out, in, count, alphaOr);
    groupsOf8Onto888(out, in, count, alphaOr);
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
