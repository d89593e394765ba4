/*
 * Turns a removal into points and books them in the level score. The base from the points table
 * passes through the goal's rule, which reads the shared goal block and the game mode, and the
 * result reaches the score and its popups through a separate call. The time bonus is only computed
 * and returned here, not added.
 */
#include "cpp/defaultpkg/AppNorvikVesk/play/LevelScore.h"

#include "cpp/defaultpkg/AppNorvikVesk/core/StoredLimits.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/LevelGoals.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/PuzzleState.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/RuleSounds.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/RuleTables.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/RuleTexts.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/ScorePopups.h"

namespace {

constexpr int32_t kPointsPerSecondLeft = 25;

}  // namespace

int32_t pointsForRemoval(int32_t count, int32_t colour, int32_t relicsInMove, bool allOfColour) {
    int32_t base = count * pointsPerPiece(count);
    if (allOfColour) base *= 2;
    return goalPointsFactor(base, relicsInMove, count, colour);
}

int32_t goalPointsFactor(int32_t points, int32_t relicsInMove, int32_t count, int32_t colour) {
    const GoalBlock& goal = goals();
    switch (goal.goalType) {
        case GoalType::AVOID_COLOUR:
            // The division comes before the last factor and drops the fraction: 25 points give
            // 3750 / 100 = 37, then 185, while the punished colour gives -125.
            return colour == goal.targetColour ? points * -5 : points * 150 / 100 * 5;
        case GoalType::ONLY_COLOUR:
            return colour == goal.targetColour ? points * 5 : 0;
        case GoalType::LONG_CHAIN:
            return count < goal.goalTarget ? 0 : points * 20;
        case GoalType::RELICS:
            // A move without a relic scores nothing; with one, it goes on to the tenfold rule
            // below.
            if (relicsInMove <= 0) return 0;
            break;
        default:
            break;
    }
    // The goal modes score the goal types tenfold; the plain goal and game mode 0 score the base.
    const bool tenfold = currentGameMode() != GameModes::CLASSIC && goal.goalType != GoalType::PLAIN;
    return tenfold ? points * 10 : points;
}

void addScore(int32_t points, bool showPopup, int32_t cell, bool allOfColour) {
    LevelScoreBlock& score = levelScores();
    score.levelScore = StoredLimits::heldSum(score.levelScore, points, StoredLimits::MAX_SCORE);
    if (points == 0 || !showPopup) return;
    if (allOfColour) {
        // Halving affects only the popups: 75 points show as 37 twice, while the score has already
        // taken the full 75.
        const int32_t half = points / 2;
        addPopup(PopupKind::LABEL, RuleText::WHOLE_COLOUR, cell);
        addPopup(PopupKind::POINTS, half, cell);
        requestEffect(RuleSound::WHOLE_COLOUR);
        addPopup(PopupKind::POINTS, half, cell);
    } else {
        addPopup(PopupKind::POINTS, points, cell);
    }
}

int32_t timeBonusPoints() {
    if (!boardState().levelWon) return 0;
    // Whole seconds count, so 12,999 ms give 12 * 25 = 300 points.
    return playTiming().timeLeft / 1000 * kPointsPerSecondLeft;
}
