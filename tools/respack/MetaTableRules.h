// What the high scores and the tutorial rely on in the gameplay tables, checked over the compiled
// tables:
//   - table 12 (default high scores): rows 0 to 29, six for each of the five tables, none negative,
//     and each table's six running from highest to lowest, since an inserted score moves the lower
//     entries down and the best entry is taken to be the first;
//   - table 13 (level flags) row 0 column 1 is 1: the tutorial's step that waits for the points item
//     has the player remove a chain with one joker.
#pragma once

#include <vector>

#include "TableSource.h"

namespace MetaTableRules {

// Throws a ContentError naming the row (or the table) at the first broken rule.
void check(const std::vector<TableSource>& tables);

}  // namespace MetaTableRules
