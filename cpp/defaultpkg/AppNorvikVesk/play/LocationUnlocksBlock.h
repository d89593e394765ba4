// The second block of the game record: the mask of the adventure locations opened so far.
#pragma once

#include <cstdint>

#include "runtime/lang/Array.h"

struct LocationUnlocksBlock {
    static constexpr int32_t SIZE = 4;
    static constexpr int32_t LOCATION_COUNT = 3;

    int32_t mask = 0;  // bit n: location n is open

    // Opens location n; false when n is outside 0..2 or the location was already open.
    bool unlockLocation(int32_t location);

    int32_t write(ByteArray& buffer, int32_t offset) const;
    // Reads the mask; bits of locations that do not exist are a fault of the record and dropped.
    int32_t read(const ByteArray& buffer, int32_t offset);
};
