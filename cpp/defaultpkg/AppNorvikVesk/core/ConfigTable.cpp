/*
 * Keeps key and value pairs in one table of preallocated entries that a count fills from the
 * front. createConfigTable must run before appendPair can store anything. Lookups scan the counted
 * entries in order, so the earlier of two equal keys wins.
 */
#include "cpp/defaultpkg/AppNorvikVesk/core/ConfigTable.h"

#include <utility>

namespace ConfigTable {

Statics& statics() {
    static Statics instance;
    return instance;
}

void initStatics() {
    statics().configTable.clear();
    statics().configPairCount = 0;
}

void releaseStatics() {
    statics().configTable.clear();
}

bool appendPair(StringRef key, StringRef value) {
    Statics& s = statics();
    if (!s.configTable || s.configPairCount >= CAPACITY) return false;
    // The count is also the next free index: with 63 pairs stored, this one goes into entry 63,
    // and the next call is refused.
    StringArray& entry = *(*s.configTable)[s.configPairCount];
    entry[0].assign(key);
    entry[1].assign(value);
    ++s.configPairCount;
    return true;
}

}  // namespace ConfigTable

void createConfigTable() {
    ConfigTable::Statics& s = ConfigTable::statics();
    if (!s.configTable) {
        s.configTable = makeRef<ConfigTable::PairArray>(ConfigTable::CAPACITY);
        for (int32_t i = 0; i < ConfigTable::CAPACITY; ++i)
            (*s.configTable)[i] = makeRef<StringArray>(2);
    }
    // Strings of an earlier load stay in their entries until overwritten, but lookups stop at the
    // count and never reach them.
    s.configPairCount = 0;
}

StringRef getConfigValue(StringRef key) {
    const ConfigTable::Statics& s = ConfigTable::statics();
    if (!key || !s.configTable) return nullptr;
    for (int32_t i = 0; i < s.configPairCount; ++i) {
        const StringArray& entry = *(*s.configTable)[i];
        if (entry[0] && key->equalsString(entry[0])) return entry[1];
    }
    return nullptr;
}

void clearConfigTable() {
    ConfigTable::Statics& s = ConfigTable::statics();
    if (!s.configTable) return;
    for (int32_t i = 0; i < ConfigTable::CAPACITY; ++i) {
        StringArray& entry = *(*s.configTable)[i];
        entry[0].clear();
        entry[1].clear();
    }
    s.configTable.clear();
}
