/*
 * Rewrites gate and cracking-stone cells on the board and keeps a queue of broken stones that wait
 * to become coloured cells. advanceStone appends to the queue and then has refillDueHoles take
 * what is due from its front; both measure the wait in scored removals, not in time. The queue
 * lives in the board state block, the time of the last gate switch in gateState.
 */
#include "cpp/defaultpkg/AppNorvikVesk/play/GatesAndStones.h"

#include "cpp/defaultpkg/AppNorvikVesk/play/BonusItems.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/CellCodes.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/PuzzleBoard.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/PuzzleState.h"

namespace {

// A broken stone's hole is filled after this many more scored removals.
constexpr int32_t kRemovalsUntilRefill = 2;

}  // namespace

GateState& gateState() {
    static GateState state;
    return state;
}

bool toggleGates() {
    const int32_t figureCell = boardState().cursorCell;
    bool changed = false;
    // A cell's code is read once before it is rewritten, so a gate just closed is not reopened in
    // the same pass.
    for (int32_t cell = 0; cell < boardCellCount(); ++cell) {
        const int32_t code = cellCode(cell);
        if (code == CellCode::OPEN_GATE && cell != figureCell) {
            setCellCode(cell, CellCode::CLOSED_GATE);
            changed = true;
        } else if (code == CellCode::CLOSED_GATE) {
            setCellCode(cell, CellCode::OPEN_GATE);
            changed = true;
        }
    }
    if (changed) gateState().gateToggleTime = playClockTime();
    return changed;
}

void advanceStone() {
    BoardStateBlock& s = boardState();
    const int32_t cell = s.previousCell;
    // One stage per departure: 15 -> 16 -> 17 -> hole.
    switch (isBoardCell(cell) ? cellCode(cell) : CellCode::NONE) {
        case CellCode::FRESH_STONE:
            setCellCode(cell, CellCode::CRACKED_STONE);
            break;
        case CellCode::CRACKED_STONE:
            setCellCode(cell, CellCode::CRUMBLING_STONE);
            break;
        case CellCode::CRUMBLING_STONE:
            // With every pending slot taken the stone holds until one is free.
            if (s.pendingRefillCount >= BoardStateBlock::REFILL_SLOTS) break;
            setCellCode(cell, CellCode::HOLE);
            collectBonusItem(cell, false);
            s.pendingRefillCells[static_cast<size_t>(s.pendingRefillCount)] = static_cast<int8_t>(cell);
            // A stone that breaks at 5 scored removals is due at 7, so the refill at the end of
            // this call leaves the new hole alone.
            s.pendingRefillDue[static_cast<size_t>(s.pendingRefillCount)] =
                s.scoredRemovals + kRemovalsUntilRefill;
            s.pendingRefillCount += 1;
            break;
        default:
            break;
    }
    refillDueHoles();
}

void refillDueHoles() {
    BoardStateBlock& s = boardState();
    int32_t due = 0;
    // Stops at the first entry not yet due, which relies on the queue being in due order.
    // Appending with a fixed delay keeps that order as long as scoredRemovals does not fall.
    while (due < s.pendingRefillCount && s.pendingRefillDue[static_cast<size_t>(due)] <= s.scoredRemovals) {
        setCellCode(s.pendingRefillCells[static_cast<size_t>(due)], randomColour());
        ++due;
    }
    if (due == 0) return;
    // Moves the rest to the front: with 3 pending and 2 due, entry 2 goes to slot 0 and the count
    // becomes 1.
    for (int32_t i = due; i < s.pendingRefillCount; ++i) {
        s.pendingRefillCells[static_cast<size_t>(i - due)] = s.pendingRefillCells[static_cast<size_t>(i)];
        s.pendingRefillDue[static_cast<size_t>(i - due)] = s.pendingRefillDue[static_cast<size_t>(i)];
    }
    s.pendingRefillCount -= due;
}
