// The animations of the figure that the puzzle and the adventure room share: for each kind its
// number of sprite frames per facing, the play-clock frames each of them is shown, the first
// sprite frame and where its row of the move-progress table starts. The figure's sprite frames are
// grouped by facing: a kind's frames for facing up, right, down and left follow one another.
#pragma once

#include <cstdint>

namespace FigureAnimTable {

// Animation kinds.
inline constexpr int32_t STANDING = 0;
inline constexpr int32_t WALKING = 1;     // the hero in the adventure room
inline constexpr int32_t SHORT_MOVE = 2;  // a move of one or two cells; the hero's hop
inline constexpr int32_t ROPE_MOVE = 3;   // a long move on the rope; the hero's swing-in
inline constexpr int32_t LEVEL_WON = 4;
inline constexpr int32_t LEVEL_FAILED = 5;
inline constexpr int32_t CELL_CLEARED = 6;
inline constexpr int32_t KIND_COUNT = 7;

struct AnimKind {
    int32_t steps;          // sprite frames per facing
    int32_t ticksPerStep;   // play-clock frames per sprite frame
    int32_t firstFrame;     // first sprite frame (facing up)
    int32_t progressStart;  // first entry of the kind's row in the move-progress table
};

// The row of a kind; kinds outside 0..6 read as standing.
const AnimKind& kind(int32_t animKind);

}  // namespace FigureAnimTable

// The first sprite frame of a kind for a facing (MoveDirection 1 up, 2 right, 4 down, 8 left);
// any other facing gives the frame one facing before the first.
int32_t figureFrameIndex(int32_t animKind, int32_t facing);

// How much of a move is still to go at a step of a kind's animation, in 32nds (the kind's row of
// the move-progress table from its start; a negative step reads as step 0, a step past the table
// as 0).
int32_t figureMoveProgress(int32_t animKind, int32_t step);
