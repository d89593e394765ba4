#include "cpp/defaultpkg/AppNorvikVesk/flow/PaintTiming.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

#include "cpp/defaultpkg/AppNorvikVesk/text/ClipStack.h"
#include "host/graphics/Graphics.h"
#include "host/graphics/PixelFormat.h"

namespace PaintTiming {

namespace {

using Clock = std::chrono::steady_clock;

// The file named by the environment, opened once; null when timing is off.
std::FILE* timesFile() {
    static std::FILE* const file = [] {
        const char* path = std::getenv(ENVIRONMENT_VARIABLE);
        return path != nullptr && *path != 0 ? std::fopen(path, "a") : nullptr;
    }();
    return file;
}

double microsecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

// The processor time this thread has used, in microseconds: unlike the wall time it leaves out the
// time the process waited for a processor on a busy machine.
double threadMicroseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e6 + static_cast<double>(now.tv_nsec) / 1e3;
}

// Copies the frame buffer of `graphics` into a spare buffer of its size; answers the microseconds
// it took and the bytes copied.
double copyFrame(Graphics& graphics, size_t& bytes) {
    static std::vector<uint8_t> spare;
    bytes = static_cast<size_t>(graphics.getSurfaceWidth()) *
            static_cast<size_t>(graphics.getSurfaceHeight()) *
            static_cast<size_t>(PixelFormat::bytesPerPixel(graphics.depth(), graphics.nativeFormat()));
    if (graphics.pixels() == nullptr) bytes = 0;
    spare.resize(bytes);
    const Clock::time_point start = Clock::now();
    if (bytes > 0) std::memcpy(spare.data(), graphics.pixels(), bytes);
    return microsecondsSince(start);
}

}  // namespace

void paintLivePlayScreen(void (*paint)(bool decorations, bool live)) {
    std::FILE* file = timesFile();
    Ref<Graphics> graphics = frameGraphics();
    if (file == nullptr || !graphics) {
        paint(false, true);
        return;
    }
    const double startCpu = threadMicroseconds();
    const Clock::time_point start = Clock::now();
    paint(false, true);
    const double paintMicroseconds = microsecondsSince(start);
    const double paintCpuMicroseconds = threadMicroseconds() - startCpu;
    size_t bytes = 0;
    const double copyMicroseconds = copyFrame(*graphics, bytes);
    std::fprintf(file, "playPaint us=%.1f copyUs=%.1f copyBytes=%zu cpuUs=%.1f\n", paintMicroseconds,
                 copyMicroseconds, bytes, paintCpuMicroseconds);
    std::fflush(file);
}

}  // namespace PaintTiming
