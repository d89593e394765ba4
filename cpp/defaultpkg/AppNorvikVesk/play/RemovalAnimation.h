// The removal animation of board sub-state 3, timed on the play clock from the sub-state's entry:
// first the cells of a bonus clear flash for 700 ms, then the removed chain's pieces pop one after
// another in chain order, the gap between them shrinking from 400 ms towards 90 ms as the
// animation runs; the chain's points rise over its last cell once the last piece has popped, and
// when every piece has had its 100 ms more the board waits for input again.
#pragma once

#include <cstdint>

namespace RemovalTiming {
inline constexpr int32_t BONUS_CLEAR_MS = 700;
inline constexpr int32_t POP_SPAN_MS = 700;       // a pop step counts down from this
inline constexpr int32_t POP_STEP_GROWTH = 15;    // per frame
inline constexpr int32_t LONGEST_POP_STEP = 610;  // the gap is never below 90 ms
inline constexpr int32_t SCORE_BEFORE_END_MS = 400;
inline constexpr int32_t TAIL_PER_PIECE_MS = 100;
inline constexpr int32_t FLASH_MS = 700;  // a piece's flash rises over this long
inline constexpr int32_t FLASH_SCALE = 128;
inline constexpr int32_t FULL_FLASH = 127;
inline constexpr int32_t EFFECT_RISE = 24;
inline constexpr int32_t CHAIN_EFFECT_DELAY_FRAMES = 8;
}  // namespace RemovalTiming

// One frame of the removal: the bonus-clear phase, then the chain phase; at the end the removal
// is finished.
void updateRemoval();
// The chain phase at t ms: the pop step grows, the pieces popped by now are marked, and once all
// have popped the points are shown (once) and the time since then kept.
void animateChain(int32_t t);
// How long the chain's pops last with the present pop step (0 without a chain).
int32_t popDuration();
// The flash of the chain's piece i at t ms: 0 before it pops, then up to 127 over 700 ms.
int32_t flashValue(int32_t position, int32_t t);
// The flash of every cell: phase 0 the bonus clear's cells, phase 1 the chain's; 255 elsewhere.
// The item made from the chain's jokers appears with its effect when its cell is fully lit.
void setFlashes(int32_t phase, int32_t t);
