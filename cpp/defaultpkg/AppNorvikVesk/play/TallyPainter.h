// The level's tally, painted over the play screen when a level ends and on the level-result
// screen: the result title slides in and out, the board is dimmed, and the rows appear one after
// another: the level, the score counting up by the time bonus while the timer runs down, the
// game's total and, after a failed game that reached the high scores, a flashing high-score line.
// Its stages (1, 2, 3, 4, 6, 7, 8, 9, 10) run on the flow clock and share the result stage.
#pragma once

#include <cstdint>

namespace TallyStage {
inline constexpr int32_t TITLE_IN = 1;
inline constexpr int32_t TITLE_OUT = 2;
inline constexpr int32_t LEVEL = 3;
inline constexpr int32_t COUNT_SCORE = 4;
inline constexpr int32_t COUNTED = 6;
inline constexpr int32_t TOTAL_HEADING = 7;
inline constexpr int32_t TOTAL = 8;
inline constexpr int32_t HIGH_SCORE = 9;
inline constexpr int32_t DONE = 10;
}  // namespace TallyStage

// How far the current tally stage is, 0..1024 and beyond once its time is over, on the flow clock
// (in 64 bits, so a long stay never turns it negative).
int32_t tallyStageProgress();

// The duration of a tally stage in ms (1 for a stage without one).
int32_t tallyStageDuration(int32_t stage);

// Paints the tally in the current clip box and moves it on by at most one stage.
void paintTally();
