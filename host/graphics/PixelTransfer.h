// Per-pixel transfer rules of the image and RGB blits, one instance per depth so that masks and
// shifts are constants in the inner loops.
#pragma once

#include <cstdint>

#include "host/graphics/PixelFormat.h"

namespace PixelTransfer {

// Writes an alpha-format source word onto a native-format destination pixel: alpha 0 leaves it,
// the full alpha replaces it with the colour bits, any other alpha blends (without alpha).
template <int Depth, class Dest>
inline void translucentOntoNative(Dest& destination, uint32_t source) {
    constexpr PixelFormat::BlendMasks kMasks = PixelFormat::blendMasks(Depth);
    const uint32_t alpha = PixelFormat::alphaOf(Depth, source);
    if (alpha == 0) return;
    if (alpha == PixelFormat::alphaMax(Depth)) {
        destination = static_cast<Dest>(source & PixelFormat::colorMask(Depth));
    } else {
        destination = static_cast<Dest>(PixelFormat::blend(kMasks, source, destination, alpha));
    }
}

// Writes an alpha-format source word onto an alpha-format destination word: alpha 0 leaves it,
// the full alpha copies the word, any other alpha blends and marks the result opaque.
template <int Depth>
inline void translucentOntoAlpha(uint32_t& destination, uint32_t source) {
    constexpr PixelFormat::BlendMasks kMasks = PixelFormat::blendMasks(Depth);
    const uint32_t alpha = PixelFormat::alphaOf(Depth, source);
    if (alpha == 0) return;
    if (alpha == PixelFormat::alphaMax(Depth)) {
        destination = source;
    } else {
        destination =
            PixelFormat::blend(kMasks, source, destination, alpha) | PixelFormat::blendedAlphaBits(Depth);
    }
}

// Calls body.template operator()<Depth>() with the depth as a constant (32 runs as 24); unknown
// depths run nothing.
template <class Body>
inline void withDepth(int32_t depth, Body&& body) {
    switch (PixelFormat::drawnDepth(depth)) {
        case 12:
            body.template operator()<12>();
            break;
        case 16:
            body.template operator()<16>();
            break;
        case 18:
            body.template operator()<18>();
            break;
        case 24:
            body.template operator()<24>();
            break;
        default:
            break;
    }
}

}  // namespace PixelTransfer
