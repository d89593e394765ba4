// What the loads must and must not run, checked over the load job groups (table 9), the group masks
// (table 8) and the loading screens (table 0). The game's code requests group 1 (the last start-up
// stage), group 2 (the menus) and, while the first menu loads, groups 2 and 8 together:
//   - the start-up load runs job 1, which reads the stored game record;
//   - none of these loads saves, loads or starts a puzzle, resets the game or switches the
//     language (jobs 0, 2-8): those jobs belong to the loading screens of the actions that need
//     them, and run with every load whose mask shares a bit with their group's.
// No load, the loading screens' included, restores a puzzle and starts one (jobs 3 and 4), and none
// starts a puzzle together with reading the board layouts (jobs 4 and 13), which it needs first.
#pragma once

#include <vector>

#include "TableSource.h"

namespace DatabaseLoadJobs {

// Throws a ContentError naming the job's row, the loading screen's row (or the table) at the first
// broken rule.
void check(const std::vector<TableSource>& tables);

}  // namespace DatabaseLoadJobs
