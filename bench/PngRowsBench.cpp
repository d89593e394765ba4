// The stages of PNG decoding one at a time, with the routines of every instruction set side by side:
// each row filter at 1, 3 and 4 bytes per pixel (palette and grey, truecolour, truecolour with
// alpha), and the expansion of truecolour rows into 0xAARRGGBB words. 64 rows of 1024 pixels, so
// the data stays in the L2 cache and the figures show the routines rather than the memory.
//
// The filters run in place over the same rows again and again: the routines take the same time
// whatever the bytes are. "PaethImage" reconstructs rows that are all filtered with Paeth the way
// the decoder does, which makes two such rows together. Items per second are pixels per second.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "host/graphics/PngFilters.h"
#include "host/graphics/PngPixelRows.h"

namespace {

constexpr int32_t kWidth = 1024;
constexpr int32_t kRows = 64;

const char* setName(PngInstructionSet set) {
    switch (set) {
        case PngInstructionSet::plain:
            return "Plain";
        case PngInstructionSet::sse2:
            return "SSE2";
        default:
            return "SSSE3";
    }
}

std::vector<uint8_t> noise(size_t size) {
    std::vector<uint8_t> bytes(size);
    uint32_t state = 99;
    for (uint8_t& byte : bytes) {
        state = state * 1103515245u + 12345u;
        byte = static_cast<uint8_t>(state >> 23);
    }
    return bytes;
}

void unfilterRows(benchmark::State& state, PngInstructionSet set, int32_t filter, int32_t bpp) {
    const int32_t rowBytes = kWidth * bpp;
    std::vector<uint8_t> rows = noise(static_cast<size_t>(rowBytes) * kRows);
    for (auto _ : state) {
        for (int32_t y = 1; y < kRows; ++y) {
            uint8_t* row = rows.data() + static_cast<size_t>(y) * rowBytes;
            unfilterPngRowWith(set, filter, row, row - rowBytes, rowBytes, bpp);
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kWidth * (kRows - 1));
    state.SetBytesProcessed(state.iterations() * int64_t{rowBytes} * (kRows - 1));
}

// Every row filtered with Paeth, reconstructed as the decoder does: two rows at a time where it can.
void unfilterPaethImage(benchmark::State& state, PngInstructionSet set, int32_t bpp) {
    const int32_t rowBytes = kWidth * bpp, stride = rowBytes + 1;
    std::vector<uint8_t> lines = noise(static_cast<size_t>(stride) * kRows);
    for (int32_t y = 0; y < kRows; ++y)
        lines[static_cast<size_t>(y) * stride] = static_cast<uint8_t>(PngFilterType::Paeth);
    for (auto _ : state) {
        for (int32_t y = 1; y < kRows;) {
            uint8_t* line = lines.data() + static_cast<size_t>(y) * stride;
            y += unfilterPngRowsWith(set, line, line - rowBytes, kRows - y, rowBytes, bpp);
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kWidth * (kRows - 1));
    state.SetBytesProcessed(state.iterations() * int64_t{rowBytes} * (kRows - 1));
}

void expandRows(benchmark::State& state, PngInstructionSet set, int32_t bpp) {
    const int32_t rowBytes = kWidth * bpp;
    std::vector<uint8_t> rows = noise(static_cast<size_t>(rowBytes) * kRows);
    std::vector<uint32_t> words(static_cast<size_t>(kWidth) * kRows);
    for (auto _ : state) {
        for (int32_t y = 0; y < kRows; ++y) {
            const uint8_t* row = rows.data() + static_cast<size_t>(y) * rowBytes;
            uint32_t* out = words.data() + static_cast<size_t>(y) * kWidth;
            if (bpp == 3)
                PngPixelRows::truecolour(set, row, out, kWidth);
            else
                PngPixelRows::truecolourAlpha(set, row, out, kWidth);
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kWidth * kRows);
    state.SetBytesProcessed(state.iterations() * int64_t{rowBytes} * kRows);
}

const bool registered = [] {
    const char* filterNames[] = {"None", "Sub", "Up", "Average", "Paeth"};
    for (int32_t filter = 1; filter <= 4; ++filter) {
        for (int32_t bpp : {1, 3, 4}) {
            for (PngInstructionSet set : {PngInstructionSet::plain, PngInstructionSet::sse2}) {
                if (!pngInstructionSetAvailable(set)) continue;
                std::string name = std::string("Unfilter/") + filterNames[filter] + "/" +
                                   std::to_string(bpp) + "BytesPerPixel/" + setName(set);
                benchmark::RegisterBenchmark(name.c_str(), [set, filter, bpp](benchmark::State& state) {
                    unfilterRows(state, set, filter, bpp);
                });
            }
        }
    }
    for (int32_t bpp : {3, 4}) {
        for (PngInstructionSet set : {PngInstructionSet::plain, PngInstructionSet::sse2}) {
            if (!pngInstructionSetAvailable(set)) continue;
            std::string name = "Unfilter/PaethImage/" + std::to_string(bpp) + "BytesPerPixel/" + setName(set);
            benchmark::RegisterBenchmark(
                name.c_str(), [set, bpp](benchmark::State& state) { unfilterPaethImage(state, set, bpp); });
        }
    }
    for (int32_t bpp : {3, 4}) {
        for (PngInstructionSet set : {PngInstructionSet::plain, PngInstructionSet::ssse3}) {
            if (!pngInstructionSetAvailable(set)) continue;
            std::string name = std::string("Expand/") + (bpp == 3 ? "RGB/" : "RGBA/") + setName(set);
            benchmark::RegisterBenchmark(
                name.c_str(), [set, bpp](benchmark::State& state) { expandRows(state, set, bpp); });
        }
    }
    return true;
}();

}  // namespace
