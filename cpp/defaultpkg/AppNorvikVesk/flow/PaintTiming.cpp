#include "cpp/defaultpkg/AppNorvikVesk/flow/PaintTiming.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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
    const Clock::time_point start = Clock::now();
    paint(false, true);
    const double paintMicroseconds = microsecondsSince(start);
    size_t bytes = 0;
    const double copyMicroseconds = copyFrame(*graphics, bytes);
    std::fprintf(file, "playPaint us=%.1f copyUs=%.1f copyBytes=%zu\n", paintMicroseconds, copyMicroseconds,
                 bytes);
    std::fflush(file);
}

}  // namespace PaintTiming
