/*
 * Runs the removal of pieces frame by frame: the elapsed play-clock time selects the phase, marks
 * the popped pieces and gives every cell a flash value. The timing hangs on popStep, which
 * animateChain raises up to a cap on each chain frame; popDuration and flashValue read it afresh,
 * so the schedule tightens while it runs. Phase, flashes and score time go into the shared removal
 * state, and finishRemoval ends the run.
 */
#include "cpp/defaultpkg/AppNorvikVesk/play/RemovalAnimation.h"

#include <algorithm>

#include "cpp/defaultpkg/AppNorvikVesk/play/BoardLayout.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/BoardSubStates.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/BonusItems.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/EffectPool.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/PuzzleState.h"

using namespace RemovalTiming;

namespace {

// The removal phases as the painter reads them.
constexpr int32_t kBonusClearPhase = 0;
constexpr int32_t kChainPhase = 1;
constexpr int32_t kFinishedPhase = -1;

// The effect of the item made from the chain's jokers, over its cell.
void showSpawnedItem(int32_t cell, int32_t delayFrames) {
    const BoardLayoutState& layout = boardLayout();
    spawnEffect(0, layout.boardLeft + layout.cellX[static_cast<size_t>(cell)],
                layout.boardTop + layout.cellY[static_cast<size_t>(cell)] - EFFECT_RISE, delayFrames);
    // Clearing the cell makes spawnsItemNow fail on the following frames, so a flash that stays
    // full starts the effect once.
    bonusItemState().bonusSpawnCell = -1;
}

bool spawnsItemNow(int32_t cell) {
    return cell == bonusItemState().bonusSpawnCell && !boardState().levelOver;
}

}  // namespace

void updateRemoval() {
    const BoardStateBlock& s = boardState();
    RemovalState& removal = removalState();
    const int32_t t = playClockTime() - s.subStateTime;
    const int32_t bonusPhase = s.removalCount > 0 ? BONUS_CLEAR_MS : 0;
    const int32_t chainEnd =
        s.removingLength > 0 ? popDuration() + TAIL_PER_PIECE_MS * (s.removingLength - 1) : 0;
    if (t > bonusPhase) {
        removal.removalPhase = kChainPhase;
        // The step must grow before the flashes are computed, because flashValue derives each
        // piece's start from it.
        animateChain(t - bonusPhase);
        setFlashes(kChainPhase, t - bonusPhase);
    } else {
        removal.removalPhase = kBonusClearPhase;
        setFlashes(kBonusClearPhase, t);
    }
    // Five pieces at the longest step need 610 + 90 * 5 + 100 * 4 = 1460 ms, or 2160 ms with a
    // bonus clear before them.
    if (t >= bonusPhase + chainEnd) {
        removal.removalPhase = kFinishedPhase;
        finishRemoval();
    }
}

void animateChain(int32_t t) {
    BoardStateBlock& s = boardState();
    RemovalState& removal = removalState();
    s.popStep = std::min(s.popStep + POP_STEP_GROWTH, LONGEST_POP_STEP);
    // The mask is rebuilt each frame because the pop times move: piece 3 is due at 900 ms with a
    // step of 400, but at 270 ms with 610.
    clearCellBits(s.poppedMask);
    const int32_t length = std::min(s.removingLength, BOARD_CELL_LIMIT);
    int32_t popped = 0;
    for (int32_t i = 0; i < length; ++i) {
        if (t < (POP_SPAN_MS - s.popStep) * i) continue;
        setCellBit(s.poppedMask, s.chainCells[static_cast<size_t>(i)]);
        ++popped;
    }
    s.poppedCount = popped;
    const int32_t d = popDuration();
    // The duration d ends 700 ms after the last pop, so the points appear 300 ms after that pop.
    if (popped == length && t >= d - SCORE_BEFORE_END_MS) {
        if (!removal.scorePopupShown) {
            showRemovalScore();
            removal.scorePopupShown = true;
        }
        removal.scorePopupTime = t - d + SCORE_BEFORE_END_MS;
    }
}

int32_t popDuration() {
    const BoardStateBlock& s = boardState();
    if (s.removingLength < 1) return 0;
    // The last of n pieces starts after n - 1 gaps and gets the full 700 ms; three pieces at step
    // 610 give 2 * 90 + 700 = 880, the same as this sum.
    return s.popStep + (POP_SPAN_MS - s.popStep) * s.removingLength;
}

int32_t flashValue(int32_t position, int32_t t) {
    const int32_t a = position * (POP_SPAN_MS - boardState().popStep);
    if (t < a) return 0;
    if (t < a + FLASH_MS) return (t - a) * FLASH_SCALE / FLASH_MS;
    return FULL_FLASH;
}

void setFlashes(int32_t phase, int32_t t) {
    const BoardStateBlock& s = boardState();
    auto& flashes = removalState().cellFlash;
    for (int32_t cell = BOARD_CELL_LIMIT - 1; cell >= 0; --cell) {
        uint8_t flash = RemovalState::NO_FLASH;
        if (phase == kBonusClearPhase && testCellBit(s.removalMask, cell)) {
            const int32_t v = t * FLASH_SCALE / FLASH_MS;
            flash = static_cast<uint8_t>(std::clamp(v, 0, FLASH_SCALE));
            if (v > FULL_FLASH - 1 && spawnsItemNow(cell)) showSpawnedItem(cell, 0);
        } else if (phase == kChainPhase && testCellBit(s.chainMask, cell)) {
            const int32_t g = flashValue(s.chainIndexOfCell[static_cast<size_t>(cell)], t);
            flash = static_cast<uint8_t>(g);
            if (g >= FULL_FLASH && spawnsItemNow(cell)) showSpawnedItem(cell, CHAIN_EFFECT_DELAY_FRAMES);
        }
        flashes[static_cast<size_t>(cell)] = flash;
    }
}
