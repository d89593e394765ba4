// What the puzzle rules rely on in the gameplay tables, checked over the compiled tables:
//   - table 11 (points): rows 0 to 36, one for every number of pieces a removal can take, and no
//     negative seconds or points;
//   - table 13 (level flags): rows 0 to 4, one per bonus item kind, and the joker counts of kinds 0
//     to 3 above 0 and different from each other, so that each count names one kind.
#pragma once

#include <vector>

#include "TableSource.h"

namespace PuzzleTableRules {

// Throws a ContentError naming the row (or the table) at the first broken rule.
void check(const std::vector<TableSource>& tables);

}  // namespace PuzzleTableRules
