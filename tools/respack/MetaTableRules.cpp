/*
 * Guards two assumptions about the gameplay tables by throwing a ContentError at the first row or
 * table that breaks one. The entry point picks tables 12 and 13 by index and hands each to its own
 * helper, high scores first. The tables are only read, and nothing is kept between calls.
 */
#include "MetaTableRules.h"

#include <string>

namespace MetaTableRules {
namespace {

constexpr size_t kDefaultHighScoresTable = 12;
constexpr size_t kHighScoreTables = 5;
constexpr size_t kEntriesPerTable = 6;
constexpr size_t kLevelFlagsTable = 13;
constexpr size_t kPointsItemKind = 0;
constexpr size_t kJokersColumn = 1;
constexpr int64_t kTutorialPointsItemJokers = 1;

void checkDefaultHighScores(const TableSource& defaults) {
    if (defaults.rows.size() != kHighScoreTables * kEntriesPerTable || defaults.columns.empty())
        throw ContentError(defaults.where,
                           "the default high scores have rows 0 to 29, six for each of the five tables; "
                           "it has " +
                               std::to_string(defaults.rows.size()));
    for (size_t row = 0; row < defaults.rows.size(); ++row) {
        const int64_t score = defaults.cellValue(row, 0);
        if (score < 0)
            throw ContentError(defaults.rowLocation(row),
                               "default high score " + std::to_string(row) + " is negative");
        // Rows run in groups of six: row 7 is entry 1 of the second table and is compared with row
        // 6, while row 6 is entry 0 and starts afresh. Skipping entry 0 also keeps row - 1 from
        // wrapping at row 0. Equal neighbours pass.
        const size_t entry = row % kEntriesPerTable;
        if (entry > 0 && score > defaults.cellValue(row - 1, 0))
            throw ContentError(defaults.rowLocation(row), "default high score " + std::to_string(row) +
                                                              " is above the one before it; " +
                                                              "each table's six run from highest to lowest");
    }
}

void checkTutorialPointsItem(const TableSource& flags) {
    // A table too small to hold the cell passes here; PuzzleTableRules::checkJokerCounts is what
    // insists on this table's shape.
    if (flags.rows.size() <= kPointsItemKind || flags.columns.size() <= kJokersColumn) return;
    if (flags.cellValue(kPointsItemKind, kJokersColumn) != kTutorialPointsItemJokers)
        throw ContentError(flags.rowLocation(kPointsItemKind),
                           "the points item (kind 0) takes 1 joker: the tutorial has a chain with "
                           "one joker make it");
}

}  // namespace

void check(const std::vector<TableSource>& tables) {
    // Table 13 is the highest index used, so this test covers table 12 as well.
    if (tables.size() <= kLevelFlagsTable) return;
    checkDefaultHighScores(tables[kDefaultHighScoresTable]);
    checkTutorialPointsItem(tables[kLevelFlagsTable]);
}

}  // namespace MetaTableRules
