// How a level ends: won (the goal is reached), failed (time ran out, the goal can no longer be
// reached, or a cheat), or for want of a move (won only when a holes or walls goal met its target).
// A level ends once: the first end decides, and a later one changes nothing, so the time bonus and
// the level-end experience events come once. The board finishes the sub-state it is in; the first
// input frame after that starts the fade.
#pragma once

// The level is won.
void endLevelWon();
// The level is failed.
void endLevelFailed();
// The level ends won or failed.
void endLevel(bool won);
// No move is left.
void endLevelNoMoves();
