// The rows of translucent drawing at the widths the game draws them, the instruction sets side by
// side in one benchmark: pixel by pixel ("per_pixel"), SSE2 and AVX2 (where the processor has them),
// at depths 16 (RGB565) and 24 (RGB888 in 32-bit words). Sprites are 16, 22 and 80 pixels wide and
// full rows (480) are the whole-screen images; 5 is shorter than any vector group and 9 leaves one
// odd pixel. Each drawing covers a 480 x 800 frame with one square sprite repeated (as many whole
// ones as fit), each sprite row by row as drawImage draws it; the drawings and a copy of the frame
// take turns (bench/BesideACopy.h), so their counters compare within one moment of the machine.
//
// Two kinds of sprite: "sprite" is an ellipse filling its box, transparent outside, opaque inside
// and blended over a soft edge of a few pixels (most vector groups are skipped or stored whole, as
// in the game's pieces and figures); "every_alpha" gives each pixel its own alpha, so every group
// blends (the glows and flashes, and the worst case).
//
// A faster set should never be slower than a simpler one at any width: compare
// avx2_pixels_per_s >= sse2_pixels_per_s >= per_pixel_pixels_per_s on each line.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "bench/BesideACopy.h"
#include "host/graphics/PixelFormat.h"
#include "host/graphics/TranslucentRows.h"

namespace {

using TranslucentRows::InstructionSet;

constexpr int32_t kFrameWidth = 480;
constexpr int32_t kFrameHeight = 800;

enum class SpriteKind { sprite, everyAlpha };

// The ARGB words of a sprite of the kind, `width` x `height`.
std::vector<uint32_t> spriteArgb(SpriteKind kind, int32_t width, int32_t height) {
    std::vector<uint32_t> argb(static_cast<size_t>(width) * static_cast<size_t>(height));
    const double halfWidth = width / 2.0, halfHeight = height / 2.0;
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            const uint32_t color = static_cast<uint32_t>(x * 255 / width) << 16 |
                                   static_cast<uint32_t>(y * 255 / height) << 8 | 0x60;
            uint32_t alpha;
            if (kind == SpriteKind::everyAlpha) {
                alpha = static_cast<uint32_t>(x * 7 + y * 13) & 0xFF;
            } else {
                // Distance inside the ellipse's edge in pixels (roughly); the edge blends over 3.
                const double dx = (x + 0.5 - halfWidth) / halfWidth, dy = (y + 0.5 - halfHeight) / halfHeight;
                const double inside = (1.0 - std::sqrt(dx * dx + dy * dy)) * std::min(halfWidth, halfHeight);
                alpha = static_cast<uint32_t>(std::clamp(inside / 3.0, 0.0, 1.0) * 255.0);
            }
            argb[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] =
                alpha << 24 | color;
        }
    }
    return argb;
}

// One frame covered with the sprite (as many whole ones as fit), one sprite after the other and each
// row by row, as drawImage draws them.
template <class Dest, class Row>
void coverFrame(std::vector<Dest>& frame, const std::vector<uint32_t>& sprite, int32_t width, int32_t height,
                Row row) {
    for (int32_t top = 0; top + height <= kFrameHeight; top += height)
        for (int32_t left = 0; left + width <= kFrameWidth; left += width)
            for (int32_t y = 0; y < height; ++y)
                row(frame.data() + static_cast<size_t>(top + y) * kFrameWidth + left,
                    sprite.data() + static_cast<size_t>(y) * width, width);
}

const char* nameOf(InstructionSet set) {
    switch (set) {
        case InstructionSet::plain:
            return "per_pixel";
        case InstructionSet::sse2:
            return "sse2";
        case InstructionSet::avx2:
            return "avx2";
    }
    return "?";
}

// The frame covered by the rows of every instruction set this processor has, side by side.
template <class Dest>
void blendFrames(benchmark::State& state, int32_t depth, SpriteKind kind, int32_t width) {
    const int32_t height = width == kFrameWidth ? kFrameHeight : width;
    std::vector<uint32_t> sprite = spriteArgb(kind, width, height);
    for (uint32_t& word : sprite)
        word = PixelFormat::argbToAlphaFormat(depth, word);  // as images of the depth hold them
    std::vector<Dest> frame(static_cast<size_t>(kFrameWidth) * kFrameHeight, static_cast<Dest>(0x4208));
    std::vector<bench::Drawing> drawings;
    for (InstructionSet set : {InstructionSet::plain, InstructionSet::sse2, InstructionSet::avx2}) {
        if (!TranslucentRows::available(set)) continue;
        const TranslucentRows::Rows rows = TranslucentRows::rowsOf(set);
        drawings.push_back(
            {nameOf(set), [&frame, &sprite, rows, width, height] {
                 coverFrame(frame, sprite, width, height, [&](Dest* out, const uint32_t* in, int32_t count) {
                     if constexpr (sizeof(Dest) == 2)
                         rows.onto565(out, in, count, 0, TranslucentRows::SourceLayout::alphaFormat);
                     else
                         rows.onto888(out, in, count, 0);
                 });
             }});
    }
    const int64_t pixels = int64_t{kFrameWidth / width} * (kFrameHeight / height) * width * height;
    bench::BesideACopy beside(frame.data(), static_cast<int64_t>(frame.size() * sizeof(Dest)));
    beside.run(state, pixels, drawings);
}

// BlendRows/<depth>/<kind>/<width>px.
[[maybe_unused]] const bool registered = [] {
    for (int32_t depth : {16, 24}) {
        for (SpriteKind kind : {SpriteKind::sprite, SpriteKind::everyAlpha}) {
            for (int32_t width : {5, 9, 16, 22, 80, kFrameWidth}) {
                const std::string name = "BlendRows/depth" + std::to_string(depth) + "/" +
                                         (kind == SpriteKind::sprite ? "sprite" : "every_alpha") + "/" +
                                         std::to_string(width) + "px";
                auto* benchmark = depth == 16 ? benchmark::RegisterBenchmark(
                                                    name.c_str(), blendFrames<uint16_t>, depth, kind, width)
                                              : benchmark::RegisterBenchmark(
                                                    name.c_str(), blendFrames<uint32_t>, depth, kind, width);
                benchmark->UseManualTime()->Unit(benchmark::kMicrosecond);
            }
        }
    }
    return true;
}();

}  // namespace
