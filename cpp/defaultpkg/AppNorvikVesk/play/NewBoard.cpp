/*
 * Brings the rule state to its starting values and derives the ones that depend on the new board.
 * The cells must be in place before the call, because the playable count is taken from them and
 * the joker threshold from that count. The treasure limit and the carried score depend on the game
 * mode and are asked for through the rule hooks.
 */
#include "cpp/defaultpkg/AppNorvikVesk/play/NewBoard.h"

#include "cpp/defaultpkg/AppNorvikVesk/play/BoardSubStates.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/BonusClear.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/CellCodes.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/Chain.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/MessageQueue.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/PlayRuleHooks.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/PuzzleBoard.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/PuzzleState.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/ScorePopups.h"

namespace {

// Adventure events that change the number of wandering treasures.
constexpr int32_t kNoTreasureEvent = 2;
constexpr int32_t kTwoTreasuresEvent = 3;
// A chain of this share of the playable cells (in hundredths) leaves a joker.
constexpr int32_t kJokerThresholdPercent = 22;

// Outside the adventure the pending event is not consulted and the limit is 1. In the adventure,
// event 2 gives 0, event 3 gives 2, and anything else, including -1 for no event, gives 1.
int32_t treasuresAllowed() {
    if (currentGameMode() != GameModes::ADVENTURE) return 1;
    switch (playRuleHooks().pendingEventKind()) {
        case kNoTreasureEvent:
            return 0;
        case kTwoTreasuresEvent:
            return 2;
        default:
            return 1;
    }
}

}  // namespace

void resetRulesForNewBoard() {
    BoardStateBlock& s = boardState();
    s.removedTotal = 0;
    clearCellBits(s.bonusMask);
    for (CellBitSet& mask : s.bonusKindMask)
        clearCellBits(mask);
    resetBonusClear();
    s.maxTreasures = treasuresAllowed();
    s.lastTreasureMove = -1;
    clearChain();
    s.moveCount = 0;
    s.chainScored = false;
    s.pendingRefillCount = 0;
    s.scoredRemovals = 0;
    s.pendingRefillCells = {};
    s.pendingRefillDue = {};
    s.playableCells =
        boardCellCount() - countCellsWithCode(CellCode::NONE) - countCellsWithCode(CellCode::HOLE);
    // Needs playableCells from the step before. The division rounds down: 40 playable cells give
    // 880 / 100 = 8.
    s.jokerThreshold = s.playableCells * kJokerThresholdPercent / 100;
    levelScores().carriedScore = playRuleHooks().modeScore(currentGameMode());
    levelScores().levelScore = 0;
    s.boardSubState = BoardSubState::IDLE;
    s.subStateTime = 0;
    s.subStateFrame = 0;
    s.levelOver = false;
    s.levelWon = false;
    clearCellBits(removalState().finalRemovalMask);
    clearPopups();
    clearMessages();
}
