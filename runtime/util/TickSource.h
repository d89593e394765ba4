// The millisecond tick count that timers and the default random seed read. It is the platform's
// GetTickCount (milliseconds since boot); tests put a clock of their own in its place.
#pragma once

#include <cstdint>

uint32_t currentTickCount();

// Replaces the tick source; null restores the platform's clock. For tests and tools only.
using TickSourceFunction = uint32_t (*)();
void setTickSource(TickSourceFunction source);
