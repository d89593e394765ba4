/*
 * Sets a level's time limit, runs the time left down with the play clock and ends the level when
 * it is used up. Each frame tickFrameClock notes the old clock reading and updates the clock, and
 * countDown takes the difference from the time left. One tick allows one countDown, since a second
 * would take the same span again; a frame without a countDown costs no time. The shown time is
 * separate state that follows in steps.
 */
#include "cpp/defaultpkg/AppNorvikVesk/play/LevelTimer.h"

#include <algorithm>

#include "cpp/defaultpkg/AppNorvikVesk/core/GameStatics.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/StoredLimits.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/LevelEnd.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/LevelGoals.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/PlayRuleHooks.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/PuzzleState.h"

namespace {

constexpr int32_t kLongestTimeBase = 99;
constexpr int32_t kLeastTimeFactor = 50;
constexpr int32_t kShortTimeEvent = 6;
// The shown time is refreshed at least every this many frames.
constexpr int32_t kShownTimeRefreshFrames = 16;

}  // namespace

LevelTimerState& levelTimer() {
    static LevelTimerState state;
    return state;
}

void computeTimeLimit() {
    // In 64 bits: the level lowers the factor only down to its least, however high it is.
    const int64_t level = playRuleHooks().modeLevel(currentGameMode());
    // A percentage of the time base: 4 colours at level 10 give 40 + 220 - 70 = 190, so a base of
    // 60 becomes 114,000 ms. With 4 colours the factor stays at 50 from level 30 on.
    const auto factor =
        static_cast<int32_t>(std::max<int64_t>(goals().colourCount * 10 + 220 - 7 * level, kLeastTimeFactor));
    const int32_t limit = adventureTimeFactor(levelTimeBase() * factor * 1000 / 100);
    playTiming().timeLimit = limit;
    playTiming().timeLeft = limit;
    easeDisplayedTime();
}

int32_t levelTimeBase() {
    const GoalBlock& goal = goals();
    if (currentGameMode() == GameModes::CLASSIC || goal.goalType == GoalType::PLAIN)
        return std::min(goal.colourCount * goal.piecesPerColour, kLongestTimeBase);
    const int32_t type = goal.goalType;
    // A type outside the table gets factor 0 instead of reading past the array. Type 7 with a
    // target of 7 gives 105, held at 99.
    const int32_t factor = type >= 0 && type < static_cast<int32_t>(GOAL_TIME_FACTORS.size())
                               ? GOAL_TIME_FACTORS[static_cast<size_t>(type)]
                               : 0;
    return std::min(goal.goalTarget * factor, kLongestTimeBase);
}

int32_t adventureTimeFactor(int32_t ms) {
    const bool shortened =
        currentGameMode() == GameModes::ADVENTURE && playRuleHooks().pendingEventKind() == kShortTimeEvent;
    return shortened ? ms * 80 / 100 : ms;
}

void addTime(int32_t ms) {
    PlayTimingBlock& timing = playTiming();
    // The time left stays within what the timer shows and the records keep (99:59).
    const int64_t sum = int64_t{timing.timeLeft} + ms;
    // The lower bound is -1 rather than 0 so that the test below still sees an overdrawn time.
    timing.timeLeft = static_cast<int32_t>(std::clamp<int64_t>(sum, -1, StoredLimits::MAX_LEVEL_TIME_MS));
    if (timing.timeLeft < 0) {
        timing.timeLeft = 0;
        endLevelFailed();
    }
    if (timing.timeLeft > timing.timeLimit) timing.timeLimit = timing.timeLeft;
    easeDisplayedTime();
}

void tickFrameClock() {
    PlayTimingBlock& timing = playTiming();
    // Must be read before the update; read after it, the span countDown takes would be 0.
    timing.lastClockTime = playClockTime();
    if (GameClockRef& clock = mainStatics().playClock) clock->update();
    timing.playFrame += 1;
}

void countDown() {
    PlayTimingBlock& timing = playTiming();
    LevelTimerState& timer = levelTimer();
    if (timing.timeLeft < 1 || boardState().levelOver) {
        // Nothing is subtracted any more, but the shown time still catches up.
        if (timing.timeLeft != timer.shownTime) easeDisplayedTime();
        return;
    }
    timing.timeLeft -= playClockTime() - timing.lastClockTime;
    if (timing.playFrame % kShownTimeRefreshFrames == 0 || timing.timeLeft != timer.shownTime)
        easeDisplayedTime();
    if (timing.timeLeft <= 0) {
        timing.timeLeft = 0;
        // In the tutorial the time rests at 0 and the level goes on.
        if (!inTutorial()) endLevel(isFillGoalReached());
    }
}

void easeDisplayedTime() {
    LevelTimerState& timer = levelTimer();
    const int32_t timeLeft = playTiming().timeLeft;
    PlayRuleHooks& hooks = playRuleHooks();
    if (timer.shownTime != timeLeft) {
        hooks.requestRepaint(true);
        const int32_t d = timeLeft - timer.shownTime;
        int32_t step;
        // The step is a quarter of the gap but at least 1 ms, so it closes small gaps without
        // overshooting: 100 gives 25, 7 gives 1, -5 gives -2.
        if (d < -4) {
            step = d >> 2;
        } else if (d < 0) {
            step = -1;
        } else if (d < 8) {
            step = 1;
        } else {
            step = d >> 2;
        }
        timer.shownTime += step;
    }
    hooks.refreshTimerText();
}
