// Connects the meta-game (game modes, experiences, the tutorial) to the parts of the game that
// report to it through hook tables: the puzzle rules (experience events, tutorial steps and
// triggers, the mode's level and score) and the new-game reset of the game record. Installed once
// when the game starts; remove puts the defaults back.
#pragma once

namespace MetaGameHooks {

void install();
void remove();

}  // namespace MetaGameHooks
