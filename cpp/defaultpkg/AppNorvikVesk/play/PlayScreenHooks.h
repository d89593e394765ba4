// Puts the play screen's operations into the tables through which the layers below reach them:
// the game-data set-up and the canvas resize (the play-screen layout, the shown numbers, the effect
// pool, the end of the blocked HUD layout) and the puzzle rules (the HUD layout, the play area and
// the message box, the timer text). Run once when the game starts.
#pragma once

void installPlayScreenHooks();
