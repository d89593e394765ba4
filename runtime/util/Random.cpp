#include "runtime/util/Random.h"

#include "runtime/util/TickSource.h"

namespace {
constexpr uint64_t kMultiplier = 0x5DEECE66DULL;
constexpr uint64_t kAddend = 0xBULL;
constexpr uint64_t kMask = (uint64_t{1} << 48) - 1;
}  // namespace

Random::Random() {
    setSeed(static_cast<int64_t>(uint64_t{currentTickCount()}));
}

Random::Random(int64_t seed) {
    setSeed(seed);
}

void Random::setSeed(int64_t seed) {
    seed_ = (static_cast<uint64_t>(seed) ^ kMultiplier) & kMask;
}

int32_t Random::next(int32_t bits) {
    seed_ = (seed_ * kMultiplier + kAddend) & kMask;
    return static_cast<int32_t>(static_cast<uint32_t>(seed_ >> (48 - bits)));
}

int32_t Random::nextInt() {
    return next(32);
}

int32_t Random::nextIntBound(int32_t bound) {
    // A power of two (0 included) takes the top bits of one draw.
    uint32_t unsignedBound = static_cast<uint32_t>(bound);
    if ((unsignedBound & (0U - unsignedBound)) == unsignedBound) {
        int64_t r = next(31);
        return static_cast<int32_t>((int64_t{bound} * r) >> 31);
    }
    // Otherwise draws that would favour the low values are thrown away; the test is done on the
    // 32-bit sum as Java does it, wrapping through unsigned arithmetic.
    int32_t r = 0;
    int32_t value = 0;
    do {
        r = next(31);
        value = r % bound;
    } while (static_cast<int32_t>(static_cast<uint32_t>(r) - static_cast<uint32_t>(value) +
                                  static_cast<uint32_t>(bound - 1)) < 0);
    return value;
}
