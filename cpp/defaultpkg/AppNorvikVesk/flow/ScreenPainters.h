// The static set-up of the screen painters, one step of the game's ordered class set-up: the
// background cache, the list styles and the list window start empty, and the list styles are
// rebuilt wherever the layout is computed (the game-data set-up and every screen-size change).
#pragma once

namespace ScreenPainters {

void initStatics();
void releaseStatics();

// Puts the painters' operations into the tables through which the gameplay reaches them: the
// level-result flag and the cache reset of the puzzle rules, the background redraw of the
// adventure. Run once when the game starts.
void installGameHooks();

}  // namespace ScreenPainters
