// The largest values the game keeps in its records. Each lies far beyond what play reaches and low
// enough that the game's arithmetic on it cannot overflow; the block readers hold stored values to
// them, and the game's own sums stop at them, so that what is saved always reads back.
#pragma once

#include <cstdint>
#include <limits>

namespace StoredLimits {

// A score: a level's, a game slot's, an adventure's, a high-score entry.
inline constexpr int32_t MAX_SCORE = 999'999'999;
// The levels won in one game slot.
inline constexpr int32_t MAX_LEVEL = 9'999;
// Treasure collected in the adventure (each worth 5000 points of the treasure bonus).
inline constexpr int32_t MAX_TREASURE = MAX_SCORE / 5000;
// A count within one level: moves, removals, pieces removed, goal progress.
inline constexpr int32_t MAX_LEVEL_COUNT = 99'999'999;
// A level's time limit and the time left: 99 minutes 59 seconds, which the timer can still show.
inline constexpr int32_t MAX_LEVEL_TIME_MS = (99 * 60 + 59) * 1000;
// A reading of the play clock, or a count of frames, within one level.
inline constexpr int32_t MAX_CLOCK = 0x3FFFFFFF;
// A counter over the whole game (the experience statistics), counted up in unsigned arithmetic.
inline constexpr int32_t MAX_GAME_COUNT = std::numeric_limits<int32_t>::max();

// a + b held to 0..most, computed without overflow.
inline int32_t heldSum(int32_t a, int32_t b, int32_t most) {
    const int64_t sum = int64_t{a} + b;
    return static_cast<int32_t>(sum < 0 ? 0 : sum > most ? most : sum);
}

}  // namespace StoredLimits
