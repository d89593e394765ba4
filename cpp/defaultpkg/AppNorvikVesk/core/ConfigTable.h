// The configuration table: the key and value pairs of the configuration text file loaded last.
// It has room for 64 pairs; pairs keep the order of their lines, keys may be empty or repeated.
#pragma once

#include <cstdint>

#include "runtime/lang/Array.h"
#include "runtime/lang/String.h"

namespace ConfigTable {

inline constexpr int32_t CAPACITY = 64;

using PairArray = ReferenceArray<StringArray>;

struct Statics {
    // 64 entries, each a StringArray of two: [0] the key, [1] the value; null before the first
    // load and after clearConfigTable.
    Ref<PairArray> configTable;
    // Number of pairs of the last load, in entries 0 .. configPairCount - 1.
    int32_t configPairCount = 0;
};

Statics& statics();

// Start state: no table, no pairs.
void initStatics();
// Releases the table.
void releaseStatics();

// Stores a pair in the next free entry; false (nothing stored) when the table is full or absent.
bool appendPair(StringRef key, StringRef value);

}  // namespace ConfigTable

// Creates the table of 64 empty entries when there is none; in every case no pair counts anymore.
void createConfigTable();

// The value of the first stored pair whose key equals the key exactly (letter case counts), as the
// stored String itself; null when no pair matches, for a null key and while there is no table.
StringRef getConfigValue(StringRef key);

// Releases the keys and values of all 64 entries and then the table.
void clearConfigTable();
