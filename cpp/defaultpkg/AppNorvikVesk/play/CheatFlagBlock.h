// The first block of the game record: whether a cheat code was ever used in this game.
#pragma once

#include <cstdint>

#include "runtime/lang/Array.h"

struct CheatFlagBlock {
    static constexpr int32_t SIZE = 1;

    bool cheatUsed = false;

    int32_t write(ByteArray& buffer, int32_t offset) const;
    int32_t read(const ByteArray& buffer, int32_t offset);
};
