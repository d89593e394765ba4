// The runtime's pseudo-random generator: a 48-bit linear congruential generator whose numbers
// depend only on its seed, so one seed always gives one sequence (the sequence of Java's
// java.util.Random). The arithmetic is done on unsigned 64-bit values so that it wraps defined.
#pragma once

#include <cstdint>

#include "runtime/lang/Object.h"

class Random : public Object {
public:
    // Seeds the generator with the current millisecond tick count.
    Random();
    explicit Random(int64_t seed);

    // A value from 0 to bound - 1, every value equally likely. A bound of 0 answers 0.
    virtual int32_t nextIntBound(int32_t bound);
    // Any signed 32-bit value.
    virtual int32_t nextInt();
    // seed := (s XOR 0x5DEECE66D) AND (2^48 - 1).
    virtual void setSeed(int64_t seed);
    // Advances the seed and answers its top `bits` bits (1 to 32); 32 bits read as a signed value.
    virtual int32_t next(int32_t bits);

    // The 48 bits of state, for tests and tools.
    int64_t seed() const { return static_cast<int64_t>(seed_); }

private:
    uint64_t seed_ = 0;
};
