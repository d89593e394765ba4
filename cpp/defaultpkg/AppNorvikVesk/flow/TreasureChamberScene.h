// The treasure chamber at the end of an adventure location: the treasures collected fall from
// above the screen and out at its bottom (at most 128 of them, one per treasure).
#pragma once

// The treasures still on the screen, from the last one down; those that have fallen below the
// screen are not drawn.
void paintTreasureShower();
