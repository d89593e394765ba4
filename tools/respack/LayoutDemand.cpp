/*
 * Turns the level layout table into a list of the board sizes and shapes that need a layout.
 * readLevelRows finds the table by its declared number, decodes the cells as signed values and
 * rejects rows outside the accepted ranges, with the goal weight table deciding the lowest colour
 * count. needs then expands each row's drawn widths and row counts into concrete sizes and merges
 * repeats. Errors are thrown as ContentError at the source line of the row concerned, so the
 * location travels with each row and each need.
 */
#include "LayoutDemand.h"

#include <algorithm>
#include <optional>
#include <string>

#include "SourceText.h"
#include "TableSource.h"

namespace LayoutDemand {
namespace {

// Marks a width or row count that is left to chance; in the pieces column the same value means
// computed.
constexpr int kDrawn = -1;
constexpr int kFirstShapedLevel = 6;
constexpr int kGoalTargetColourFirst = 5;
constexpr int kGoalTargetColourLast = 6;
constexpr int kMostTimedPieces = 99;

// The number of its "table N" line, which a table source starts with.
std::optional<int64_t> declaredNumber(const std::filesystem::path& file) {
    // Stops at the first line that has the form, so the rest of the file is not examined. A file
    // without such a line yields no number and matches no table.
    for (const SourceLine& line : SourceText::readLines(file)) {
        std::vector<std::string> words = SourceText::words(line.text);
        if (words.size() >= 2 && words[0] == "table") return SourceText::parseNumber(words[1]);
    }
    return std::nullopt;
}

// The table source with the given number among content/database/tables/*.table. Only that source
// is read: the others may name things (macros) that only the database compiler knows.
TableSource findTable(const std::filesystem::path& databaseDir, const Symbols& symbols, int number) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(databaseDir / "tables")) {
        if (entry.path().extension() == ".table") files.push_back(entry.path());
    }
    // Directory order is unspecified; sorting makes the choice repeatable if two files declare the
    // same number, the first by name winning.
    std::sort(files.begin(), files.end());
    for (const std::filesystem::path& file : files) {
        if (declaredNumber(file) == number) return TableSourceReader::read(file, symbols);
    }
    throw ContentError({databaseDir / "tables", 0}, "table " + std::to_string(number) + " is missing");
}

// The cell as the game reads it: big-endian, the first byte sign-extended.
int signedCell(const TableSource& table, size_t row, size_t column) {
    // For a one-byte column holding 0xFF, raw is 255 and sign is 128: 255 ^ 128 = 127, and 127 -
    // 128 = -1. A raw 5 becomes 133 - 128 = 5. This is how a -1 in the table is recognised as
    // drawn. The mask drops bits above the column's width first.
    int bits = 8 * table.columns[column].width;
    uint64_t raw = static_cast<uint64_t>(table.rows[row][column]) & ((uint64_t{1} << bits) - 1);
    uint64_t sign = uint64_t{1} << (bits - 1);
    return static_cast<int>(static_cast<int64_t>(raw ^ sign) - static_cast<int64_t>(sign));
}

// The line a keyed row is written on, or the table's header when it is not written.
SourceLocation rowLine(const TableSource& table, int row) {
    for (const SourceLine& line : SourceText::readLines(table.where.file)) {
        std::vector<std::string> words = SourceText::words(line.text);
        if (words.size() >= 2 && words[0] == "row" && SourceText::parseNumber(words[1]) == row)
            return line.where;
    }
    return table.where;
}

// Looks at column 0 of the weight rows for goal types 5 and 6. One positive weight is enough; a
// row beyond the end of the table counts as having no weight.
bool goalsNeedTwoColours(const std::filesystem::path& databaseDir, const Symbols& symbols) {
    TableSource weights = findTable(databaseDir, symbols, kGoalWeightTable);
    for (int goal = kGoalTargetColourFirst; goal <= kGoalTargetColourLast; ++goal) {
        if (static_cast<size_t>(goal) < weights.rows.size() &&
            signedCell(weights, static_cast<size_t>(goal), 0) > 0)
            return true;
    }
    return false;
}

// Throws at the row's own line when the condition does not hold, so checkRow reports the first
// broken rule. The message is built by the caller even when the check passes.
void check(bool holds, const LevelLayoutRow& row, const std::string& message) {
    if (!holds) throw ContentError(row.where, message);
}

