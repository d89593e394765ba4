/*
 * Turns a directory of table sources into the three database resources and refuses a set of tables
 * that breaks a rule. readCheckedTables gathers the files, collects the macro names from all of
 * them before reading any table, puts each table into the slot of its number and fills in the
 * macro index. The checks then run over that vector and stop at the first broken rule with a
 * ContentError. compile serialises only what came through, so the pack is untouched when a check
 * fails. The writers store counts and lengths in one or two bytes and rely on the checks for their
 * ranges.
 */
#include "DatabaseCompiler.h"

#include <algorithm>
#include <map>
#include <string>

#include "AdventureTableRules.h"
#include "DatabaseLoadJobs.h"
#include "FlowRules.h"
#include "MetaTableRules.h"
#include "PuzzleTableRules.h"
#include "TableSource.h"

namespace DatabaseCompiler {
namespace {

constexpr int kTableCount = 16;
constexpr int kGroupMaskTable = 8;
constexpr int kGroupMaskBytes = 3;
constexpr int kMacroIndexTable = 2;
constexpr int kMacroRuleTable = 3;
// The largest length that appendShort can store in front of a row block.
constexpr int kMaxBlockBytes = 0xFFFF;
constexpr int kStartupOnlyTables[] = {0, 1, 2, 3, 4, kGroupMaskTable};
constexpr int kFirstLoadTables[] = {5, 6, 7, 9};

std::vector<std::filesystem::path> tableFiles(const std::filesystem::path& dir) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        if (entry.path().extension() == ".table") files.push_back(entry.path());
    }
    // Directory iteration has no specified order. Macro names are numbered in file order, so
    // sorting keeps the numbers, and the first error reported, the same on every machine.
    std::sort(files.begin(), files.end());
    return files;
}

// The symbols with the macro names of the table sources added, numbered in order.
Symbols withMacroNames(const std::vector<std::filesystem::path>& files, const Symbols& symbols) {
    // Works on a copy, so the caller's symbols stay as they were. The later checks in
    // readCheckedTables get those original symbols, without the macro names added here.
    Symbols extended = symbols;
    for (const std::filesystem::path& file : files) {
        for (const auto& [name, where] : TableSourceReader::macroNames(file)) {
            if (!extended.macros.append(name))
                throw ContentError(where, "macro '" + name + "' is named twice");
        }
    }
    return extended;
}

// Places each table by its own number, so the file names and their order do not matter for the
// result. A negative number marks a slot that is still free; that is how both a table given twice
// and a missing one are found.
std::vector<TableSource> readTables(const std::vector<std::filesystem::path>& files,
                                    const std::filesystem::path& dir, const Symbols& symbols) {
    std::vector<TableSource> tables(kTableCount);
    for (const std::filesystem::path& file : files) {
        TableSource table = TableSourceReader::read(file, symbols);
        TableSource& slot = tables[static_cast<size_t>(table.number)];
        if (slot.number >= 0)
            throw ContentError(table.where, "table " + std::to_string(table.number) + " is also defined in " +
                                                slot.where.file.string());
        slot = std::move(table);
    }
    for (int t = 0; t < kTableCount; ++t) {
        if (tables[static_cast<size_t>(t)].number < 0)
            throw ContentError({dir, 0}, "table " + std::to_string(t) + " is not defined");
    }
    // Every slot is filled from here on, which lets the later checks index the vector by table
    // number.
    return tables;
}

// Counts the unbroken run of start-up tables from table 0 and refuses one that comes after the
// run. Since checkPlacement wants table 8 at start-up, the run must reach at least 9, so tables 5
// to 7 have to be start-up tables too. With only 0 to 4 and 8 marked, the count stops at 5 and
// table 8 is reported.
int startupTableCount(const std::vector<TableSource>& tables) {
    int count = 0;
    while (count < kTableCount && tables[static_cast<size_t>(count)].inStartupRows)
        ++count;
    for (int t = count; t < kTableCount; ++t) {
        if (tables[static_cast<size_t>(t)].inStartupRows)
            throw ContentError(
                tables[static_cast<size_t>(t)].where,
                "start-up tables ('storage db') come first; table " + std::to_string(count) + " is 'dbgame'");
    }
    return count;
}

