/*
 * Draws bounded random numbers through an installable source function and answers two small
 * lookups over bit masks. The one-argument randomBelow asks the source for its generator on each
 * call, so a newly installed source takes effect at once.
 */
#include "cpp/defaultpkg/AppNorvikVesk/text/FixedMath.h"

#include <utility>

namespace {

GameRandomSource& randomSource() {
    static GameRandomSource source = nullptr;
    return source;
}

}  // namespace

GameRandomSource setGameRandomSource(GameRandomSource source) {
    // The former source is handed back, so a caller can install its own for a while and then
    // restore it.
    return std::exchange(randomSource(), source);
}

int32_t randomBelow(Random& random, int32_t n) {
    if (n < 1) return 0;
    const int32_t drawn = random.nextInt();
    // The absolute value in unsigned arithmetic: -2^31 becomes 2^31 instead of overflowing.
    const uint32_t magnitude = drawn < 0 ? 0u - static_cast<uint32_t>(drawn) : static_cast<uint32_t>(drawn);
    // A draw of -7 with n = 5 gives 7 % 5 = 2.
    return static_cast<int32_t>(magnitude % static_cast<uint32_t>(n));
}

int32_t randomBelow(int32_t n) {
    GameRandomSource source = randomSource();
    Ref<Random> random = source ? source() : nullptr;
    return random ? randomBelow(*random, n) : 0;
}

int32_t lowBitRunLength(int32_t mask) {
    switch (mask) {
        case 0:
            return 0;
        case 1:
            return 1;
        case 3:
            return 2;
        case 7:
            return 3;
        default:
            return -1;
    }
}

int32_t oppositeDirection(int32_t direction) {
    switch (direction) {
        case MoveDirection::UP:
            return MoveDirection::DOWN;
        case MoveDirection::DOWN:
            return MoveDirection::UP;
        case MoveDirection::RIGHT:
            return MoveDirection::LEFT;
        case MoveDirection::LEFT:
            return MoveDirection::RIGHT;
        default:
            return 0;
    }
}
