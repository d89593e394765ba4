// Small integer helpers of the game: a random number below a bound from the game's shared
// generator, and two lookups over direction bits.
#pragma once

#include <cstdint>

#include "runtime/lang/CountedRef.h"
#include "runtime/util/Random.h"

// MoveDirection bits.
namespace MoveDirection {
inline constexpr int32_t UP = 1;
inline constexpr int32_t RIGHT = 2;
inline constexpr int32_t DOWN = 4;
inline constexpr int32_t LEFT = 8;
}  // namespace MoveDirection

// Where randomBelow finds the game's shared generator (the game clock owns it). Until a source is
// installed, or while it answers null, randomBelow answers 0.
using GameRandomSource = Ref<Random> (*)();
GameRandomSource setGameRandomSource(GameRandomSource source);

// A number in 0 .. n - 1 from the game's generator: |nextInt| mod n. The one value whose absolute
// value does not fit (-2^31) is taken modulo n as an unsigned number, so the result stays in range.
// A bound below 1 answers 0.
int32_t randomBelow(int32_t n);
// The same from a given generator.
int32_t randomBelow(Random& random, int32_t n);

// The number of set bits of a mask 0..7 when they form a run from bit 0 (0, 1, 3, 7 give 0 to 3);
// -1 for any other mask.
int32_t lowBitRunLength(int32_t mask);

// The opposite MoveDirection bit: up <-> down, right <-> left; 0 for anything else.
int32_t oppositeDirection(int32_t direction);
