// The board layouts: content/layouts compiled into "/leveldefinitions", checked against the level
// tables that choose among them.
//
// "/leveldefinitions": an int8 layout count N, then per layout an int8 length L and its L layout
// codes (row by row), then a 32-bit big-endian mask in which bit i marks layout i as shaped. The
// game picks among layouts 0 to N-2 by size and shape; layout N-1 is the tutorial's board.
#pragma once

#include <filesystem>

#include "ContentPack.h"
#include "ValueTypes.h"

namespace LevelDefinitionCompiler {

// Adds "/leveldefinitions". Besides the rules of the sources (LayoutSource) and of the level
// table (LayoutDemand) it checks: at most 32 layouts (one mask bit each); exactly one tutorial
// layout, of the size of level 0 (which must not be drawn), with room for the tutorial's cells and
// a cell at column 1, row 1 the figure can stand on; a layout for every size and shape the level
// table can ask for, and none of another shape with the cell count of such a size (the game tells
// sizes apart by cell count); in every layout at least 14 playable cells, no relic pieces, an inner
// cell for the figure to start on, fixed colours within every level's colour count, and room for
// the relic pieces of goal type 7.
void compile(const std::filesystem::path& contentDir, const Symbols& symbols, ContentPack& pack);

}  // namespace LevelDefinitionCompiler
