// Times drawing beside a plain copy of the frame buffer it draws on, in turns, so that both meet the
// same load of a shared machine and the same caches: every benchmark iteration copies the frame
// buffer into a spare one of the same size (as presenting a frame would) and runs each drawing once,
// starting with a different one each time. From the medians of the iterations the counters give,
// for each drawing (named by its prefix when there are several):
//   pixels_per_s   the pixels drawn per second of drawing
//   copies         the drawing's time as a multiple of the copy's
// and for the copy:
//   copy_KiB       its size, to be set beside the processor's caches
//   copy_B_per_s   its speed, bytes per second
// The benchmark's own time (manual time) is that of the first drawing.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace bench {

// A drawing to time: its name (empty for a benchmark of one drawing) and what it does.
struct Drawing {
    std::string name;
    std::function<void()> draw;
};

class BesideACopy {
public:
    // frame: the frame buffer the drawings write to, `bytes` long; it is copied as it stands.
    BesideACopy(const void* frame, int64_t bytes)
        : frame_(frame), bytes_(bytes), spare_(static_cast<size_t>(bytes)) {}

    // Runs the benchmark's iterations; `pixels`: the pixels one drawing draws.
    void run(benchmark::State& state, int64_t pixels, const std::vector<Drawing>& drawings) {
        std::vector<std::vector<double>> drawingSeconds(drawings.size());
        std::vector<double> copySeconds;
        size_t first = 0;
        for (auto _ : state) {
            copySeconds.push_back(timed([&] {
                std::memcpy(spare_.data(), frame_, spare_.size());
                benchmark::DoNotOptimize(spare_.data());
            }));
            for (size_t k = 0; k < drawings.size(); ++k) {
                const size_t which = (first + k) % drawings.size();
                drawingSeconds[which].push_back(timed(drawings[which].draw));
            }
            state.SetIterationTime(drawingSeconds[0].back());
            first = (first + 1) % drawings.size();
        }
        const double copy = median(copySeconds);
        for (size_t k = 0; k < drawings.size(); ++k) {
            const std::string prefix = drawings[k].name.empty() ? "" : drawings[k].name + "_";
            const double seconds = median(drawingSeconds[k]);
            state.counters[prefix + "pixels_per_s"] = static_cast<double>(pixels) / seconds;
            state.counters[prefix + "copies"] = seconds / copy;
        }
        state.counters["copy_KiB"] = static_cast<double>(bytes_) / 1024.0;
        state.counters["copy_B_per_s"] = benchmark::Counter(
            static_cast<double>(bytes_) / copy, benchmark::Counter::kDefaults, benchmark::Counter::kIs1024);
    }

    // One drawing alone.
    template <class Draw>
    void run(benchmark::State& state, int64_t pixels, Draw draw) {
        run(state, pixels, {{"", std::function<void()>(draw)}});
    }

private:
    using Clock = std::chrono::steady_clock;

    template <class Work>
    static double timed(const Work& work) {
        const auto start = Clock::now();
        work();
        benchmark::ClobberMemory();
        return std::chrono::duration<double>(Clock::now() - start).count();
    }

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
