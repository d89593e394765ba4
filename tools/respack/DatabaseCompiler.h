// The game database: the sixteen tables of content/database/tables/*.table compiled into
// "/dbmeta" (definitions and group bytes), "/db" (rows of the start-up tables) and "/dbgame"
// (rows of the group-loaded tables).
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "ContentPack.h"
#include "TableSource.h"
#include "ValueTypes.h"

namespace DatabaseCompiler {

// Adds the three resources to the pack. Besides the rules of each table source it checks what
// the game relies on: tables 0 to 15 each once; the start-up tables first; tables 0 to 4 and 8
// start-up tables of no group; tables 5, 6, 7 and 9 of no group; table 8 one column of 3 bytes
// with a row for every group; blocks of at most 65535 bytes; every macro that a rule names
// present and ending in an unconditional row; the screen flow rules of FlowRules, the load job
// rules of DatabaseLoadJobs and the gameplay table rules of AdventureTableRules.
void compile(const std::filesystem::path& databaseDir, const Symbols& symbols, ContentPack& pack);

// The sixteen tables, read and checked as compile does, for compilers that check content against
// the database (table 0 first).
std::vector<TableSource> readCheckedTables(const std::filesystem::path& databaseDir, const Symbols& symbols);

}  // namespace DatabaseCompiler
