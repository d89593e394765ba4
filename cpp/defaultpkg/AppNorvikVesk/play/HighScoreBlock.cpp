/*
 * Fills, stores and restores the score tables and the adventure score; write and read go through
 * the values in the same order, which has to stay so for a stored record to load.
 */
#include "cpp/defaultpkg/AppNorvikVesk/play/HighScoreBlock.h"

#include "cpp/defaultpkg/AppNorvikVesk/core/GameData.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/RecordCursor.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/StoredLimits.h"

// The adventure score is left alone. Entry 2 of table 1 comes from row 1 * 6 + 2 = 8.
void HighScoreBlock::resetHighScores() {
    for (int32_t t = 0; t < TABLE_COUNT; ++t)
        for (int32_t k = 0; k < ENTRY_COUNT; ++k)
            tables[t][k] = gameDataCell(DEFAULTS_TABLE, t * ENTRY_COUNT + k, 0);
}

int32_t HighScoreBlock::write(ByteArray& buffer, int32_t offset) const {
    RecordWriter out(buffer, offset);
    for (const auto& table : tables)
        for (int32_t entry : table)
            out.putInt(entry);
    out.putInt(adventureScore);
    return out.offset();
}

int32_t HighScoreBlock::read(const ByteArray& buffer, int32_t offset) {
    RecordReader in(buffer, offset);
    for (auto& table : tables)
        for (int32_t& entry : table)
            entry = in.getInt(0, StoredLimits::MAX_SCORE);
    adventureScore = in.getInt(0, StoredLimits::MAX_SCORE);
    return in.offset();
}