// Group 0 is what the messages call 'group always'. The second list checks only the group, so
// table 9 may lie on either side of the start-up split.
void checkPlacement(const std::vector<TableSource>& tables) {
    for (int t : kStartupOnlyTables) {
        const TableSource& table = tables[static_cast<size_t>(t)];
        if (!table.inStartupRows || table.group != 0)
            throw ContentError(table.where,
                               "table " + std::to_string(t) +
                                   " is read before any group loads: 'storage db', 'group always'");
    }
    for (int t : kFirstLoadTables) {
        const TableSource& table = tables[static_cast<size_t>(t)];
        if (table.group != 0)
            throw ContentError(table.where,
                               "table " + std::to_string(t) + " is read by every load: 'group always'");
    }
}

// A group's number is its row in the mask table, so the row count bounds every group number. With
// 12 rows the highest usable group is 11, and a name for group 12 is refused even if no table uses
// it.
void checkGroups(const std::vector<TableSource>& tables, const Symbols& symbols) {
    const TableSource& masks = tables[kGroupMaskTable];
    if (masks.columns.size() != 1 || masks.columns[0].width != kGroupMaskBytes)
        throw ContentError(masks.where, "the group mask table has one column of 3 bytes");
    int64_t groupCount = static_cast<int64_t>(masks.rows.size());
    if (symbols.groups.highestNamed() >= groupCount) {
        throw ContentError(masks.where, "the group mask table has " + std::to_string(groupCount) +
                                            " rows; the group names reach " +
                                            std::to_string(symbols.groups.highestNamed()));
    }
    for (const TableSource& table : tables) {
        // The limit of 127 keeps the group byte written by definitions non-negative even when it
        // is read as a signed byte.
        if (table.group < 0 || table.group >= groupCount || table.group > 127)
            throw ContentError(
                table.where, "group " + std::to_string(table.group) + " has no row in the group mask table");
    }
}

void checkSizes(const std::vector<TableSource>& tables) {
    for (const TableSource& table : tables) {
        // Widened before multiplying, so a large row count cannot overflow. Rows of 11 bytes fit
        // up to 5957 times (65527 bytes); one more gives 65538 and is refused. For rows of at
        // least one byte this also keeps the row count within its two bytes in definitions.
        int64_t bytes = static_cast<int64_t>(table.rows.size()) * table.widthSum();
        if (bytes > kMaxBlockBytes)
            throw ContentError(table.where, "the rows take " + std::to_string(bytes) +
                                                " bytes; a table holds at most 65535");
        // definitions stores the column count in a single byte.
        if (table.columns.size() > 255) throw ContentError(table.where, "more than 255 columns");
    }
}

// With named macros the macro index is made from the "macro" lines of the rule table.
void indexNamedMacros(std::vector<TableSource>& tables) {
    TableSource& index = tables[kMacroIndexTable];
    const TableSource& rules = tables[kMacroRuleTable];
    // Without named macros the index table keeps the rows of its own source.
    if (rules.macroStarts.empty()) return;
    if (!index.rows.empty() || index.columns.size() != 1)
        throw ContentError(index.where, "with named macros this table has one column and no rows of its own");
    if (rules.macroStarts.front().firstRow != 0)
        throw ContentError(rules.where, "rule rows before the first 'macro' line belong to no macro");
    for (size_t m = 0; m < rules.macroStarts.size(); ++m) {
        const MacroStart& start = rules.macroStarts[m];
        // A macro runs up to the start of the next one, the last up to the end of the table. With
        // starts 0, 3 and 7 in 10 rows, macro 1 covers rows 3 to 6 and macro 2 rows 7 to 9. A
        // macro without rows gives an empty range and fails the test below.
        int64_t end = m + 1 < rules.macroStarts.size() ? rules.macroStarts[m + 1].firstRow
                                                       : static_cast<int64_t>(rules.rows.size());
        bool unconditional = false;
        for (int64_t r = start.firstRow; r < end; ++r)
            unconditional = unconditional || (rules.rows[static_cast<size_t>(r)][0] & 0xFF) == 0;
        // Stricter than checkMacros, which accepts an unconditional row beyond the start of the
        // next macro.
        if (!unconditional)
            throw ContentError(start.where, "macro '" + start.name + "' has no unconditional rule row");
        // The new row's position is the macro's number and its one cell the first rule row.
        // rowSources grows in step so that errors can name the 'macro' line.
        index.rows.push_back({start.firstRow});
        index.rowSources.push_back(start.where);
    }
}

