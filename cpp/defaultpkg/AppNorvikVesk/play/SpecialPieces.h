// Pieces a removal leaves behind: now and then a removed cell becomes a marker, a cracking stone or
// a gate (the chance growing with every scored removal of the level), and a long chain leaves a
// joker.
#pragma once

#include <array>
#include <cstdint>

namespace SpecialPieceChances {
// Percent of a marker, a stone and a gate, in this order.
inline constexpr std::array<int32_t, 3> USUAL = {40, 25, 35};
// The same under the adventure event that brings more gates.
inline constexpr std::array<int32_t, 3> MORE_GATES = {30, 20, 50};
}  // namespace SpecialPieceChances

// After a removal of n pieces (from a bonus clear or from the chain): perhaps turns one removed
// cell into a special piece.
void placeSpecialPiece(int32_t n, bool fromBonusClear);
// After a removal of n pieces: a chain at least as long as the joker threshold leaves a joker on
// one of its cells.
void placeJoker(int32_t n);
// A cell of the bonus clear picked at random, -1 when there is none.
int32_t randomClearedCell();
