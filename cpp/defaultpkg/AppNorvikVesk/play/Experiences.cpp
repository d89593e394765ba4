/*
 * Turns reported game events into unlocked experiences. recordExperienceEvent picks a rule by
 * event kind; a rule raises a stored counter, tests the reported value itself or checks the
 * puzzle's state, and success ends in unlockExperience, which sets a bit in the unlocked mask and
 * one in a notice mask. The notices stay in the save record until they are acknowledged, replaced
 * or dropped by clearForNewBoard. Counters go on rising after an unlock, because a repeated unlock
 * does nothing.
 */
#include "cpp/defaultpkg/AppNorvikVesk/play/Experiences.h"

#include <bit>

#include "cpp/defaultpkg/AppNorvikVesk/core/PuzzleRecord.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/SaveRecord.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/StoredLimits.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/GameModes.h"

namespace Experiences {

namespace {

// What unlocks each experience; the locations (0..2) unlock at once.
constexpr int32_t TREASURES_NEEDED = 50;
constexpr int32_t POINTS_ITEMS_NEEDED = 100;
constexpr int32_t CLEAR_ALL_ITEMS_NEEDED = 3;
constexpr int32_t PIECES_NEEDED = 5000;
constexpr int32_t FAILURES_IN_A_ROW_NEEDED = 3;
constexpr int32_t BIG_REMOVAL_PIECES = 20;
constexpr int32_t HIGH_SCORE_NEEDED = 400000;
constexpr int32_t CLOSE_CALL_MS = 5000;
constexpr int32_t LONG_MOVE_CELLS = 5;
constexpr int32_t LONG_MOVES_NEEDED = 10;

// The goal types whose levels end by the board, not by the clock: no close call there.
constexpr int32_t HOLES_GOAL = 2;
constexpr int32_t GATES_GOAL = 3;

// Indexed by experience number, so the order must follow the Id values. The close call is stored
// in seconds for the text, 5000 / 1000 = 5, while the rule itself compares milliseconds. Entry 11
// is the length of a slide; how many slides are needed comes from secondThreshold.
constexpr int32_t THRESHOLDS[COUNT] = {0,
                                       0,
                                       0,
                                       TREASURES_NEEDED,
                                       POINTS_ITEMS_NEEDED,
                                       CLEAR_ALL_ITEMS_NEEDED,
                                       PIECES_NEEDED,
                                       FAILURES_IN_A_ROW_NEEDED,
                                       BIG_REMOVAL_PIECES,
                                       HIGH_SCORE_NEEDED,
                                       CLOSE_CALL_MS / 1000,
                                       LONG_MOVE_CELLS};

StatisticsBlock& stats() {
    return saveRecord().statistics;
}

bool isExperience(int32_t n) {
    return n >= 0 && n < COUNT;
}

int32_t lowestBit(int32_t mask) {
    const auto bits = static_cast<uint32_t>(mask & ALL_BITS);
    // An empty mask is tested first because countr_zero would answer 32 for it. A mask of 72 (bits
    // 3 and 6) gives 3.
    return bits == 0 ? -1 : std::countr_zero(bits);
}

// Adds one to a stored counter and answers the new value. The counter stops at the most the game
// record keeps: wrapped to a negative count it would make the whole record read as damaged.
int32_t countUp(int32_t& counter) {
    counter = StoredLimits::heldSum(counter, 1, StoredLimits::MAX_GAME_COUNT);
    return counter;
}

void unlockWhenReached(int32_t count, int32_t needed, int32_t experience) {
    // Reaching the number exactly is enough, and a count already past it still unlocks.
    if (count >= needed) unlockExperience(experience);
}

// Experience 7: three failed adventure levels in a row at one scenery set. A failure at another
// set than the last one restarts the streak at 0, so three more failures there make it.
void countFailure() {
    if (GameModes::gameMode() != GameModes::ADVENTURE) return;
    StatisticsBlock& s = stats();
    const int32_t scenery = puzzleRecord().goal.scenerySet;
    // A stored -1 matches whichever scenery set failed now, so that failure is counted instead of
    // restarting the streak.
    if (s.lastFailedScenery == -1 || s.lastFailedScenery == scenery)
        unlockWhenReached(countUp(s.failStreak), FAILURES_IN_A_ROW_NEEDED, Id::FAILURES_IN_A_ROW);
    else
        s.failStreak = 0;
    // Stored in both cases, so after a change of scenery the next failure at the new set finds a
    // match and counts as 1.
    s.lastFailedScenery = scenery;
}

// Experience 10: a level won with at most five seconds left, except where the goal ends the level.
void countLevelEnd(int32_t timeLeftMs) {
    const PuzzleRecord& puzzle = puzzleRecord();
    const int32_t goal = puzzle.goal.goalType;
    if (goal == HOLES_GOAL || goal == GATES_GOAL) return;
    // The limit is inclusive: exactly 5000 ms still counts. The time alone is not enough, since a
    // level lost with the clock at 0 would pass that test too.
    if (timeLeftMs <= CLOSE_CALL_MS && puzzle.boardState.levelWon) unlockExperience(Id::CLOSE_CALL);
}

}  // namespace

Statics& statics() {
    static Statics values;
    return values;
}

void resetStatics() {
    statics() = Statics{};
}

void recordExperienceEvent(int32_t kind, int32_t value) {
    if (GameModes::isTutorialMode()) return;
    StatisticsBlock& s = stats();
    switch (kind) {
        case Event::LOCATION_COMPLETED:
            if (value != -1) unlockExperience(value);
            break;
        case Event::TREASURE_COLLECTED:
            unlockWhenReached(countUp(s.treasureCount), TREASURES_NEEDED, Id::TREASURES);
            break;
        case Event::POINTS_ITEM:
            unlockWhenReached(countUp(s.bonusPointsCount), POINTS_ITEMS_NEEDED, Id::POINTS_ITEMS);
            break;
        case Event::CLEAR_ALL_ITEM:
            unlockWhenReached(countUp(s.clearAllCount), CLEAR_ALL_ITEMS_NEEDED, Id::CLEAR_ALL_ITEMS);
            break;
        case Event::PIECE_REMOVED:
            unlockWhenReached(countUp(s.piecesRemovedCount), PIECES_NEEDED, Id::STONES);
            break;
        case Event::LEVEL_FAILED:
            countFailure();
            break;
        case Event::BIG_REMOVAL:
            // The value is compared directly and nothing is stored: one removal of 20 pieces
            // unlocks, while two removals of 10 do not add up.
            unlockWhenReached(value, BIG_REMOVAL_PIECES, Id::AVALANCHE);
            break;
        case Event::HIGH_SCORE:
            unlockWhenReached(value, HIGH_SCORE_NEEDED, Id::HIGH_SCORE);
            break;
        case Event::LEVEL_ENDED:
            countLevelEnd(value);
            break;
        case Event::LONG_MOVE:
            // A slide of 4 cells is not counted. clearForNewBoard sets the counter back to 0, so
            // the ten long slides have to be made on one board.
            if (value >= LONG_MOVE_CELLS)
                unlockWhenReached(countUp(s.longMoveCount), LONG_MOVES_NEEDED, Id::LONG_SLIDES);
            break;
        default:
            break;
    }
}

void unlockExperience(int32_t n) {
    // Leaving early for an unlocked experience keeps later events from raising its notice again
    // after it was acknowledged.
    if (!isExperience(n) || isExperienceUnlocked(n)) return;
    StatisticsBlock& s = stats();
    s.experienceMask |= 1 << n;
    // Assigning keeps at most one location bit, whereas the other notices are added up: unlocking
    // 3 and then 6 leaves 8 + 64 = 72, and both are still to be shown.
    if (n < LOCATION_EXPERIENCES)
        s.firstExperienceNotice = 1 << n;
    else
        s.newExperienceNotices |= 1 << n;
}

bool isExperienceUnlocked(int32_t n) {
    return isExperience(n) && (stats().experienceMask & (1 << n)) != 0;
}

int32_t unlockedCount() {
    // Masked to the twelve known bits, so the count in the list title cannot exceed COUNT.
    return std::popcount(static_cast<uint32_t>(stats().experienceMask & ALL_BITS));
}

// The unlocked mask and the other counters are left alone; only the notices, the long-move count
// and the flag for this level belong to a single board.
void clearForNewBoard() {
    StatisticsBlock& s = stats();
    s.newExperienceNotices = 0;
    s.firstExperienceNotice = 0;
    s.longMoveCount = 0;
    statics().experienceShownThisLevel = false;
}

int32_t threshold(int32_t n) {
    return isExperience(n) ? THRESHOLDS[n] : 0;
}

int32_t secondThreshold(int32_t n) {
    return n == Id::LONG_SLIDES ? LONG_MOVES_NEEDED : 0;
}

int32_t lowestNewExperience() {
    return lowestBit(stats().newExperienceNotices);
}

int32_t firstNoticeExperience() {
    return lowestBit(stats().firstExperienceNotice);
}

bool hasNewExperience() {
    return lowestNewExperience() >= 0;
}

bool hasFirstExperienceNotice() {
    return firstNoticeExperience() >= 0;
}

bool experienceShownThisLevel() {
    return statics().experienceShownThisLevel;
}

void acknowledgeNewExperience() {
    StatisticsBlock& s = stats();
    const int32_t n = lowestNewExperience();
    // Clears just the lowest bit, so the next call of lowestNewExperience finds the following one:
    // 72 becomes 64, which gives experience 6. With nothing pending n is -1, which must not be
    // used as a shift count.
    if (n >= 0) s.newExperienceNotices &= ~(1 << n);
    statics().experienceShownThisLevel = true;
}

}  // namespace Experiences
