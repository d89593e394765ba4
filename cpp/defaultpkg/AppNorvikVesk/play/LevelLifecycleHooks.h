// Puts the level lifecycle's operations into the tables through which the modules around it
// reach them: the board's update and level-end fade for the play update, the cell of the item the
// specials-clear cheat places, and the board brought to rest before a puzzle record is saved. Run
// once when the game starts; the removal puts the defaults back.
#pragma once

void installLevelLifecycleHooks();
void removeLevelLifecycleHooks();
