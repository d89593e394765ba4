// The rows of translucent drawing at the widths the game draws them, each instruction set side by
// side: pixel by pixel, SSE2 and AVX2, at depths 16 (RGB565) and 24 (RGB888 in 32-bit words).
// Sprites are 16, 22 and 80 pixels wide; full rows (480) are the whole-screen images. Each drawing
// covers a 480 x 800 frame with one sprite repeated (as many whole sprites as fit on a row), row by
// row as drawImage does, and is timed beside a copy of that frame (bench/BesideACopy.h).
//
// Two kinds of sprite: "sprite" is an ellipse filling its box, transparent outside, opaque inside
// and blended over a soft edge of a few pixels (most vector groups are skipped or stored whole, as
// in the game's pieces and figures); "every_alpha" gives each pixel its own alpha, so every group
// blends (the glows and flashes, and the worst case).
//
// A faster set should never be slower than a simpler one at any width: the names end in the set,
// so the three stand one under the other.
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

// One frame covered with the sprite by the rows of one instruction set.
void blendFrame(benchmark::State& state, int32_t depth, SpriteKind kind, int32_t width, InstructionSet set) {
    if (!TranslucentRows::available(set)) {
        state.SkipWithError("the instruction set is not available on this processor");
        return;
    }
    const int32_t height = width == kFrameWidth ? kFrameHeight : width;
    std::vector<uint32_t> sprite = spriteArgb(kind, width, height);
    for (uint32_t& word : sprite)
        word = PixelFormat::argbToAlphaFormat(depth, word);  // as images of the depth hold them
    const int32_t across = kFrameWidth / width;
    const int64_t pixels = int64_t{kFrameHeight} * across * width;
    const TranslucentRows::Rows rows = TranslucentRows::rowsOf(set);

    if (depth == 16) {
        std::vector<uint16_t> frame(static_cast<size_t>(kFrameWidth) * kFrameHeight, 0x4208);
        bench::BesideACopy beside(frame.data(), static_cast<int64_t>(frame.size() * sizeof(uint16_t)));
        beside.run(state, pixels, [&] {
            for (int32_t y = 0; y < kFrameHeight; ++y) {
                const uint32_t* in = sprite.data() + static_cast<size_t>(y % height) * width;
                uint16_t* out = frame.data() + static_cast<size_t>(y) * kFrameWidth;
                for (int32_t i = 0; i < across; ++i)
                    rows.onto565(out + i * width, in, width, 0, TranslucentRows::SourceLayout::alphaFormat);
            }
        });
    } else {
        std::vector<uint32_t> frame(static_cast<size_t>(kFrameWidth) * kFrameHeight, 0x404040);
        bench::BesideACopy beside(frame.data(), static_cast<int64_t>(frame.size() * sizeof(uint32_t)));
        beside.run(state, pixels, [&] {
            for (int32_t y = 0; y < kFrameHeight; ++y) {
                const uint32_t* in = sprite.data() + static_cast<size_t>(y % height) * width;
                uint32_t* out = frame.data() + static_cast<size_t>(y) * kFrameWidth;
                for (int32_t i = 0; i < across; ++i)
                    rows.onto888(out + i * width, in, width, 0);
            }
        });
    }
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

// BlendRows/<depth>/<kind>/<width>px/<set>, in that order.
[[maybe_unused]] const bool registered = [] {
    for (int32_t depth : {16, 24}) {
        for (SpriteKind kind : {SpriteKind::sprite, SpriteKind::everyAlpha}) {
            for (int32_t width : {16, 22, 80, kFrameWidth}) {
                for (InstructionSet set :
                     {InstructionSet::plain, InstructionSet::sse2, InstructionSet::avx2}) {
                    const std::string name = "BlendRows/depth" + std::to_string(depth) + "/" +
                                             (kind == SpriteKind::sprite ? "sprite" : "every_alpha") + "/" +
                                             std::to_string(width) + "px/" + nameOf(set);
                    benchmark::RegisterBenchmark(name.c_str(), blendFrame, depth, kind, width, set)
                        ->UseManualTime()
                        ->Unit(benchmark::kMicrosecond);
                }
            }
        }
    }
    return true;
}();

}  // namespace
