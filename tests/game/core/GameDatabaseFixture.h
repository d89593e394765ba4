// Test helper: builds the three game database resources ("/dbmeta", "/db", "/dbgame") from tables
// written as rows of numbers.
#pragma once

#include <cstdint>
#include <vector>

#include "MemoryResources.h"

struct TableSpec {
    std::vector<int> widths;
    std::vector<std::vector<int64_t>> rows;  // rows[r][c]
    int group = 0;
};

struct DatabaseSpec {
    std::vector<TableSpec> tables;
    int dbTableCount = 0;
};

inline void appendShort(Bytes& out, int value) {
    out.push_back(static_cast<uint8_t>(value >> 8));
    out.push_back(static_cast<uint8_t>(value));
}

// Big-endian, cut to the width.
inline void appendCell(Bytes& out, int64_t value, int width) {
    for (int i = width - 1; i >= 0; --i)
        out.push_back(static_cast<uint8_t>(static_cast<uint64_t>(value) >> (8 * i)));
}

inline Bytes encodeBlob(const TableSpec& table) {
    Bytes blob;
    for (size_t c = 0; c < table.widths.size(); ++c) {
        for (const auto& row : table.rows)
            appendCell(blob, row[c], table.widths[c]);
    }
    return blob;
}

inline Bytes encodeDefinitions(const DatabaseSpec& db) {
    Bytes out = {'m', 'e', 't'};
    out.push_back(static_cast<uint8_t>(db.dbTableCount));
    out.push_back(static_cast<uint8_t>(db.tables.size() - db.dbTableCount));
    for (const TableSpec& table : db.tables) {
        out.push_back(static_cast<uint8_t>(table.widths.size()));
        for (int width : table.widths)
            out.push_back(static_cast<uint8_t>(width));
        appendShort(out, static_cast<int>(table.rows.size()));
    }
    for (const TableSpec& table : db.tables)
        out.push_back(static_cast<uint8_t>(table.group));
    return out;
}

inline Bytes encodeRows(const DatabaseSpec& db, size_t first, size_t end) {
    Bytes out = {'r', 'o', 'w', 's'};
    for (size_t t = first; t < end; ++t) {
        Bytes blob = encodeBlob(db.tables[t]);
        appendShort(out, static_cast<int>(blob.size()));
        out.insert(out.end(), blob.begin(), blob.end());
    }
    return out;
}

// Sixteen tables: 0 to 9 in "/db", 10 to 15 in "/dbgame".
// - Table 8 holds the masks of groups 0 to 24: group g has bit (g mod 8) in byte (g / 8) % 3, so
//   groups 1 and 9 share nothing; group 2 additionally has bit 0 of byte 2.
// - Table 7 (in "/db") belongs to group 3 and must never be loaded at start-up.
// - Table 10 is needed always, 11 with group 1, 12 with group 2, 13..15 with group 4.
inline DatabaseSpec standardDatabase() {
    DatabaseSpec db;
    db.dbTableCount = 10;
    for (int t = 0; t < 16; ++t) {
        TableSpec table;
        table.widths = {1, 2};
        for (int r = 0; r < 4; ++r)
            table.rows.push_back({t, 100 * t + r});
        db.tables.push_back(table);
    }
    TableSpec& masks = db.tables[8];
    masks.widths = {3};
    masks.rows.clear();
    for (int g = 0; g < 25; ++g) {
        int64_t mask = int64_t{1} << ((g / 8) % 3 * 8 + g % 8);
        // Stored as bytes 0, 1, 2 of the row: byte 0 is the most significant of the cell.
        int64_t cell = ((mask & 0xFF) << 16) | (mask & 0xFF00) | ((mask >> 16) & 0xFF);
        if (g == 2) cell |= 0x000001;
        masks.rows.push_back({cell});
    }
    db.tables[7].group = 3;
    db.tables[11].group = 1;
    db.tables[12].group = 2;
    for (int t = 13; t < 16; ++t)
        db.tables[t].group = 4;
    return db;
}

inline void putDatabase(MemoryResources& resources, const DatabaseSpec& db) {
    resources.put("/dbmeta", encodeDefinitions(db));
    resources.put("/db", encodeRows(db, 0, static_cast<size_t>(db.dbTableCount)));
    resources.put("/dbgame", encodeRows(db, static_cast<size_t>(db.dbTableCount), db.tables.size()));
}
