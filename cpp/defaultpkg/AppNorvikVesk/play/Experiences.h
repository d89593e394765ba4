// The twelve experiences (achievements): the puzzle rules, the level end, the adventure and the
// high scores report events; each event kind counts towards one experience, which unlocks when its
// threshold is reached and raises a notice that the screen flow shows after the level. Nothing is
// counted in the tutorial.
//
// The counters, the unlocked mask and the notices are stored in the game record's StatisticsBlock;
// this module keeps whether a notice was acknowledged on the running board and which experience
// the experiences view shows. Only experiences 0..11 exist: bits above 11 of the stored masks are
// never read, and an experience number outside 0..11 changes nothing.
#pragma once

#include <cstdint>

namespace Experiences {

inline constexpr int32_t COUNT = 12;
inline constexpr int32_t ALL_BITS = (1 << COUNT) - 1;
// Experiences 0..2 are the adventure locations; their notice is kept apart from the others.
inline constexpr int32_t LOCATION_EXPERIENCES = 3;

// The experiences by number (their texts are 65 + n, 77 + n and 89 + n).
namespace Id {
inline constexpr int32_t FIRST_LOCATION = 0;  // 0..2: adventure location 0..2 completed
inline constexpr int32_t TREASURES = 3;
inline constexpr int32_t POINTS_ITEMS = 4;
inline constexpr int32_t CLEAR_ALL_ITEMS = 5;
inline constexpr int32_t STONES = 6;
inline constexpr int32_t FAILURES_IN_A_ROW = 7;
inline constexpr int32_t AVALANCHE = 8;
inline constexpr int32_t HIGH_SCORE = 9;
inline constexpr int32_t CLOSE_CALL = 10;
inline constexpr int32_t LONG_SLIDES = 11;
}  // namespace Id

// The event kinds and what their value means.
namespace Event {
inline constexpr int32_t LOCATION_COMPLETED = 0;  // value: the location
inline constexpr int32_t TREASURE_COLLECTED = 1;  // a wandering treasure
inline constexpr int32_t POINTS_ITEM = 2;         // a +1000 points bonus item
inline constexpr int32_t CLEAR_ALL_ITEM = 3;      // a clear-all bonus item
inline constexpr int32_t PIECE_REMOVED = 4;
inline constexpr int32_t LEVEL_FAILED = 5;
inline constexpr int32_t BIG_REMOVAL = 6;  // value: pieces removed at once
inline constexpr int32_t HIGH_SCORE = 7;   // value: the score
inline constexpr int32_t LEVEL_ENDED = 8;  // value: milliseconds left
inline constexpr int32_t LONG_MOVE = 9;    // value: cells the figure slid over
}  // namespace Event

struct Statics {
    bool experienceShownThisLevel = false;  // a new-experience notice was acknowledged on this board
    int32_t selectedExperience = 0;         // the experience the experiences view shows, 0..11
};

Statics& statics();
void resetStatics();

// Counts an event of a kind (the Event values above) and unlocks the experience it leads to.
void recordExperienceEvent(int32_t kind, int32_t value);
// Unlocks experience n once: its bit is set and its notice raised (the one notice of the location
// experiences 0..2 replaces an earlier one; the others gather).
void unlockExperience(int32_t n);
bool isExperienceUnlocked(int32_t n);
int32_t unlockedCount();

// A new board: notices not shown by now are dropped, and the long-move count starts again.
void clearForNewBoard();

// The number shown in an experience's text: what is to be reached (0 for the locations).
int32_t threshold(int32_t n);
// The second number of an experience's text (only the long-slides experience has one), else 0.
int32_t secondThreshold(int32_t n);

// The lowest experience with a pending new-experience notice; -1 when none is pending.
int32_t lowestNewExperience();
// The location experience whose notice is pending; -1 when none is.
int32_t firstNoticeExperience();
bool hasNewExperience();
bool hasFirstExperienceNotice();
bool experienceShownThisLevel();
// The lowest new-experience notice was shown: it is cleared and the board remembers that a notice
// was acknowledged. The notice of a location experience stays until the next board.
void acknowledgeNewExperience();

}  // namespace Experiences
