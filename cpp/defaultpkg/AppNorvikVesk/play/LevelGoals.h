// The goal of the running level: its type, the number to reach, the progress made, the per-colour
// counters of the plain goal and the target colour of the colour goals. The goal state is the goal
// block of the puzzle record. The goal tells the rules whether it is reached or can still be
// reached, keeps its progress after every removal and changes the target colour.
#pragma once

#include <cstdint>

#include "runtime/lang/String.h"

namespace GoalType {
inline constexpr int32_t NONE = -1;
inline constexpr int32_t PLAIN = 0;         // piecesPerColour pieces of every colour
inline constexpr int32_t LONG_CHAIN = 1;    // one chain of goalTarget pieces
inline constexpr int32_t HOLES = 2;         // removed pieces leave holes
inline constexpr int32_t WALLS = 3;         // removed pieces leave closed gates
inline constexpr int32_t MARKERS = 4;       // removed pieces leave markers
inline constexpr int32_t AVOID_COLOUR = 5;  // pieces of the target colour cost points
inline constexpr int32_t ONLY_COLOUR = 6;   // only the target colour scores
inline constexpr int32_t RELICS = 7;        // collect the relics placed at set-up
inline constexpr int32_t LAST = RELICS;
}  // namespace GoalType

// Goal types whose removed pieces leave holes, walls or markers instead of new colours.
bool goalRefillsWithSpecials(int32_t goalType);

// What the goal block does not keep.
struct GoalRuntime {
    // The colour a zero-point removal of a bonus clear must have to count for the goal: the last
    // colour that clear met, -1 when none.
    int32_t removalColour = -1;
};

GoalRuntime& goalRuntime();

// Counts one removed piece of a colour; answers true when it completes the plain goal.
bool countColourRemoval(int32_t colour);
bool allColoursCollected();
// Game modes 1 and 2, the modes with goal types.
bool isGoalMode();
// A goal of types 2 to 7 in a goal mode: progress compared with the target.
bool isProgressGoal();
bool isGoalReached();
// Goal types 2 and 3 with their target met: how a level ends when time or moves run out.
bool isFillGoalReached();
// After a removal: the gone colours of the holes goal; answers whether a long chain reached its
// target.
bool updateGoalState();
// Keeps the progress after a removal that scored the points.
void advanceGoalProgress(int32_t points, int32_t colour, int32_t count, int32_t removalNumber,
                         int32_t relicsInMove, int32_t scoredColour, bool colourGoalCheck,
                         bool countZeroPoints);
// Under the markers goal, a removal of three or more turns every piece of its colour into a marker.
void convertColourOnMarkerGoal(int32_t colour, int32_t count);
bool isTargetColour(int32_t colour);
// Draws another target colour (it stays when only one colour is in play).
void rerollTargetColour();
void announceTargetColourAvoid();
void announceTargetColourOnly(int32_t value);

// Ends the level when a fill goal can no longer be reached.
void checkGoalStillReachable();
bool isGoalReachable();
bool colourHasRemovableGroup(int32_t colour);
bool cellHasRemovableGroup(int32_t cell);
// Pieces like the cell's own (or jokers) along a line from it up to a closed gate or the edge.
int32_t countLine(int32_t cell, int32_t direction);

// The goal described for the player; null outside the goal modes.
StringRef goalText();
StringRef goalTypeName(int32_t type);
StringRef levelResultTitle();
// The score of the running game for the result and high-score screens, the level that just ended
// included (whether or not its points have joined the mode's score yet).
int32_t runningGameScore();
