// The repeatable pseudo-random sequence of the decorative painters. A painter seeds the state from
// its position or from a constant and steps it between its elements, so the same call draws the
// same picture in every frame without touching the game's random generator. All arithmetic wraps
// at 32 bits (unsigned), and the shifts of the drawn values are arithmetic shifts of the signed
// 32-bit value.
#pragma once

#include <cstdint>

namespace EffectHash {

inline constexpr uint32_t STEP_ADD = 138805;
inline constexpr uint32_t STEP_XOR = 0x36728AE2;
inline constexpr uint32_t MULTIPLIER = 612124363;

// The next state: (s + 138805) XOR 0x36728AE2.
constexpr uint32_t step(uint32_t s) {
    return (s + STEP_ADD) ^ STEP_XOR;
}

// s x 612124363 + 11 as a signed 32-bit value; the drawn values below are cut from it.
constexpr int32_t mixed(uint32_t s) {
    return static_cast<int32_t>(s * MULTIPLIER + 11u);
}

// The mixed value without its sign bit.
constexpr int32_t mixedPositive(uint32_t s) {
    return mixed(s) & 0x7FFFFFFF;
}

// 28 bits of the mixed value: (mixed >> 3) AND 0x0FFFFFFF.
constexpr int32_t v3(uint32_t s) {
    return (mixed(s) >> 3) & 0x0FFFFFFF;
}

// 27 bits of the mixed value: (mixed >> 4) AND 0x07FFFFFF.
constexpr int32_t v4(uint32_t s) {
    return (mixed(s) >> 4) & 0x07FFFFFF;
}

// (mixed AND 0x7FFFFFFF) >> 3.
constexpr int32_t w(uint32_t s) {
    return mixedPositive(s) >> 3;
}

// The seed of a painter at a screen position: y x 27195 + x x 59062 + 4660.
constexpr uint32_t seedAt(int32_t x, int32_t y) {
    return static_cast<uint32_t>(y) * 27195u + static_cast<uint32_t>(x) * 59062u + 4660u;
}

// The one shared state: each painter leaves its last state here, and the play screen's tremble
// and time sparks draw from it too.
uint32_t& state();

// Steps the shared state and answers the new value.
inline uint32_t advance() {
    uint32_t& s = state();
    s = step(s);
    return s;
}

}  // namespace EffectHash
