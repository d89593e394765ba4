// Rows of translucent words written onto a native-format surface row: the inner loops of
// translucent drawImage/drawRegion and of drawRGB.
//
// Each row function gives exactly the pixels of the plain per-pixel rule
// (PixelTransfer::translucentOntoNative). At depths 16 and 24 on machines with SSE2 the rows run
// several pixels at a time: groups whose alphas are all zero are skipped, groups whose alphas are
// all full are stored without reading the surface, and the rest blend each channel as
// (d * (K - a) + s * a) >> shift with K = 2^shift, which equals the plain rule's
// d + ((s - d) * a >> shift) channel by channel. With AVX2 the same steps run on twice as many
// pixels at once. Other depths run the plain rule.
#pragma once

#include <cstdint>

#include "host/graphics/PixelFormat.h"
#include "host/graphics/PixelTransfer.h"

namespace TranslucentRows {

// How the source words of a row are laid out.
enum class SourceLayout {
    alphaFormat,  // the depth's alpha format (translucent image elements)
    argb,         // 0xAARRGGBB (drawRGB's words), narrowed to the depth's alpha format first
};

// The source word of the plain rule for one element of a row; `alphaOr` is OR-ed into the word
// before it is narrowed (0xFF000000 draws an RGB array as opaque).
template <int Depth, SourceLayout Layout>
inline uint32_t sourceWord(uint32_t element, uint32_t alphaOr) {
    if constexpr (Layout == SourceLayout::argb)
        return PixelFormat::argbToAlphaFormat(Depth, element | alphaOr);
    else
        return element | alphaOr;
}

// The plain rule over a row, one pixel at a time.
template <int Depth, SourceLayout Layout, class Dest>
inline void plainRow(Dest* out, const uint32_t* in, int32_t count, uint32_t alphaOr) {
    for (int32_t i = 0; i < count; ++i)
        PixelTransfer::translucentOntoNative<Depth>(out[i], sourceWord<Depth, Layout>(in[i], alphaOr));
}

// The instruction sets the vector rows are written for. SSE2 is part of every x86-64 processor;
// AVX2 runs twice as many pixels per step where the processor has it.
enum class InstructionSet { plain, sse2, avx2 };

// Whether this build and this processor can run the rows of the set.
bool available(InstructionSet set);

// The rows of one instruction set (the plain rule's where this build or processor lacks it); the
// game takes the best one, the tests compare each with the plain rule and the benchmarks time them
// side by side.
using Row565 = void (*)(uint16_t* out, const uint32_t* in, int32_t count, uint32_t alphaOr,
                        SourceLayout layout);
using Row888 = void (*)(uint32_t* out, const uint32_t* in, int32_t count, uint32_t alphaOr);
struct Rows {
    Row565 onto565;
    Row888 onto888;
};
Rows rowsOf(InstructionSet set);

// The rows of the best instruction set of this processor.
void rowOnto565(uint16_t* out, const uint32_t* in, int32_t count, uint32_t alphaOr, SourceLayout layout);
void rowOnto888(uint32_t* out, const uint32_t* in, int32_t count, uint32_t alphaOr);

// Writes `count` source words onto a native row of the depth (uint16_t at 12 and 16, uint32_t at
// 18 and 24).
template <int Depth, SourceLayout Layout, class Dest>
inline void row(Dest* out, const uint32_t* in, int32_t count, uint32_t alphaOr) {
    if constexpr (Depth == 16 && sizeof(Dest) == 2) {
        rowOnto565(out, in, count, alphaOr, Layout);
    } else if constexpr (Depth == 24 && sizeof(Dest) == 4) {
        // At depth 24 the alpha format is 0xAARRGGBB itself.
        rowOnto888(out, in, count, alphaOr);
    } else {
        plainRow<Depth, Layout>(out, in, count, alphaOr);
    }
}

}  // namespace TranslucentRows
