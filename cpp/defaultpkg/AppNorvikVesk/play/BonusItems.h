// Bonus items hidden under board cells and the wandering treasures that walk the board. An item is
// held by a cell that is in the bonus mask and in exactly one kind mask (both in the board state
// block). Items of kinds 0 to 3 are triggered when their cell is landed on, refilled or broken;
// a wandering treasure (kind 4) ends rays, is never a landing, and is collected when a clear or a
// refill reaches its cell.
#pragma once

#include <cstdint>

#include "cpp/defaultpkg/AppNorvikVesk/play/CellBits.h"

namespace BonusItemKind {
inline constexpr int32_t POINTS = 0;          // +1000 points
inline constexpr int32_t TIME = 1;            // +15 s of level time
inline constexpr int32_t SPECIALS_CLEAR = 2;  // +2000 points; by the player: every special piece cleared
inline constexpr int32_t CLEAR_ALL = 3;       // by the player: every piece cleared
inline constexpr int32_t TREASURE = 4;        // +2000 points; moves at every move of the figure
inline constexpr int32_t COUNT = 5;
}  // namespace BonusItemKind

// What the stored block does not keep of the items.
struct BonusItemState {
    int32_t bonusSpawnCell = -1;  // the cell of an item made from jokers, until its effect shows
};

BonusItemState& bonusItemState();

// The kind of the item under the cell (0..4), -1 when none.
int32_t bonusKindAt(int32_t cell);
bool hasBonusItem(int32_t cell);
bool hasTreasure(int32_t cell);
// The cell mask of a kind; null outside 0..4.
CellBitSet* bonusKindMaskOf(int32_t kind);
// Puts an item of a kind on the cell (replacing any other item there) or takes it away. A cell off
// the board or a kind outside 0..4 changes nothing.
void setBonusItem(int32_t kind, int32_t cell, bool on);

// Triggers the item under the cell, if any: by the player when landed on, else by a refill or a
// breaking stone.
void collectBonusItem(int32_t cell, bool byPlayer);
void collectPointsItem(int32_t cell);
void collectTimeItem(int32_t cell);
void collectSpecialsClearItem(int32_t cell, bool byPlayer);
void collectClearAllItem(int32_t cell, bool byPlayer);
// A treasure: 2000 points; with the message flag the treasure text is queued.
void collectTreasure(int32_t cell, bool withMessage);
// Collects every treasure on the board, highest cell first, with one message for all.
void collectAllTreasures();

// After a removed chain with jokers in it: the item whose joker count the level-flag table gives.
void createBonusFromJokers(int32_t jokers);
void placeBonusFromChain(int32_t kind);
// A cell of the chain for a board-clearing item: the first holding a colour from a random start,
// else the last one tried; -1 for an empty chain.
int32_t chainCellForBigBonus();
// A cell of the chain that can hold an item (not the figure's, not an open gate); -1 when none.
int32_t chainCellForBonus();
// Landable, a relic only when it may join the chain, no treasure on it.
bool canHoldBonus(int32_t cell);
// An item of a kind on a random cell, with its appearing effect; nothing when no cell can take it.
void placeBonusItem(int32_t kind);
// A random cell that can take a new item, -1 when none can.
int32_t randomBonusCell();
