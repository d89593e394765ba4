// The game database: sixteen read-only numeric tables. Their definitions come from "/dbmeta", the
// rows of the first tables from "/db" (read at start-up) and the rows of the others from "/dbgame"
// (loaded and dropped with the resource groups). A table's rows are one blob stored column by
// column; gameDataCell reads one cell of it at a time.
//
// Everything read is validated before it is used: a definition or row block that does not fit its
// resource, a column width outside 1 to 4, a block whose size is not rows x the sum of the widths,
// or a group byte that names no group makes the loader fail and answer why (a Status).
#pragma once

#include <cstdint>

#include "runtime/lang/Array.h"
#include "runtime/lang/String.h"

using ByteArrayRef = CountedRef<ByteArray>;

namespace GameData {

// Number of tables the game reads (0 to 15).
inline constexpr int32_t TABLE_COUNT = 16;
// The table that holds the resource group masks.
inline constexpr int32_t GROUP_MASK_TABLE = 8;

using ByteArrayArray = ReferenceArray<ByteArray>;

// The database's static state. The resource names come first, then the tables, in the order the
// statics are created and released.
struct Statics {
    StringRef dbResourceName;          // "/db": rows of the start-up tables
    StringRef dbgameResourceName;      // "/dbgame": rows of the group-loaded tables
    StringRef dbmetaResourceName;      // "/dbmeta": table definitions
    Ref<ByteArrayArray> tableBlobs;    // per table: its cell bytes, null while not loaded
    Ref<ByteArrayArray> columnWidths;  // per table: one width (1 to 4) per column
    Ref<CharArray> rowCounts;          // per table: its row count
    Ref<ByteArray> tableGroups;        // per table: 0 = always needed, else its resource group
    int32_t dbTableCount = 0;          // tables 0 .. dbTableCount - 1 have their rows in "/db"
    int32_t dbgameTableCount = 0;      // the tables after them have their rows in "/dbgame"
};

// The one instance.
Statics& statics();

// Creates the resource names; the tables stay null until loadDefinitions.
void initStatics();
// Releases the resource names and the tables, in the order of their creation.
void releaseStatics();

// What a load answers: Loaded, or why the definitions or rows were refused.
enum class Status {
    Loaded,                 // the definitions or the rows asked for were read
    NoDefinitions,          // rows were asked for before any definitions were read
    DefinitionsMissing,     // "/dbmeta" is missing or longer than the shared buffer
    CountsPastEnd,          // "/dbmeta" ends before the two table counts
    TooFewTables,           // fewer than TABLE_COUNT tables are defined
    DefinitionPastEnd,      // a table's definition runs past the end of "/dbmeta"
    BadColumnWidth,         // a column is not 1 to 4 bytes wide
    GroupsPastEnd,          // "/dbmeta" ends before the group byte of every table
    MaskTableNotAtStartup,  // the group mask table is not a start-up table that is always needed
    MaskTableMisshaped,     // the group mask table is not one column of 3 bytes
    UnknownGroup,           // a table's group byte names no row of the group mask table
    RowsMissing,            // the rows resource is missing or longer than the shared buffer
    BlockPastEnd,           // a table's row block runs past the end of the rows resource
    BlockSizeMismatch,      // a row block's size is not the row count x the sum of the column widths
};

// One line naming the cause, for a message.
const char* describe(Status status);

// Reads "/dbmeta", replaces every table definition (all tables unloaded) and then loads the
// start-up tables. Refused when "/dbmeta" is missing or malformed (the definitions are then left
// as they were) or when loading the start-up tables is refused.
Status loadDefinitions();

// Brings the "/db" tables in line with start-up: tables of group 0 are loaded, tables of any other
// group are dropped. Refused when "/db" is needed and missing or malformed.
Status loadStartupTables();

// Brings the "/dbgame" tables in line with the requested group mask: a table is needed when its
// group is 0 or shares a bit with the mask; loaded tables that are not needed are dropped, needed
// ones that are not loaded are loaded. "/dbgame" is read at most once and only when a table has to
// be loaded. A null mask works over the "/db" tables instead (loadStartupTables). Refused when the
// rows resource is needed and missing or malformed.
Status loadGroupTables(const ByteArrayRef& mask);

// Parses table definitions in the "/dbmeta" format from the first count bytes of the array and
// installs them (every table unloaded). Refused, with nothing changed, when they are malformed (a
// null array or a count outside it counts as missing).
Status installDefinitions(const ByteArrayRef& bytes, int32_t count);

// Number of tables defined (0 before the first definitions).
int32_t tableCount();
// Row count of a table, 0 for a table that does not exist.
int32_t rowCount(int32_t table);
// Whether the table's rows are loaded.
bool isLoaded(int32_t table);

}  // namespace GameData

// The cell (row, column) of a table: its 1 to 4 bytes big-endian, the first byte sign-extended.
// Reads 0 when the table does not exist or is not loaded, or the row or column is out of range.
int32_t gameDataCell(int32_t table, int32_t row, int32_t column);
