// What the adventure's draws rely on in the gameplay tables, checked over the compiled tables:
//   - table 10 (event percentages): each 0 to 100, together at most 100, and kind 1 above 0 —
//     the event draw is redrawn while a kind is held back, and kind 1 never is;
//   - table 13 row 4 column 0 (the first level of bonus item 4, which also sets the room from which
//     event kinds 2 and 3 happen) at least 1;
//   - table 14 (goal weights): at least two goal types with a weight above 0, since a room offers
//     two different goals.
#pragma once

#include <vector>

#include "TableSource.h"

namespace AdventureTableRules {

// Throws a ContentError naming the row (or the table) at the first broken rule.
void check(const std::vector<TableSource>& tables);

}  // namespace AdventureTableRules
