/*
 * Settles what happens once the figure has landed: the chain grows, is removed and paid for, or is
 * dropped, and the level may end. resolveLanding collects the item on the cell, extends or removes
 * the chain, then moves gates and stones and checks the rays again, because that move can take
 * away the last landing. removeChain pays for chains of three or more pieces and reports it
 * through chainScored, which decides between the removal animation and a return to input. Both
 * work on the shared board state, so the order of the calls matters.
 */
#include "cpp/defaultpkg/AppNorvikVesk/play/LandingResolution.h"

#include "cpp/defaultpkg/AppNorvikVesk/play/BoardLayout.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/BoardSubStates.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/BonusItems.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/CellCodes.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/Chain.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/FigureMoves.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/GatesAndStones.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/LevelEnd.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/LevelGoals.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/LevelScore.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/LevelTimer.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/MessageQueue.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/PlayRuleHooks.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/PuzzleBoard.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/PuzzleState.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/RuleSounds.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/RuleTables.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/RuleTexts.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/ScorePopups.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/SpecialPieces.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/TextBuffer.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/TextTable.h"

namespace {

// A chain is removed from this many pieces on; a shorter one is dropped.
constexpr int32_t kShortestRemovedChain = 3;
constexpr int32_t kLandingMark = 6;
constexpr int32_t kLastTutorialLandingStep = 4;
constexpr int32_t kRemovalPopStart = 300;
// Experience events of a removal.
constexpr int32_t kPieceRemovedEvent = 4;
constexpr int32_t kBigRemovalEvent = 6;
constexpr int32_t kBigRemovalPieces = 20;
// Slides of this many cells and more earn time.
constexpr int32_t kLongestPlainSlide = 3;
constexpr int32_t kPercentAvoidingTargetOnRefill = 50;

// Under the avoid-a-colour goal, time earned with a chain of the target colour is taken instead.
int32_t signForChainColour(int32_t seconds) {
    // A bonus of 3 seconds becomes -3 here; addTime and the popup then receive the negative value.
    const bool punished =
        goals().goalType == GoalType::AVOID_COLOUR && boardState().chainColour == goals().targetColour;
    return punished ? -seconds : seconds;
}

void queueColoursLeft(int32_t colour, int32_t left) {
    clearMessages();
    // The text number is the base plus the colour, so the colours' texts must stand in colour
    // order.
    textBufferSetText(RuleText::COLOUR_LEFT_BASE + colour);
    textBufferFillNumber(left);
    queueMessage(textBuffer()->toString());
}

int32_t removalSound(int32_t points, int32_t pieces) {
    // The points decide before the length, so a long chain that lost points still gets the loss
    // sound. For positive points, 3 to 5 pieces are small, 6 to 8 medium, and 9 or more large.
    if (points < 0) return RuleSound::POINTS_LOST;
    if (points == 0) return RuleSound::NO_CHAIN;
    if (pieces <= 5) return RuleSound::CHAIN_SMALL;
    if (pieces <= 8) return RuleSound::CHAIN_MEDIUM;
    return RuleSound::CHAIN_LARGE;
}

void dropChain() {
    clearChain();
    // The chain's cells block rays while it lasts, so the landings must be found anew once it is
    // gone.
    scanRays();
}

void enterInputSubState() {
    if (boardState().boardSubState != BoardSubState::INPUT) enterSubState(BoardSubState::INPUT);
}

}  // namespace

