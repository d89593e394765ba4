// The level timer: the limit set when a board starts, the countdown on the play clock, the time
// bonuses and penalties, and the time the HUD shows, eased toward the time left. The time left,
// the limit, the play frame and the clock reading of the previous frame are the play timing block
// of the puzzle record; the level ends (failed, unless a fill goal was met) when the time runs out.
#pragma once

#include <array>
#include <cstdint>

// Time-base factor per goal type 0..7.
inline constexpr std::array<int32_t, 8> GOAL_TIME_FACTORS = {0, 3, 2, 2, 2, 2, 2, 15};

struct LevelTimerState {
    int32_t shownTime = 0;  // the time the HUD shows, eased toward the time left
};

LevelTimerState& levelTimer();

// The limit at level start: the time base, lowered with the mode level, through the adventure's
// time factor; the time left starts full.
void computeTimeLimit();
// Seconds of the time base (at most 99).
int32_t levelTimeBase();
// 80 % under the adventure event that shortens the time; else unchanged.
int32_t adventureTimeFactor(int32_t ms);
// Adds (or takes) level time; running out ends the level failed; time beyond the limit raises it,
// up to 99:59.
void addTime(int32_t ms);
// Per frame: notes the clock's reading, brings the play clock up to date, counts the frame.
void tickFrameClock();
// Per frame in play: the time left runs down with the play clock.
void countDown();
// Moves the shown time one step toward the time left.
void easeDisplayedTime();
