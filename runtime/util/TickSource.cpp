#include "runtime/util/TickSource.h"

#if __has_include("platform/Clock.h")
#include "platform/Clock.h"
#define VESK_HAS_PLATFORM_CLOCK 1
#else
#include <chrono>
#endif

namespace {

uint32_t platformTickCount() {
#ifdef VESK_HAS_PLATFORM_CLOCK
    return static_cast<uint32_t>(GetTickCount());
#else
    auto sinceStart = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(sinceStart).count());
#endif
}

TickSourceFunction tickSource = nullptr;

}  // namespace

uint32_t currentTickCount() {
    return tickSource != nullptr ? tickSource() : platformTickCount();
}

void setTickSource(TickSourceFunction source) {
    tickSource = source;
}