void resolveLanding() {
    BoardStateBlock& s = boardState();
    FigureState& figure = figureState();
    PlayRuleHooks& hooks = playRuleHooks();
    if (s.cursorCell >= 0 && s.cursorCell < BOARD_CELL_LIMIT)
        boardLayout().cellAnim[static_cast<size_t>(s.cursorCell)] |= kLandingMark;
    hooks.clearPendingHint();
    if (inTutorial() && hooks.tutorialStep() <= kLastTutorialLandingStep) hooks.advanceTutorialStep();

    // Read once at the start, so the removal here and the drop at the end follow the same decision
    // whatever the calls between them do.
    const bool ends = s.landingEndsChain;
    // Must be cleared before removeChain can run: a chain that is too short leaves the flag alone,
    // and an old true would start a removal animation.
    s.chainScored = false;
    bonusItemState().bonusSpawnCell = -1;
    collectBonusItem(s.cursorCell, true);
    chainState().chainEndedByDeadEnd = false;

    bool hadMove = false;
    if (ends) {
        removeChain();
    } else {
        // Comes before the landing sets the chain's colour, so the sign of the earned time follows
        // the colour the chain had during the slide. It also needs moveDistance, which is zeroed
        // further down.
        longMoveBonus(figure.moveDistance, s.cursorCell);
        const int32_t landedOn = cellCode(s.cursorCell);
        // The first coloured piece fixes the chain's colour; landing on another code leaves it at
        // -1 for a later piece to set.
        if (s.chainColour == -1 && isColourCode(landedOn)) s.chainColour = static_cast<int8_t>(landedOn);
        scanRays();
        if (!hasAnyLanding()) {
            chainState().chainEndedByDeadEnd = true;
            // A chain of one or two pieces is not removed by this. It lives on if the gates or the
            // stone then open a way; otherwise the level ends below.
            removeChain();
        } else {
            hadMove = true;
        }
    }
    figure.moveDistance = 0;
    figure.ropeAnchorX = -1;

    // Gates and stones move after the landing has been judged, so a chain that had a next landing
    // can lose it here, and a blocked figure can gain one. The new scan makes the checks below see
    // the changed board.
    toggleGates();
    advanceStone();
    scanRays();
    if (hadMove && !hasAnyLanding()) {
        // A gate closed or a stone changed the rays. A chain too short to remove is dropped rather
        // than sent through a removal animation with nothing to remove.
        const bool full = s.chainLength >= kShortestRemovedChain;
        // A short chain passes through here as well, for the goal check and the sound, before it
        // is dropped.
        removeChain();
        if (full) {
            s.chainScored = true;
        } else {
            dropChain();
        }
    }

    if (s.chainScored) {
        // This queues the message without ending the level: the return at the end of this block
        // skips endLevelNoMoves while the removal plays.
        if (!hasAnyLanding() && !inTutorial() && !s.levelOver) queueMessage(getText(RuleText::NO_MOVES_LEFT));
        if (s.boardSubState != BoardSubState::REMOVAL) {
            // The popup state is reset just on entering the removal, so one already running keeps
            // its popup.
            removalState().scorePopupShown = false;
            removalState().scorePopupTime = -1;
            enterSubState(BoardSubState::REMOVAL);
        }
        for (int32_t i = 0; i < s.chainLength; ++i) {
            const int32_t cell = s.chainCells[static_cast<size_t>(i)];
            // The cell is used as an index, so a negative entry in the chain is skipped.
            if (cell >= 0) removalState().cellFlash[static_cast<size_t>(cell)] = 0;
        }
        s.popStep = kRemovalPopStart;
        return;
    }

    // With no landing left the level ends, also when only the cells of a short chain block the way:
    // the player has trapped the figure.
    enterInputSubState();
    if (!hasAnyLanding()) {
        endLevelNoMoves();
    } else if (ends && s.chainLength < kShortestRemovedChain) {
        dropChain();
    }
}

