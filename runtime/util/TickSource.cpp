/*
 * Each tick read goes through one swappable function pointer, checked anew on every call.
 */
#include "runtime/util/TickSource.h"

#include "platform/Clock.h"

namespace {
TickSourceFunction tickSource = nullptr;
}  // namespace

uint32_t currentTickCount() {
    // The cast keeps the low 32 bits, so the count wraps to 0 after 4294967295.
    return tickSource != nullptr ? tickSource() : static_cast<uint32_t>(GetTickCount());
}

void setTickSource(TickSourceFunction source) {
    tickSource = source;
}
