/*
 * Funnels the won, failed and no-moves ends through endLevel, which sets the over and won flags,
 * adds the time bonus to the score and records the experience events.
 */
#include "cpp/defaultpkg/AppNorvikVesk/play/LevelEnd.h"

#include "cpp/defaultpkg/AppNorvikVesk/play/BoardSubStates.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/LevelGoals.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/LevelScore.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/PlayRuleHooks.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/PuzzleState.h"

namespace {

// Experience events of a level end.
constexpr int32_t kLevelFailedEvent = 5;
constexpr int32_t kLevelEndedEvent = 8;

}  // namespace

void endLevelWon() {
    endLevel(true);
}

void endLevelFailed() {
    endLevel(false);
}

void endLevel(bool won) {
    BoardStateBlock& s = boardState();
    // The first caller wins: a failure arriving after a win leaves the result, the score and the
    // events as they are.
    if (s.levelOver) return;
    removalState().figureCellCleared = testCellBit(s.removalMask, s.cursorCell);
    s.levelOver = true;
    s.levelWon = won;
    addScore(timeBonusPoints(), false, 0, false);
    PlayRuleHooks& hooks = playRuleHooks();
    // The ended event is recorded for wins and failures alike; a failure adds a second event.
    hooks.recordExperienceEvent(kLevelEndedEvent, playTiming().timeLeft);
    if (!won) hooks.recordExperienceEvent(kLevelFailedEvent, 0);
}

void endLevelNoMoves() {
    endLevel(isFillGoalReached());
}