// Every macro a rule names exists, starts inside the rule table and reaches an unconditional row.
void checkMacros(const std::vector<TableSource>& tables) {
    const TableSource& index = tables[kMacroIndexTable];
    const TableSource& rules = tables[kMacroRuleTable];
    for (size_t m = 0; m < index.rows.size(); ++m) {
        int64_t first = index.rows[m][0];
        // A negative start is raised to 0 only to keep the scan inside the table; the test after
        // the loop still refuses it.
        size_t r = static_cast<size_t>(std::max<int64_t>(first, 0));
        while (r < rules.rows.size() && (rules.rows[r][0] & 0xFF) != 0)
            ++r;
        // The scan ended at the table's end without finding a row whose condition byte is 0. A
        // start beyond the last row ends up here as well, because the loop never runs.
        if (first < 0 || r >= rules.rows.size())
            throw ContentError(index.where,
                               "macro " + std::to_string(m) + " does not reach an unconditional rule row");
    }
    for (const TableSource& table : tables) {
        for (const MacroReference& reference : table.macroReferences) {
            if (reference.macro >= static_cast<int64_t>(index.rows.size()))
                throw ContentError(reference.where,
                                   "macro " + std::to_string(reference.macro) + " does not exist");
        }
    }
}

// Writes the high byte first: 300 becomes 0x01, 0x2C. Higher bits are dropped silently, so the
// value must already have passed checkSizes.
void appendShort(std::vector<uint8_t>& out, int64_t value) {
    out.push_back(static_cast<uint8_t>(value >> 8));
    out.push_back(static_cast<uint8_t>(value));
}

// Writes the tag and the two table counts, then for each table its column count, column widths and
// row count. A table with columns of 1 and 2 bytes and 300 rows gives 2, 1, 2, 0x01, 0x2C.
std::vector<uint8_t> definitions(const std::vector<TableSource>& tables, int startupCount) {
    std::vector<uint8_t> out = {'V', 'D', 'M'};
    out.push_back(static_cast<uint8_t>(startupCount));
    out.push_back(static_cast<uint8_t>(kTableCount - startupCount));
    for (const TableSource& table : tables) {
        out.push_back(static_cast<uint8_t>(table.columns.size()));
        for (const TableColumn& column : table.columns)
            out.push_back(static_cast<uint8_t>(column.width));
        appendShort(out, static_cast<int64_t>(table.rows.size()));
    }
    // The group bytes follow in a block of their own, after the last table's definition, in table
    // order.
    for (const TableSource& table : tables)
        out.push_back(static_cast<uint8_t>(table.group));
    return out;
}

// Writes tables first to end - 1, each block preceded by its length. The fourth header byte is the
// number of the first table; an empty range leaves just the header.
std::vector<uint8_t> rowBlocks(const std::vector<TableSource>& tables, int first, int end) {
    std::vector<uint8_t> out = {'V', 'D', 'B', static_cast<uint8_t>(first)};
    for (int t = first; t < end; ++t) {
        std::vector<uint8_t> blob = tables[static_cast<size_t>(t)].blob();
        appendShort(out, static_cast<int64_t>(blob.size()));
        out.insert(out.end(), blob.begin(), blob.end());
    }
    return out;
}

}  // namespace

std::vector<TableSource> readCheckedTables(const std::filesystem::path& databaseDir, const Symbols& symbols) {
    std::filesystem::path dir = databaseDir / "tables";
    std::vector<std::filesystem::path> files = tableFiles(dir);
    std::vector<TableSource> tables = readTables(files, dir, withMacroNames(files, symbols));
    // Has to come before checkSizes and checkMacros, which would otherwise see the index table
    // without its rows.
    indexNamedMacros(tables);
    // Called only for the error it throws; compile asks again for the count.
    startupTableCount(tables);
    checkPlacement(tables);
    checkGroups(tables, symbols);
    checkSizes(tables);
    checkMacros(tables);
    FlowRules::check(tables, symbols);
    DatabaseLoadJobs::check(tables);
    AdventureTableRules::check(tables);
    PuzzleTableRules::check(tables);
    MetaTableRules::check(tables);
    return tables;
}

void compile(const std::filesystem::path& databaseDir, const Symbols& symbols, ContentPack& pack) {
    std::vector<TableSource> tables = readCheckedTables(databaseDir, symbols);
    int startupCount = startupTableCount(tables);
    SourceLocation source{databaseDir, 0};
    // One startupCount goes into all three resources, so the counts in the definitions agree with
    // the table at which "db" ends and "dbgame" begins.
    pack.add("dbmeta", definitions(tables, startupCount), source);
    pack.add("db", rowBlocks(tables, 0, startupCount), source);
    pack.add("dbgame", rowBlocks(tables, startupCount, kTableCount), source);
}

}  // namespace DatabaseCompiler
