// Test helper: builds the "/audio" sound bank resource and the game database tables the bank reads
// (table 7: the group of each sound slot; table 8: the group masks).
#pragma once

#include <cstdint>
#include <vector>

#include "tests/game/core/GameDatabaseFixture.h"

namespace sound_test {

struct BankEntry {
    bool present = true;
    bool loop = false;
    int channel = 0;
    int mediaType = 2;
    int priority = 0;
    bool flag = false;
    int source = -1;
    Bytes clip;
};

struct BuiltBank {
    Bytes bytes;
    std::vector<int32_t> archiveOffsets;  // per entry: the offset of its size field (-1 for none)
};

inline void appendBig32(Bytes& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<uint8_t>(value >> shift));
}

// The entry count byte is `count` when given, else the number of entries.
inline BuiltBank buildBank(const std::vector<BankEntry>& entries, int count = -1) {
    BuiltBank bank;
    bank.bytes = {'s', 'n', 'd', static_cast<uint8_t>(count >= 0 ? count : static_cast<int>(entries.size()))};
    for (const BankEntry& entry : entries) {
        if (!entry.present) {
            bank.bytes.push_back(0);
            bank.archiveOffsets.push_back(-1);
            continue;
        }
        bank.bytes.insert(
            bank.bytes.end(),
            {1, static_cast<uint8_t>(entry.loop), static_cast<uint8_t>(entry.channel),
             static_cast<uint8_t>(entry.mediaType), static_cast<uint8_t>(entry.priority),
             static_cast<uint8_t>(entry.flag), static_cast<uint8_t>(static_cast<int8_t>(entry.source))});
        if (entry.source != -1) {
            const size_t source = static_cast<size_t>(entry.source);
            bank.archiveOffsets.push_back(source < bank.archiveOffsets.size() ? bank.archiveOffsets[source]
                                                                              : -1);
            continue;
        }
        bank.archiveOffsets.push_back(static_cast<int32_t>(bank.bytes.size()));
        appendBig32(bank.bytes, static_cast<uint32_t>(entry.clip.size()));
        bank.bytes.insert(bank.bytes.end(), entry.clip.begin(), entry.clip.end());
    }
    return bank;
}

// Sixteen tables in "/db": table 7 gives slot s the group slotGroups[s] (0 for the slots beyond),
// table 8 gives group g (1 to 23) the mask bit g - 1 (byte (g - 1) / 8, bit (g - 1) % 8); group 0
// has no bits.
inline DatabaseSpec soundDatabase(const std::vector<int>& slotGroups) {
    DatabaseSpec db;
    db.dbTableCount = 16;
    for (int t = 0; t < 16; ++t) {
        TableSpec table;
        table.widths = {1};
        table.rows = {{0}};
        db.tables.push_back(table);
    }
    TableSpec& groups = db.tables[7];
    groups.rows.clear();
    for (int slot = 0; slot < 26; ++slot)
        groups.rows.push_back(
            {slot < static_cast<int>(slotGroups.size()) ? slotGroups[static_cast<size_t>(slot)] : 0});
    TableSpec& masks = db.tables[8];
    masks.widths = {3};
    masks.rows.clear();
    for (int g = 0; g < 24; ++g) {
        int64_t cell = 0;
        if (g > 0) cell = int64_t{1} << ((2 - (g - 1) / 8) * 8 + (g - 1) % 8);
        masks.rows.push_back({cell});
    }
    return db;
}

}  // namespace sound_test
