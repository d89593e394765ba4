/*
 * Moves the board from one sub-state to the next and answers the painters' questions about the
 * current one. enterSubState is the path on which the entry time and frame are stamped, so
 * durations depend on going through it and not on setting boardSubState directly. finishRemoval
 * closes a removal: it first uses the chain and the masks, then wipes them, scans for new landings
 * and returns the board to input. The figure's pose and a cell's place in the removal are worked
 * out from the shared board state on each call, with nothing cached.
 */
#include "cpp/defaultpkg/AppNorvikVesk/play/BoardSubStates.h"

#include <algorithm>

#include "cpp/defaultpkg/AppNorvikVesk/play/BonusClear.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/Chain.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/FigureAnimTable.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/FigureMoves.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/LandingResolution.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/LevelEnd.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/LevelGoals.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/LevelScore.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/PlayRuleHooks.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/PuzzleState.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/ScorePopups.h"

namespace {

// Tutorial steps that a finished removal runs: any chain, a chain with a joker, a long chain.
constexpr int32_t kStepAfterAnyChain = 5;
constexpr int32_t kStepAfterJokerChain = 7;
constexpr int32_t kStepAfterLongChain = 11;
// Compared with the chain's length, so a chain of 7 is long enough and one of 6 is not.
constexpr int32_t kLongTutorialChain = 7;

// Depends on the joker count and length of the chain just removed, so it has to be asked before
// clearChain.
bool finishedRemovalRunsTutorialStep() {
    if (!inTutorial()) return false;
    const BoardStateBlock& s = boardState();
    const int32_t step = playRuleHooks().tutorialStep();
    return step == kStepAfterAnyChain || (step == kStepAfterJokerChain && s.chainJokerCount > 0) ||
           (step == kStepAfterLongChain && s.chainLength >= kLongTutorialChain);
}

}  // namespace

RemovalState& removalState() {
    static RemovalState state;
    return state;
}

void enterSubState(int32_t subState) {
    BoardStateBlock& s = boardState();
    // Entering the current sub-state again must leave its stamps alone, or its running time would
    // start over.
    if (s.boardSubState == subState) return;
    if (subState == BoardSubState::INPUT) {
        chainState().chainEndedByDeadEnd = false;
        checkGoalStillReachable();
    }
    const int32_t frame = playTiming().playFrame;
    // Has to come before subStateFrame is overwritten below. A sub-state entered at frame 100 and
    // left at frame 130 gives 30.
    removalState().previousSubStateFrames = frame - s.subStateFrame;
    s.subStateTime = playClockTime();
    s.boardSubState = subState;
    s.subStateFrame = frame;
}

void showRemovalScore() {
    const BoardStateBlock& s = boardState();
    if (s.chainLength < 1 || inTutorial()) return;
    // The last cell of the chain sits at length - 1, so a chain of 5 reads chainCells[4]. The cap
    // keeps the index inside the board's cells, and a cell of -1 shows nothing.
    const int32_t cell = s.chainCells[static_cast<size_t>(std::min(s.chainLength, BOARD_CELL_LIMIT) - 1)];
    if (cell < 0) return;
    addScore(s.lastPoints, true, cell, s.lastAllOfColour);
    const int32_t seconds = timeBonusSeconds(s.chainLength);
    if (seconds != 0) addPopup(PopupKind::SECONDS, seconds, cell);
}

void finishRemoval() {
    BoardStateBlock& s = boardState();
    PlayRuleHooks& hooks = playRuleHooks();
    hooks.clearPendingHint();
    if (finishedRemovalRunsTutorialStep()) hooks.advanceTutorialStep();
    // Taken before resetBonusClear empties removalMask and clearChain drops the chain, as both
    // masks are needed for the union.
    if (s.levelOver) removalState().finalRemovalMask = s.removalMask | s.chainMask;
    resetBonusClear();
    // A bonus clear may run with no chain being removed. The player's chain then stays as it is.
    if (s.removingLength > 0) clearChain();
    // The landings depend on the pieces now on the board and on the chain, so the scan follows the
    // clearing, and the test for a missing move follows the scan.
    scanRays();
    if (!hasAnyLanding()) endLevelNoMoves();
    enterSubState(BoardSubState::INPUT);
}

int32_t figureAnimKind() {
    const BoardStateBlock& s = boardState();
    switch (s.boardSubState) {
        case BoardSubState::INPUT:
            // Without a cleared cell the break leads on to the distance test below, as it does in
            // the removal case.
            if (removalState().figureCellCleared) return FigureAnimTable::CELL_CLEARED;
            break;
        case BoardSubState::REMOVAL:
            if (testCellBit(s.removalMask, s.cursorCell)) return FigureAnimTable::CELL_CLEARED;
            break;
        case BoardSubState::LEVEL_END_FADE:
            return s.levelWon ? FigureAnimTable::LEVEL_WON : FigureAnimTable::LEVEL_FAILED;
        default:
            break;
    }
    const int32_t distance = figureState().moveDistance;
    if (distance == 1 || distance == 2) return FigureAnimTable::SHORT_MOVE;
    if (distance >= 3 && distance <= 5) return FigureAnimTable::ROPE_MOVE;
    return FigureAnimTable::STANDING;
}

bool isBoardSubState(int32_t subState) {
    return boardState().boardSubState == subState;
}

int32_t removalStateOf(int32_t cell) {
    const BoardStateBlock& s = boardState();
    // The bonus clear is tested first, so a cell that is in both masks counts as 0.
    if (testCellBit(s.removalMask, cell)) return 0;
    if (testCellBit(s.poppedMask, cell)) return 1;
    return -1;
}

bool isRemovedOrPopped(int32_t cell) {
    return removalStateOf(cell) >= 0;
}

bool isInFinalRemoval(int32_t cell) {
    return testCellBit(removalState().finalRemovalMask, cell);
}
