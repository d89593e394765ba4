// The chain: the cells the figure has left that fit together, in the order it left them. A cell
// fits when it has the chain's colour, is a joker, or is a relic under the relic rule; the first
// colour that joins gives the chain its colour. The chain's stored part (codes, cells, masks and
// counts) is in the board state block.
#pragma once

#include <cstdint>

// What the stored block does not keep of the chain.
struct ChainState {
    bool chainOffTarget = false;       // the removed chain had the colour the goal punishes
    bool chainEndedByDeadEnd = false;  // the chain ended because no move was left
    int32_t chainAddTime = 0;          // play-clock time of the last addition
};

ChainState& chainState();

// Whether the cell can join the chain now (measured against the figure's present cell).
bool canExtendChain(int32_t cell);
// A relic of this code may join: the chain holds no relic yet and is long enough for its rank (a
// relic of rank r needs a chain of r + 2 pieces with it).
bool relicFits(int32_t code);
bool isInChain(int32_t cell);
// Appends the cell with the code it holds.
void addToChain(int32_t cell);
// Empties the chain and what the removal animation keeps of it.
void clearChain();
// Under the avoid-a-colour goal the chain has the target colour; under the only-one-colour goal it
// has another colour.
bool isChainOffTarget();
