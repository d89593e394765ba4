// The screen flow rules the game's flow engine relies on but a single table cannot see, checked
// over the compiled tables 0 to 4 (with the group masks of table 8, the load jobs of table 9 and the
// game's own command masks of flow/ScreenCommandMasks.cpp):
//   - a command takes a soft-key slot from 0 to 5; command 11 (a text's next page) slot 0 or 5;
//   - a key binding belongs to a screen and reacts to a code the flow hands out: a command 0-55,
//     a pseudo key or a game action; command bindings only for commands the screen may offer, and
//     every command it may offer has a binding (the game's masks keep the sound options 23 to 25
//     off the model lists and every command list within its 16 rows);
//   - pseudo keys are bound where they arrive: a loading screen's done and failed keys, the
//     initialisation-failed key where the more-games item is set up, the play screens' hint and
//     stage-done keys; a screen with a timeout (or whose frame action posts the timeout key) has an
//     unconditional timeout binding;
//   - every list screen offers its confirming command in slot 0 or 5 (a tap on the selected row
//     posts that slot's command);
//   - content types fit the screen's template: text only on message, text-view, paged and result
//     screens (messages on text screen 3 or 4, the web-address dialog on 4, text views on 0 or 5,
//     paged views on 1), list only and always on the nine list screens, loading only on the busy screens; a screen
//     whose text the game composes has static text 0, any other text screen a catalogued text;
//   - the actions of a screen's own list run only there;
//   - macro rows go to a screen or another macro;
//   - and the path rules (FlowPathRules): every catalogued screen is reached from the first screen
//     unless it is declared unused with a reason; no screen is a dead end; "back" always has a screen
//     to go to; the game screen is entered only after a puzzle was started or restored; the
//     adventure result's bonus is added once and its experience notice shown once.
// Screens named anywhere are checked against the screen catalogue as the values are read.
#pragma once

#include <vector>

#include "TableSource.h"
#include "ValueTypes.h"

namespace FlowRules {

// Throws a ContentError naming the row's line at the first broken rule.
void check(const std::vector<TableSource>& tables, const Symbols& symbols);

}  // namespace FlowRules
