/*
 * Carries out a bonus clear on the cells already set in removalMask. startBonusClear keeps a copy
 * of the board, then scoreBonusClear replaces the pieces and awards points, time and goal progress
 * in the same call. The mask, kind and counts stay in the board state afterwards, so that the
 * removal can still be shown, until resetBonusClear empties them. The caller therefore has to fill
 * the mask before the start and reset only when the removal is over.
 */
#include "cpp/defaultpkg/AppNorvikVesk/play/BonusClear.h"

#include "cpp/defaultpkg/AppNorvikVesk/play/BonusItems.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/CellCodes.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/Chain.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/LandingResolution.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/LevelEnd.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/LevelGoals.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/LevelScore.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/LevelTimer.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/MessageQueue.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/PlayRuleHooks.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/PuzzleBoard.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/PuzzleState.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/ScorePopups.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/SpecialPieces.h"

namespace {

constexpr int32_t kPieceRemovedEvent = 4;
// A specials clear of fewer cells than this scores nothing.
constexpr int32_t kLeastScoredSpecialsClear = 3;

}  // namespace

void startBonusClear(int32_t kind) {
    BoardStateBlock& s = boardState();
    s.removalKind = kind;
    s.removalCount = countCellBits(s.removalMask);
    // Copied before scoring, because scoreBonusClear refills the cells and the old codes would be
    // lost.
    s.boardBeforeClear = board().cells;
    // Only a clear-all drops the chain, and only when the two share a cell. A specials clear
    // leaves it standing.
    if (kind == BonusItemKind::CLEAR_ALL && (s.removalMask & s.chainMask) != 0) clearChain();
    if (s.removalCount > 0) s.chainScored = true;
    scoreBonusClear();
}

void scoreBonusClear() {
    BoardStateBlock& s = boardState();
    chainState().chainOffTarget = isChainOffTarget();
    int32_t jokers = 0;
    int32_t relics = 0;
    int32_t lastColour = -1;
    for (int32_t cell = 0; cell < BOARD_CELL_LIMIT; ++cell) {
        if (!testCellBit(s.removalMask, cell)) continue;
        // The code is read before refillCell puts a new piece into the cell.
        const int32_t code = cellCode(cell);
        if (code == CellCode::JOKER) {
            ++jokers;
        } else if (isColourCode(code)) {
            // Colour codes 1 to 4 map to slots 0 to 3. The counts are added to and not set, so
            // they must be zero at the start, which resetBonusClear sees to.
            s.clearedPerColour[static_cast<size_t>(code - 1)] += 1;
            countColourRemoval(code);
            lastColour = code;
        } else if (isRelicCode(code)) {
            ++relics;
        }
        refillCell(cell);
        if (!inTutorial()) playRuleHooks().recordExperienceEvent(kPieceRemovedEvent, 0);
    }
    // A zero-point removal still counts for the goal when it is of the colour met last here.
    goalRuntime().removalColour = lastColour;
    // Remembered before the loop, since the goal progress made for one colour can change the
    // target for the next.
    const int32_t savedTarget = goals().targetColour;
    // A specials clear of 1 or 2 cells ends here: its pieces are already replaced and counted, but
    // points, time and the win test are skipped.
    if (s.removalKind == BonusItemKind::SPECIALS_CLEAR && s.removalCount < kLeastScoredSpecialsClear) return;

    const bool doubled = s.removalKind == BonusItemKind::SPECIALS_CLEAR && !isTargetColour(lastColour);
    bool targetUnchanged = true;
    for (int32_t colour = CellCode::FIRST_COLOUR; colour <= CellCode::LAST_COLOUR; ++colour) {
        // Once the target has changed, the flag stays false for the remaining colours.
        if (s.removalKind == BonusItemKind::CLEAR_ALL && goals().targetColour != savedTarget)
            targetUnchanged = false;
        // Jokers count towards each colour. With 3 pieces of colour 1 and 2 jokers, colour 1
        // scores as 5 and a colour without pieces as 2.
        const int32_t n = s.clearedPerColour[static_cast<size_t>(colour - 1)] + jokers;
        const int32_t points = pointsForRemoval(n, colour, 0, doubled);
        addScore(points, true, s.cursorCell, doubled);
        const int32_t seconds = timeBonusSeconds(n);
        if (seconds != 0) addPopup(PopupKind::SECONDS, seconds, s.cursorCell);
        s.removedTotal += n;
        s.scoredRemovals += 1;
        advanceGoalProgress(points, colour, n, s.scoredRemovals, relics, doubled ? lastColour : -1,
                            targetUnchanged, true);
        convertColourOnMarkerGoal(colour, n);
    }
    s.chainScored = true;
    // The time comes from the whole number of cleared cells, while the popups above show seconds
    // per colour. The factor turns seconds into milliseconds.
    addTime(timeBonusSeconds(s.removalCount) * 1000);
    placeSpecialPiece(s.removalCount, true);
    // updateGoalState has to run first, so that isGoalReached is asked about the goal after this
    // clear.
    if (updateGoalState() || isGoalReached()) endLevelWon();
    if (s.removalKind != BonusItemKind::SPECIALS_CLEAR && s.levelOver) {
        clearPopups();
        clearMessages();
    }
}

// The kind becomes -1 because 0 is a valid item kind.
void resetBonusClear() {
    BoardStateBlock& s = boardState();
    s.removalKind = -1;
    s.removalCount = 0;
    clearCellBits(s.removalMask);
    s.clearedPerColour = {};
}
