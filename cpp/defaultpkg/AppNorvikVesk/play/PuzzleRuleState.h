// The puzzle rules' own state (what the puzzle record's blocks do not store) back to its start
// values: the board layout, the figure, the chain, the items, treasures and gates, the removal
// animation, the goal, the timer, the play update, the messages and the popups.
#pragma once

// Run with the game's static set-up and release; the message texts are let go.
void resetPuzzleRuleState();
