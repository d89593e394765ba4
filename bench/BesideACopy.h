// Times drawing beside a plain copy of the frame buffer it draws on, in turns, so that both meet the
// same load of a shared machine and the same caches: every benchmark iteration runs the drawing once
// and then copies the frame buffer into a spare one of the same size (as presenting a frame would).
// The benchmark's time is the drawing's (manual time); its counters give, from the medians of the
// iterations:
//   pixels_per_s   the pixels drawn per second of drawing
//   copies         the drawing's time as a multiple of the copy's
//   copy_KiB       the size of the copy, to be set beside the processor's caches
//   copy_B_per_s   the copy's speed, bytes per second
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <vector>

namespace bench {

class BesideACopy {
public:
    // frame: the frame buffer the drawing writes to, `bytes` long; it is copied as it stands.
    BesideACopy(const void* frame, int64_t bytes)
        : frame_(frame), bytes_(bytes), spare_(static_cast<size_t>(bytes)) {}

    // Runs the benchmark's iterations: `draw()` and a copy of the frame in each. `pixels`: the
    // pixels one drawing draws.
    template <class Draw>
    void run(benchmark::State& state, int64_t pixels, Draw draw) {
        std::vector<double> drawing, copying;
        for (auto _ : state) {
            const auto start = Clock::now();
            draw();
            benchmark::ClobberMemory();
            const auto drawn = Clock::now();
            std::memcpy(spare_.data(), frame_, spare_.size());
            benchmark::DoNotOptimize(spare_.data());
            benchmark::ClobberMemory();
            const auto copied = Clock::now();
            const double drawSeconds = std::chrono::duration<double>(drawn - start).count();
            state.SetIterationTime(drawSeconds);
            drawing.push_back(drawSeconds);
            copying.push_back(std::chrono::duration<double>(copied - drawn).count());
        }
        const double drawSeconds = median(drawing), copySeconds = median(copying);
        state.counters["pixels_per_s"] = static_cast<double>(pixels) / drawSeconds;
        state.counters["copies"] = drawSeconds / copySeconds;
        state.counters["copy_KiB"] = benchmark::Counter(static_cast<double>(bytes_) / 1024.0);
        state.counters["copy_B_per_s"] =
            benchmark::Counter(static_cast<double>(bytes_) / copySeconds, benchmark::Counter::kDefaults,
                               benchmark::Counter::kIs1024);
    }

private:
    using Clock = std::chrono::steady_clock;

    static double median(std::vector<double>& values) {
        if (values.empty()) return 0.0;
        const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
        std::nth_element(values.begin(), middle, values.end());
        return *middle;
    }

    const void* frame_;
    int64_t bytes_;
    std::vector<uint8_t> spare_;
};

}  // namespace bench
