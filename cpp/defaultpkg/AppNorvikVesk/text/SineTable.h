// The game's trigonometry: a quarter sine of 129 entries in 16.16 fixed point for angles of 512
// steps per turn. Only the low 9 bits of an angle count, so negative angles wrap.
#pragma once

#include <cstdint>

#include "runtime/lang/Array.h"

namespace SineTable {

inline constexpr int32_t ENTRY_COUNT = 129;
inline constexpr int32_t STEPS_PER_TURN = 512;
inline constexpr int32_t QUARTER_TURN = 128;
inline constexpr int32_t ONE = 65536;

// The table, or null before initStatics.
CountedRef<IntArray> table();

// Creates and fills the table (first null, then the filled array).
void initStatics();
// Releases the table.
void releaseStatics();

// Fills the 129 entries by the fixed-point recurrence (not rounded sines).
void fillQuarterSine(IntArray& entries);

}  // namespace SineTable

// sin(angle x 2 pi / 512) in 16.16 fixed point.
int32_t fixedSin(int32_t angle);

// value x sin(angle) >> 16, the product taken in 64 bits; a cosine is mulSin(angle + 128, value).
int32_t mulSin(int32_t angle, int32_t value);