// Runs before a row is accepted, so widthsOf, rowsOf and canAskShaped can rely on these ranges.
// The products are bounded too: 3 colours of 33 pieces make 99 and pass, 4 of 25 make 100 and
// fail. Computed pieces skip that limit, since -1 is no real count.
void checkRow(const LevelLayoutRow& row, int minColours) {
    check(row.width == kDrawn || (row.width >= 4 && row.width <= 6), row,
          "a board width is -1 (drawn) or 4 to 6");
    check(row.rows == kDrawn || (row.rows >= 1 && row.rows <= 6), row, "board rows are -1 (drawn) or 1 to 6");
    check(row.choice >= 0 && row.choice <= 2, row, "the layout choice is 0, 1 or 2");
    check(row.colours >= minColours && row.colours <= kMaxColours, row,
          "the colour count is " + std::to_string(minColours) + " to " + std::to_string(kMaxColours) +
              (minColours > 1 ? " (goal types 5 and 6 pick a target colour among several)" : ""));
    check(row.piecesPerColour == kDrawn || row.piecesPerColour > 0, row,
          "pieces per colour are -1 (computed) or above 0");
    // The level time is counted for at most 99 pieces: a bigger plain goal would get too little.
    check(row.piecesPerColour == kDrawn || row.colours * row.piecesPerColour <= kMostTimedPieces, row,
          std::to_string(row.colours) + " colours of " + std::to_string(row.piecesPerColour) +
              " pieces are more than the " + std::to_string(kMostTimedPieces) +
              " pieces the level time is counted for");
}

// A fixed width yields a single candidate, so callers loop the same way over fixed and drawn rows.
std::vector<int> widthsOf(const LevelLayoutRow& row) {
    return row.width == kDrawn ? std::vector<int>{5, 6} : std::vector<int>{row.width};
}

// The drawn row counts depend on the width, so this must be asked once per candidate width. A
// fixed width of 4 with drawn rows gives 4 and 5, like width 5.
std::vector<int> rowsOf(const LevelLayoutRow& row, int width) {
    if (row.rows != kDrawn) return {row.rows};
    return width == 6 ? std::vector<int>{5, 6} : std::vector<int>{4, 5};
}

// Whether the choice can ask for a shaped layout at the row's levels (the last row serves every
// level from its own on).
bool canAskShaped(const LevelLayoutRow& row, int tableRow) {
    if (row.choice == 2) return true;
    return row.choice == 0 && (tableRow >= kFirstShapedLevel || tableRow == kLevelRows - 1);
}

// Sizes listed here get no shaped need, so a missing shaped layout for them is not an error.
bool refusesShaped(int width, int rows) {
    return (width == 4 || width == 5) && rows == 4;
}

}  // namespace

// The size check comes first because the loop reads columns 0 to 4 by index. It also guarantees
// callers 20 rows, so taking the first row or the minimum of the result needs no empty check.
std::vector<LevelLayoutRow> readLevelRows(const std::filesystem::path& databaseDir, const Symbols& symbols) {
    TableSource table = findTable(databaseDir, symbols, kLevelLayoutTable);
    if (table.rows.size() != kLevelRows || table.columns.size() < 5)
        throw ContentError(table.where, "the level layout table has 20 rows of at least 5 columns");
    // The minimum comes from another table, so giving goal type 5 or 6 a weight can make a row
    // with one colour fail although table 15 did not change.
    int minColours = goalsNeedTwoColours(databaseDir, symbols) ? 2 : 1;
    std::vector<LevelLayoutRow> rows;
    for (size_t r = 0; r < table.rows.size(); ++r) {
        LevelLayoutRow row{signedCell(table, r, 0), signedCell(table, r, 1),
                           signedCell(table, r, 2), signedCell(table, r, 3),
                           signedCell(table, r, 4), rowLine(table, static_cast<int>(r))};
        checkRow(row, minColours);
        rows.push_back(row);
    }
    return rows;
}

// Row 6 with width and rows drawn and choice 0 gives plain needs for 5 x 4, 5 x 5, 6 x 5 and 6 x
// 6, and shaped ones for all of these but 5 x 4: seven in total.
std::vector<LayoutNeed> needs(const std::vector<LevelLayoutRow>& rows) {
    std::vector<LayoutNeed> found;
    auto add = [&found](LayoutNeed need) {
        // The row and location are left out of the comparison. Rows are visited in ascending
        // order, so the entry kept names the lowest row that asks.
        bool known = std::any_of(found.begin(), found.end(), [&need](const LayoutNeed& other) {
            return other.width == need.width && other.rows == need.rows && other.flagged == need.flagged;
        });
        if (!known) found.push_back(need);
    };
    for (size_t r = 0; r < rows.size(); ++r) {
        const LevelLayoutRow& row = rows[r];
        int tableRow = static_cast<int>(r);
        for (int width : widthsOf(row)) {
            for (int height : rowsOf(row, width)) {
                add({width, height, false, tableRow, row.where});
                if (canAskShaped(row, tableRow) && !refusesShaped(width, height))
                    add({width, height, true, tableRow, row.where});
            }
        }
    }
    return found;
}

}  // namespace LayoutDemand
