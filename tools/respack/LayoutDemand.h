// Which board layouts the level tables can ask for. A level n uses row min(n, 19) of the level
// layout table (table 15): a board width (-1: 5 or 6), a row count (-1: 4 or 5 at width 5, 5 or 6
// at width 6), a layout choice (0: shaped from level 6 on, seven times in ten; 1: plain; 2:
// shaped), the colour count and the pieces per colour. The game then picks at random among the
// layouts of that size and shape, so every size and shape a row can ask for needs one:
// - plain at every size, as goal types 2 and 3 refuse shaped boards whatever the choice says;
// - shaped where the choice can ask for it, except at widths 4 and 5 with 4 rows, which the game
//   never gives a shaped layout.
#pragma once

#include <filesystem>
#include <vector>

#include "ContentError.h"
#include "ValueTypes.h"

// One row of the level layout table with the line it is written on.
struct LevelLayoutRow {
    int width = 0;
    int rows = 0;
    int choice = 0;
    int colours = 0;
    int piecesPerColour = 0;
    SourceLocation where;
};

// One size and shape a level can ask for, with the table row that asks first.
struct LayoutNeed {
    int width = 0;
    int rows = 0;
    bool flagged = false;
    int tableRow = 0;
    SourceLocation where;
};

namespace LayoutDemand {

inline constexpr int kLevelLayoutTable = 15;
inline constexpr int kGoalWeightTable = 14;
inline constexpr int kLevelRows = 20;
inline constexpr int kMaxColours = 4;

// The rows of table 15 from the database sources, checked: 20 rows; width -1 or 4 to 6; rows -1
// or 1 to 6; choice 0 to 2; colours 2 to 4 (1 only when goal types 5 and 6, which pick a target
// colour among the others, have no weight); pieces per colour -1 or above 0, and colours x pieces
// at most 99.
std::vector<LevelLayoutRow> readLevelRows(const std::filesystem::path& databaseDir, const Symbols& symbols);

// Every size and shape the rows can ask for, each once.
std::vector<LayoutNeed> needs(const std::vector<LevelLayoutRow>& rows);

}  // namespace LayoutDemand
