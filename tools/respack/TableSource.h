// One game database table as written in content/database/*.table, parsed and checked:
//
//   table 0 ScreenTable           the table's number (0 to 15) and a name for people
//   storage db                    "db" (rows read at start-up) or "dbgame" (group-loaded)
//   group always                  the resource group it is loaded with; "always" = 0
//   rows 99 key screen            a fixed row count with row keys of a value type ...
//   rows auto                     ... or as many rows as are written, in order
//   column frame width 4 action   a column with one field: name, width in bytes 1 to 4, type
//   column width 4                a column packed from fields that follow:
//     field enter bits 16-23 action default none
//   row MainMenu enter=initGameData timeout=3000
//   row MainMenu 3000             values without a name fill the fields in order
//   macro NAME                    (macro rule table only) the rows below, up to the next macro
//                                 line, are transition macro NAME
//   unused SCREEN REASON...       (screen table only) a screen the flow leaves out on purpose,
//                                 with the reason why
//
// Fields not written take their default (0 unless given). Every value must fit its field, taken
// as signed or unsigned; every field must lie inside its column.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "ContentError.h"
#include "ValueTypes.h"

struct TableField {
    std::string name;
    int lowBit = 0;
    int highBit = 0;
    ValueType type = ValueType::Number;
    int64_t defaultValue = 0;
    SourceLocation where;
};

struct TableColumn {
    int width = 0;  // bytes
    std::vector<TableField> fields;
};

// A value of a "target" field that names a macro, kept to be checked against the macro table.
struct MacroReference {
    int64_t macro = 0;
    SourceLocation where;
};

// Where a named macro's rows start in the macro rule table.
struct MacroStart {
    std::string name;
    int64_t firstRow = 0;
    SourceLocation where;
};

// A screen that the screen table declares unused, with its reason.
struct UnusedScreen {
    int64_t screen = 0;
    std::string reason;
    SourceLocation where;
};

struct TableSource {
    int number = -1;
    std::string name;
    bool inStartupRows = true;  // storage db
    int64_t group = 0;
    std::vector<TableColumn> columns;
    std::vector<std::vector<int64_t>> rows;  // rows[r][c]: the column's packed value
    std::vector<SourceLocation> rowSources;  // the line of rows[r]; the table line for a row not written
    std::vector<MacroReference> macroReferences;
    std::vector<MacroStart> macroStarts;
    std::vector<UnusedScreen> unusedScreens;
    SourceLocation where;

    // The column-major cell bytes the game reads.
    std::vector<uint8_t> blob() const;
    // A cell as the game reads it: big-endian with the first byte signed; 0 outside the table.
    int64_t cellValue(size_t row, size_t column) const;
    // The line of a row (the table line for a row not written or outside the table).
    SourceLocation rowLocation(size_t row) const;
    int widthSum() const;
};

namespace TableSourceReader {

TableSource read(const std::filesystem::path& path, const Symbols& symbols);
// The names of the "macro NAME" lines of a table source, in order (before the tables are read, so
// that rules anywhere can name macros).
std::vector<std::pair<std::string, SourceLocation>> macroNames(const std::filesystem::path& path);

}  // namespace TableSourceReader
