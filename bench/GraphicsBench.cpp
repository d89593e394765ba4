// Throughput of the rasteriser's full-screen operations at depths 16 and 24, in pixels per second,
// each timed beside a plain copy of the frame buffer it draws on (bench/BesideACopy.h; 750 KiB at
// depth 16, 1500 KiB at depth 24, whose pixels are 32-bit words): an untransformed opaque image
// copy should run at memory-copy speed ("copies" about 1). The rows of translucent drawing at the
// widths the game draws are in TranslucentRowsBench.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/BesideACopy.h"
#include "host/graphics/Graphics.h"
#include "host/graphics/Image.h"
#include "host/graphics/PixelFormat.h"
#include "runtime/lang/Array.h"

namespace {

constexpr int32_t kWidth = 480;
constexpr int32_t kHeight = 800;
constexpr int64_t kPixels = int64_t{kWidth} * kHeight;

struct Screen {
    explicit Screen(int32_t depth)
        : pixels(static_cast<size_t>(kPixels)),
          graphics(makeRef<Graphics>(pixels.data(), kWidth, kHeight, depth, true)) {}
    std::vector<uint32_t> pixels;  // room for 32-bit pixels; 16-bit surfaces use the first half
    Ref<Graphics> graphics;
};

// A full-screen image with a gradient; translucent images get every alpha from 0 to 255.
Ref<Image> screenImage(int32_t depth, bool opaque) {
    std::vector<uint32_t> argb(static_cast<size_t>(kPixels));
    for (int64_t i = 0; i < kPixels; ++i) {
        uint32_t alpha = opaque ? 0xFF : static_cast<uint32_t>(i % 256);
        argb[static_cast<size_t>(i)] = alpha << 24 | static_cast<uint32_t>(i * 2654435761u) >> 8;
    }
    return Image::createFromArgb(argb.data(), kWidth, kHeight, depth, opaque);
}

// Times `draw` on the screen beside a copy of its frame buffer.
template <class Draw>
void besideACopy(benchmark::State& state, const Screen& screen, int32_t depth, Draw draw) {
    bench::BesideACopy beside(screen.pixels.data(), kPixels * PixelFormat::bytesPerPixel(depth, true));
    beside.run(state, kPixels, draw);
}

void BM_FillRect(benchmark::State& state) {
    const int32_t depth = static_cast<int32_t>(state.range(0));
    Screen screen(depth);
    screen.graphics->setColor(0x336699);
    besideACopy(state, screen, depth, [&] { screen.graphics->fillRect(0, 0, kWidth, kHeight); });
}

void drawImageBenchmark(benchmark::State& state, bool opaque) {
    const int32_t depth = static_cast<int32_t>(state.range(0));
    Screen screen(depth);
    Ref<Image> image = screenImage(depth, opaque);
    besideACopy(state, screen, depth, [&] { screen.graphics->drawImage(image, 0, 0, 0); });
}

void BM_DrawImageOpaque(benchmark::State& state) {
    drawImageBenchmark(state, true);
}

void BM_DrawImageTranslucent(benchmark::State& state) {
    drawImageBenchmark(state, false);
}

void BM_DrawRgbWithAlpha(benchmark::State& state) {
    const int32_t depth = static_cast<int32_t>(state.range(0));
    Screen screen(depth);
    auto data = makeRef<IntArray>(static_cast<int32_t>(kPixels));
    for (int32_t i = 0; i < kPixels; ++i)
        (*data)[i] = static_cast<int32_t>((static_cast<uint32_t>(i) % 256) << 24 | 0x808080);
    besideACopy(state, screen, depth,
                [&] { screen.graphics->drawRGB(data, 0, kWidth, 0, 0, kWidth, kHeight, true); });
}

}  // namespace

BENCHMARK(BM_FillRect)->Arg(16)->Arg(24)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawImageOpaque)->Arg(16)->Arg(24)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawImageTranslucent)->Arg(16)->Arg(24)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawRgbWithAlpha)->Arg(16)->Arg(24)->UseManualTime()->Unit(benchmark::kMicrosecond);