// Pays for the current chain and refills its cells, but does not clear the chain's own arrays,
// whose cells resolveLanding still reads to set up the removal. With fewer than three pieces the
// board and the score stay as they are; what remains is the off-target flag, the goal check,
// clearing the hint and the sound for 0 points.
void removeChain() {
    BoardStateBlock& s = boardState();
    PlayRuleHooks& hooks = playRuleHooks();
    const int32_t n = s.chainLength;
    const int32_t colour = s.chainColour;
    const bool full = n >= kShortestRemovedChain;
    // Has to be counted before the loop below refills cells, as fresh pieces could change the
    // number. If the board holds 5 cells of the chain's colour and the chain counted 5, all of
    // them are being removed. The colour to avoid does not qualify.
    const bool allOfColour =
        full && !(goals().goalType == GoalType::AVOID_COLOUR && colour == goals().targetColour) &&
        isColourCode(colour) && countCellsWithCode(colour) == s.chainColourCount;
    chainState().chainOffTarget = isChainOffTarget();
    if (!inTutorial() && n >= kBigRemovalPieces) hooks.recordExperienceEvent(kBigRemovalEvent, n);

    int32_t jokers = 0;
    int32_t relics = 0;
    int32_t points = 0;
    if (full) {
        for (int32_t i = 0; i < n; ++i) {
            // The codes come from the chain's own record rather than from the board, because
            // refillCell overwrites the cells during this loop.
            const int32_t code = s.chainCodes[static_cast<size_t>(i)];
            const int32_t cell = s.chainCells[static_cast<size_t>(i)];
            if (code == CellCode::JOKER) ++jokers;
            if (isRelicCode(code)) ++relics;
            if (isColourCode(code)) {
                countColourRemoval(code);
            } else if (code == CellCode::JOKER) {
                countColourRemoval(colour);  // a joker counts for the chain's colour
            }
            refillCell(cell);
            if (!inTutorial()) hooks.recordExperienceEvent(kPieceRemovedEvent, 0);
        }
        const bool countsColours =
            currentGameMode() == GameModes::CLASSIC || goals().goalType == GoalType::PLAIN;
        if (countsColours && !inTutorial() && isColourCode(colour)) {
            // The counters already include this chain. With 20 pieces per colour and 14 removed, 6
            // are left and announced; at 0 or less nothing is queued. Colours start at 1, the
            // counters at index 0.
            const int32_t left =
                goals().piecesPerColour - goals().colourCounters[static_cast<size_t>(colour - 1)];
            if (left > 0) queueColoursLeft(colour, left);
        }
        points = pointsForRemoval(n, colour, relics, allOfColour);
        s.removedTotal += n;
        s.lastAllOfColour = allOfColour;
        s.lastPoints = points;
        // Raised before advanceGoalProgress, which is given the number including this removal.
        s.scoredRemovals += 1;
        advanceGoalProgress(points, colour, n, s.scoredRemovals, relics, allOfColour ? colour : -1, true,
                            false);
        s.chainScored = true;
        s.removingLength = n;
        // Only a removed chain earns time and pieces: a dropped pair gains nothing.
        convertColourOnMarkerGoal(colour, n);
        addTime(timeBonusSeconds(n) * 1000);
        placeSpecialPiece(n, false);
        placeJoker(n);
        createBonusFromJokers(jokers);
    }
    // Checked for short chains too, and after the time and piece rewards have been given.
    if (updateGoalState() || isGoalReached()) endLevelWon();
    hooks.clearPendingHint();
    requestEffect(removalSound(points, n));
}

void refillCell(int32_t cell) {
    if (cell < 0 || cell >= BOARD_CELL_LIMIT) return;
    // The bonus item is dealt with before the cell gets its new code. Then the goal decides what
    // fills the cell: under three of the goals it is a fixed code instead of a new colour,
    // whatever piece was removed.
    collectBonusItem(cell, false);
    switch (goals().goalType) {
        case GoalType::HOLES:
            setCellCode(cell, CellCode::HOLE);
            return;
        case GoalType::WALLS:
            setCellCode(cell, CellCode::CLOSED_GATE);
            return;
        case GoalType::MARKERS:
            setCellCode(cell, CellCode::MARKER);
            return;
        case GoalType::AVOID_COLOUR: {
            // The target colour is kept only half of the time a plain draw gives it. With one colour
            // in play there is no other to draw, and the drawn colour stays.
            const int32_t target = goals().targetColour;
            int32_t colour = randomColour();
            // The percentage is drawn just for the target colour. With four equally likely colours
            // the target's share falls from 25 to 12.5 percent, and the redraws share out the
            // rest. The colour count guards the loop below, which could not end with a single
            // colour.
            if (colour == target && randomPercent() < kPercentAvoidingTargetOnRefill &&
                goals().colourCount > 1) {
                while (colour == target)
                    colour = randomColour();
            }
            setCellCode(cell, colour);
            return;
        }
        default:
            setCellCode(cell, randomColour());
            return;
    }
}

int32_t timeBonusSeconds(int32_t n) {
    // The chain length needed grows with the board, at about 28 percent of its playable cells,
    // rounded down. With 64 cells that is 18048 / 1000 = 18: a chain of 17 earns nothing, 18 reads
    // row 0 of the table and 20 reads row 2.
    const int32_t row = n - boardState().playableCells * 282 / 1000;
    if (row < 0) return 0;
    return signForChainColour(timeBonusTableSeconds(row));
}

void longMoveBonus(int32_t distance, int32_t cell) {
    if (distance <= kLongestPlainSlide) return;
    // A slide of 4 cells earns 1 second and one of 5 or more earns 3; the popup shows the same
    // signed number that is added in milliseconds.
    const int32_t seconds = signForChainColour(distance == kLongestPlainSlide + 1 ? 1 : 3);
    addTime(seconds * 1000);
    addPopup(PopupKind::SECONDS, seconds, cell);
}
