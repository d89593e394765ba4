// Gates switch between open and closed at every landing (an open gate under the figure stays
// open); a cracking stone wears one stage each time the figure leaves it and finally breaks into a
// hole, which a random colour fills after the player's next two scored removals. The pending holes
// are stored in the board state block (at most 18).
#pragma once

#include <cstdint>

struct GateState {
    int32_t gateToggleTime = 0;  // play-clock time of the last switch
};

GateState& gateState();

// Switches every gate; answers whether any changed.
bool toggleGates();
// Wears the stone on the cell the figure has just left by one stage, then refills the holes due.
void advanceStone();
// Fills the pending holes whose turn has come with random colours.
void refillDueHoles();
