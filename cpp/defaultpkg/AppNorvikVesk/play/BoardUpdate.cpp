/*
 * Runs one frame of the board by handing it to the handler of its current sub-state, then ages
 * popups and messages. A move ends after a number of frames taken from the animation table, and
 * the landing decides what follows. The level-end fade keeps a small counter per cell in the
 * layout's cellAnim and ends by the play clock, not by those counters. bringBoardToRest takes a
 * shortcut through the same steps, so that a move or removal is completed at once.
 */
#include "cpp/defaultpkg/AppNorvikVesk/play/BoardUpdate.h"

#include "GameNames.h"

#include <algorithm>

#include "cpp/defaultpkg/AppNorvikVesk/core/GameStatics.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/FlowCodes.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/BoardLayout.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/BoardSubStates.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/FigureAnimTable.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/FigureMoves.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/LandingResolution.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/MessageQueue.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/PlayRuleHooks.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/PuzzleBoard.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/PuzzleState.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/RemovalAnimation.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/ResultStage.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/ScorePopups.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/TutorialSteps.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/FixedMath.h"

namespace {

// A hint screen was asked for: the board waits (its clock stopped, unless the game is on its way
// to the pause screen, which stops it itself) and the screen flow is asked again to show the hint.
void holdForHint() {
    MainStatics& statics = mainStatics();
    // The clock is paused only while it is running, so the call can be repeated on each frame that
    // the hint is held.
    if (statics.currentScreen != ScreenId::WaitForPause && statics.playClock &&
        statics.playClock->state == GameClock::RUNNING)
        statics.playClock->pause();
    statics.postedCommand = FlowCodes::HINT_KEY;
}

void updateMove() {
    // The length of the move follows from the figure's animation kind, so a longer move delays the
    // landing by more frames.
    const BoardStateBlock& s = boardState();
    if (playTiming().playFrame - s.subStateFrame >= moveFrames(figureAnimKind())) resolveLanding();
}

}  // namespace

void updateBoard() {
    // Returning here also skips the popups and messages below, so they don't age behind the hint.
    if (TutorialSteps::statics().hintShown) {
        holdForHint();
        return;
    }
    switch (boardState().boardSubState) {
        case BoardSubState::INPUT:
            handleBoardInput();
            break;
        case BoardSubState::MOVING:
            updateMove();
            break;
        case BoardSubState::REMOVAL:
            updateRemoval();
            break;
        case BoardSubState::LEVEL_END_FADE:
            updateLevelEndFade();
            break;
        default:
            break;
    }
    expirePopups();
    updateMessages();
}

void bringBoardToRest() {
    if (isBoardSubState(BoardSubState::MOVING)) resolveLanding();
    // Tested after the landing and not as its alternative, because resolving a landing may itself
    // start a removal, which then has to be finished too.
    if (!isBoardSubState(BoardSubState::REMOVAL)) return;
    RemovalState& removal = removalState();
    // The score is placed over the chain's last cell, so it has to be shown before finishRemoval
    // clears the chain.
    if (!removal.scorePopupShown) showRemovalScore();
    removal.scorePopupShown = true;
    removal.removalPhase = -1;
    finishRemoval();
}

int32_t moveFrames(int32_t animKind) {
    const FigureAnimTable::AnimKind& kind = FigureAnimTable::kind(animKind);
    return kind.steps * kind.ticksPerStep;
}

void startLevelEndFade() {
    startBoardFade();
    startTally();
    BoardStateBlock& s = boardState();
    s.previousCell = s.cursorCell;
    // The entry stamps the play clock time from which updateLevelEndFade measures its duration.
    enterSubState(BoardSubState::LEVEL_END_FADE);
    playRuleHooks().refreshCommandsIfChanged();
}

void startBoardFade() {
    auto& anim = boardLayout().cellAnim;
    // randomBelow(10) gives 0 to 9, so a draw of 0 waits 3 frames and a draw of 9 waits 12. The
    // minus sign lets the wait count up towards 0.
    for (int32_t cell = 0; cell < boardCellCount(); ++cell)
        anim[static_cast<size_t>(cell)] =
            static_cast<int8_t>(-randomBelow(LevelEndFade::WAIT_RANGE) - LevelEndFade::SHORTEST_WAIT);
    const int32_t figure = boardState().cursorCell;
    if (figure >= 0 && figure < BOARD_CELL_LIMIT) anim[static_cast<size_t>(figure)] = 0;
}

void updateLevelEndFade() {
    for (int8_t& value : boardLayout().cellAnim) {
        // A faded cell stays at 127, the largest value an int8_t can hold.
        if (value >= LevelEndFade::FADED) continue;
        // The product is formed as an int and capped before the cast: 4 * 32 = 128 would not fit
        // an int8_t, so it becomes 127. A cell that starts at -3 needs 3 frames to reach 0 and 5
        // more to fade.
        value =
            static_cast<int8_t>(value < 2 ? value + 1 : std::min(4 * value, int32_t{LevelEndFade::FADED}));
    }
    // Measured on the play clock itself: the tally's stage progress stops at its stage's end and
    // could never show the fade as over.
    if (playClockTime() - boardState().subStateTime > LevelEndFade::DURATION_MS)
        mainStatics().postedCommand = FlowCodes::STAGE_DONE_KEY;
}
