// The board of a level on the play screen: every cell's tile and content in painting order, the
// chain's highlight and sparkles, the removal (cracks, removed pieces, pieces popping back in),
// the bonus items and wandering treasures, the landing marks with their bob and burst, the
// shiver of the pieces when time runs low, and the figure at its cell. The landing marks are also
// touch targets: a tap on one asks the figure to move there.
#pragma once

// Paints the board in the content area's box (live paints of the play screen only).
void paintBoard();
