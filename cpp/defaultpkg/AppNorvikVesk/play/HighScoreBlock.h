// The third block of the game record: the five high-score tables of six entries each, highest
// first, and the score of the running adventure game.
#pragma once

#include <array>
#include <cstdint>

#include "runtime/lang/Array.h"

struct HighScoreBlock {
    static constexpr int32_t SIZE = 124;
    static constexpr int32_t TABLE_COUNT = 5;
    static constexpr int32_t ENTRY_COUNT = 6;
    // The game-database table whose column 0 holds the default entries, row t * 6 + k.
    static constexpr int32_t DEFAULTS_TABLE = 12;

    std::array<std::array<int32_t, ENTRY_COUNT>, TABLE_COUNT> tables{};
    int32_t adventureScore = 0;

    // Every table back to its default entries from the game database.
    void resetHighScores();

    int32_t write(ByteArray& buffer, int32_t offset) const;
    // Reads the block; a score below 0 or above the most any score reaches is a fault of the
    // record and reads as the nearest score in range.
    int32_t read(const ByteArray& buffer, int32_t offset);
};
