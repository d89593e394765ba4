// The fonts of the head-up display and the tally (FontId).
#pragma once

#include <cstdint>

namespace HudFont {
inline constexpr int32_t PLAIN = 0;    // the tally's rows after a failed game
inline constexpr int32_t TEXT = 4;     // texts, counters and labels
inline constexpr int32_t NUMBER = 10;  // the timer's face, whose spacing places the timer text
inline constexpr int32_t TIMER = 11;   // the timer, the chain count and the tally's numbers
}  // namespace HudFont
