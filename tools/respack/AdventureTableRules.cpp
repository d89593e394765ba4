/*
 * Checks three gameplay tables, found by their position in the list, and throws at the first value
 * that would break the adventure's draws. Each check reads its numbers through cell(), so it
 * judges the signed value the game will see instead of the raw source number. rowOf() supplies the
 * place that an error about a single row points to.
 */
#include "AdventureTableRules.h"

#include <string>

namespace AdventureTableRules {
namespace {

constexpr size_t kEventTable = 10;
constexpr size_t kLevelFlagsTable = 13;
constexpr size_t kGoalWeightTable = 14;
constexpr size_t kFallbackEventKind = 1;
constexpr size_t kLateEventsRow = 4;
constexpr int64_t kPercent = 100;

// Falls back to the table's own location when the row has no recorded source, which includes a row
// that is missing.
SourceLocation rowOf(const TableSource& table, size_t row) {
    return row < table.rowSources.size() ? table.rowSources[row] : table.where;
}

// Column 0 of a row as the game reads it: big-endian with the first byte signed.
int64_t cell(const TableSource& table, size_t row) {
    // A missing row or column counts as 0, so a table without event kind 1 or without level flags
    // row 4 fails its check instead of being read out of bounds.
    if (row >= table.rows.size() || table.columns.empty()) return 0;
    const int bits = 8 * table.columns[0].width;
    // Keeps the column's low bits, then reads the top one as the sign: in a one-byte column 200
    // becomes 200 - 256 = -56, while 100 stays 100. The shifts need a width of 1 to 7 bytes.
    const int64_t value = table.rows[row][0] & ((int64_t{1} << bits) - 1);
    return value >= int64_t{1} << (bits - 1) ? value - (int64_t{1} << bits) : value;
}

void checkEventPercentages(const TableSource& events) {
    int64_t sum = 0;
    for (size_t kind = 0; kind < events.rows.size(); ++kind) {
        const int64_t percent = cell(events, kind);
        if (percent < 0 || percent > kPercent)
            throw ContentError(rowOf(events, kind), "event kind " + std::to_string(kind) + " has " +
                                                        std::to_string(percent) +
                                                        " percent; a percentage is 0 to 100");
        sum += percent;
    }
    // Single values can pass and still fail together: 60 and 50 are each in range but add up to
    // 110. A sum below 100 is accepted.
    if (sum > kPercent)
        throw ContentError(events.where,
                           "the event percentages add up to " + std::to_string(sum) + "; at most 100");
    if (cell(events, kFallbackEventKind) <= 0)
        throw ContentError(rowOf(events, kFallbackEventKind),
                           "event kind 1 needs a percentage above 0: the event draw ends on it when "
                           "every other kind is held back");
}

void checkLateEventsRoom(const TableSource& levelFlags) {
    const int64_t firstLevel = cell(levelFlags, kLateEventsRow);
    if (firstLevel < 1)
        throw ContentError(rowOf(levelFlags, kLateEventsRow),
                           "bonus item kind 4 starts at level " + std::to_string(firstLevel) +
                               "; levels count from 1 (the value also sets the room from which event "
                               "kinds 2 and 3 happen)");
}

void checkGoalWeights(const TableSource& goals) {
    size_t weighted = 0;
    for (size_t type = 0; type < goals.rows.size(); ++type)
        if (cell(goals, type) > 0) ++weighted;
    // Counts the types and ignores how large the weights are: 100 for one type and 0 for the rest
    // gives 1 and is refused. Negative weights do not count.
    if (weighted < 2)
        throw ContentError(
            goals.where, "at least two goal types need a weight above 0: a room offers two different goals");
}

}  // namespace

void check(const std::vector<TableSource>& tables) {
    // Table 14 is the highest one used, so this test covers all three lookups below. A shorter
    // list is passed over without an error.
    if (tables.size() <= kGoalWeightTable) return;
    checkEventPercentages(tables[kEventTable]);
    checkLateEventsRoom(tables[kLevelFlagsTable]);
    checkGoalWeights(tables[kGoalWeightTable]);
}

}  // namespace AdventureTableRules
