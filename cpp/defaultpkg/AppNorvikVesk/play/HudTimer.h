// The level timer of the head-up display: the shown time as minutes and seconds in the timer box.
#pragma once

#include <cstdint>

#include "runtime/lang/String.h"

// The timer text in its box; nothing in the tutorial.
void paintTimer();
// A time text in the timer box moved right by dx (the tally slides it).
void paintTimerText(const StringRef& text, int32_t dx);
