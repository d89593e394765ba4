/*
 * Checks the points table and the joker counts of the bonus item kinds, and throws a ContentError
 * at the first rule broken. Each helper settles its table's row count before it reads cells, so
 * the messages can name real rows. The tables are only read, and the points are checked before the
 * joker counts.
 */
#include "PuzzleTableRules.h"

#include <string>

namespace PuzzleTableRules {
namespace {

constexpr size_t kPointsTable = 11;
constexpr size_t kPointsRows = 37;  // 0 to 36 pieces
constexpr size_t kLevelFlagsTable = 13;
constexpr size_t kBonusKinds = 5;
constexpr size_t kKindsMadeFromJokers = 4;  // kinds 0 to 3; kind 4 takes a count no chain reaches
constexpr size_t kJokersColumn = 1;

// Every column is held to 0 or more, so a column added to the table falls under the same rule.
// Zero itself passes.
void checkPoints(const TableSource& points) {
    if (points.rows.size() != kPointsRows)
        throw ContentError(points.where,
                           "the points table has rows 0 to 36, one for each number of "
                           "pieces a removal takes; it has " +
                               std::to_string(points.rows.size()));
    for (size_t row = 0; row < points.rows.size(); ++row) {
        for (size_t column = 0; column < points.columns.size(); ++column) {
            if (points.cellValue(row, column) < 0)
                throw ContentError(points.rowLocation(row),
                                   "row " + std::to_string(row) + " column " + std::to_string(column) +
                                       " is negative; seconds and points are 0 or more");
        }
    }
}

void checkJokerCounts(const TableSource& flags) {
    // The loops below index kinds 0 to 3 and column 1, which this test guarantees to exist.
    if (flags.rows.size() != kBonusKinds || flags.columns.size() <= kJokersColumn)
        throw ContentError(flags.where,
                           "the level-flag table has rows 0 to 4 (the bonus item kinds) and "
                           "a column of joker counts");
    for (size_t kind = 0; kind < kKindsMadeFromJokers; ++kind) {
        const int64_t jokers = flags.cellValue(kind, kJokersColumn);
        if (jokers <= 0)
            throw ContentError(flags.rowLocation(kind),
                               "bonus item kind " + std::to_string(kind) + " needs a joker count above 0");
        // Comparing with the lower kinds covers each pair once: kind 3 is held against 0, 1 and 2.
        // With counts 1, 2, 3, 2 the error lands on the row of kind 3 and names kind 1 as the
        // other.
        for (size_t other = 0; other < kind; ++other) {
            if (flags.cellValue(other, kJokersColumn) == jokers)
                throw ContentError(flags.rowLocation(kind), "bonus item kinds " + std::to_string(other) +
                                                                " and " + std::to_string(kind) +
                                                                " both take " + std::to_string(jokers) +
                                                                " jokers");
        }
    }
}

}  // namespace

void check(const std::vector<TableSource>& tables) {
    // Index 13 is the larger of the two used, so table 11 exists too once this passes. A shorter
    // list is accepted without any check.
    if (tables.size() <= kLevelFlagsTable) return;
    checkPoints(tables[kPointsTable]);
    checkJokerCounts(tables[kLevelFlagsTable]);
}

}  // namespace PuzzleTableRules
