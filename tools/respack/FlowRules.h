// The screen flow rules the game's flow engine relies on but a single table cannot see, checked
// over the compiled tables 0 to 4 (and the group masks of table 8):
//   - a command takes a soft-key slot from 0 to 5 (table 1);
//   - a key binding belongs to a screen and reacts to a code the flow hands out: a command 0-55,
//     a pseudo key (TIMEOUT, ANY, HINT, INIT_FAILED, LOADING_DONE, STAGE_DONE, LOAD_FAILED,
//     PAGE_CHANGED) or a game action (UP, LEFT, RIGHT, DOWN, FIRE) (table 4);
//   - a loading screen loads a group whose mask is not empty, a text screen names one of the six
//     text screens (table 0);
//   - the first screen is entered from no screen, so its bindings cannot go back, neither
//     themselves nor through a macro they reach (tables 3 and 4).
// Screens named anywhere are checked against the screen catalogue as the values are read.
#pragma once

#include <vector>

#include "TableSource.h"

namespace FlowRules {

// Throws a ContentError naming the row's line at the first broken rule.
void check(const std::vector<TableSource>& tables);

}  // namespace FlowRules
