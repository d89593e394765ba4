/*
 * Turns cells emptied by a removal into special pieces by writing new codes onto the board.
 * Nothing is placed in the tutorial or while the goal type itself refills with specials. The cells
 * come from the shared board state: the chain's cell list after a chain, the removal mask after a
 * bonus clear. Both must therefore still describe the removal when these functions run.
 */
#include "cpp/defaultpkg/AppNorvikVesk/play/SpecialPieces.h"

#include <algorithm>

#include "cpp/defaultpkg/AppNorvikVesk/play/CellCodes.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/LevelGoals.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/PlayRuleHooks.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/PuzzleBoard.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/PuzzleState.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/FixedMath.h"

namespace {

constexpr int32_t kShortestRemovedChain = 3;
// The chance of a special piece grows by this many percent with each scored removal.
constexpr int32_t kPercentPerScoredRemoval = 2;
// Adventure events that change the special pieces.
constexpr int32_t kNoGatesEvent = 4;
constexpr int32_t kMoreGatesEvent = 5;

bool adventureEventPending(int32_t kind) {
    return currentGameMode() == GameModes::ADVENTURE && playRuleHooks().pendingEventKind() == kind;
}

}  // namespace

void placeSpecialPiece(int32_t n, bool fromBonusClear) {
    if (n < kShortestRemovedChain || goalRefillsWithSpecials(goals().goalType) || inTutorial()) return;
    // With 10 scored removals only rolls below 20 pass; with none scored yet no roll can pass.
    if (randomPercent() >= kPercentPerScoredRemoval * boardState().scoredRemovals) return;
    // The cap of 36 bounds the index into the chain's cell list, however large n is.
    const int32_t target = fromBonusClear
                               ? randomClearedCell()
                               : boardState().chainCells[static_cast<size_t>(randomBelow(std::min(n, 36)))];
    if (target < 0) return;
    const int32_t r = randomPercent();
    const auto& chances =
        adventureEventPending(kMoreGatesEvent) ? SpecialPieceChances::MORE_GATES : SpecialPieceChances::USUAL;
    int32_t sum = 0;
    // Running sum over the percentages: with USUAL a roll of 50 passes 40 and stops at 65, a
    // stone; with MORE_GATES it passes 30 and 50 and ends as a gate.
    for (size_t entry = 0; entry < chances.size(); ++entry) {
        sum += chances[entry];
        if (sum <= r) continue;
        if (entry == 0) {
            setCellCode(target, CellCode::MARKER);
        } else if (entry == 1) {
            setCellCode(target, CellCode::FRESH_STONE);
        } else if (!adventureEventPending(kNoGatesEvent)) {
            // The same roll picks the gate's state, odd for open: 71 gives an open gate, 70 a
            // closed one. Under the no-gates event the cell stays as it is, with no second roll.
            setCellCode(target, r % 2 != 0 ? CellCode::OPEN_GATE : CellCode::CLOSED_GATE);
        }
        return;
    }
}

void placeJoker(int32_t n) {
    const BoardStateBlock& s = boardState();
    if (goalRefillsWithSpecials(goals().goalType) || inTutorial() || n < s.jokerThreshold) return;
    if (s.chainLength <= 0) return;
    setCellCode(s.chainCells[static_cast<size_t>(randomBelow(s.chainLength))], CellCode::JOKER);
}

int32_t randomClearedCell() {
    const BoardStateBlock& s = boardState();
    // Picks the k-th set bit counted from the highest cell: with cells 3, 8 and 20 set and k = 1,
    // cell 20 is skipped and 8 is returned.
    const int32_t k = randomBelow(s.removalCount);
    int32_t seen = 0;
    for (int32_t cell = BOARD_CELL_LIMIT - 1; cell >= 0; --cell) {
        if (!testCellBit(s.removalMask, cell)) continue;
        if (seen == k) return cell;
        ++seen;
    }
    return -1;
}
