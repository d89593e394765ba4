/*
 * Drives one frame of the play screen. The clock ticks first, so what follows works with the new
 * time; then either the level intro runs or the countdown and the board rules do, and the raised
 * sound cues are played last. The intro hands over to play by storing the first direction for the
 * figure and changing the phase, which the next frame's branch picks up. Its two once-per-level
 * flags live in one static state and have to be cleared before another level's intro.
 */
#include "cpp/defaultpkg/AppNorvikVesk/play/PlayUpdate.h"

#include "GameNames.h"

#include "cpp/defaultpkg/AppNorvikVesk/core/GameStatics.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/KeyState.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/FlowCodes.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/BoardSubStates.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/FigureMoves.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/LevelGoals.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/LevelTimer.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/MessageQueue.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/PlayRuleHooks.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/PuzzleState.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/RuleTexts.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/ScreenHookState.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/TextBuffer.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/TextTable.h"

namespace {

constexpr int32_t kMoveDirectionMode = 2;
// In the tutorial the play cannot be paused during its first frames.
constexpr int32_t kTutorialUnpausableFrames = 2;

}  // namespace

PlayUpdateState& playUpdateState() {
    static PlayUpdateState state;
    return state;
}

void updatePlayScreen() {
    tickFrameClock();
    // The choice is made once per frame, so the frame in which the intro ends does not yet count
    // down or update the board. The other branch also takes the idle and suspended phases; nothing
    // is filtered out here.
    if (playTiming().playPhase == PlayPhase::INTRO) {
        levelIntro();
    } else {
        countDown();
        playRuleHooks().updateBoard();
    }
    playSoundCues();
    MainStatics& statics = mainStatics();
    // Tested after the board update, so a move or removal that ends in this frame lets the waiting
    // pause through at once.
    if (statics.currentScreen == ScreenId::WaitForPause && !isBoardAnimating())
        statics.postedCommand = FlowCodes::TIMEOUT_KEY;
}

// Works by thresholds on the play clock: at 1000 ms nothing is queued yet, from 1001 to 2299 the
// message step may run once, from 2300 the message is held, and only from 2301 is a direction
// accepted.
void levelIntro() {
    PlayUpdateState& state = playUpdateState();
    const int32_t t = playClockTime();
    easeDisplayedTime();
    if (t > INTRO_MESSAGE_MS) {
        if (t >= INTRO_END_MS) {
            // The intro message stays at rest on the bar while the player has not moved yet.
            messageQueue().messageStart = t - MessageTiming::HOLD_AGE_MS;
        } else if (!state.introMessageDone) {
            // Set before the work, so later frames inside the same window do not queue the message
            // again.
            state.introMessageDone = true;
            if (inTutorial()) {
                playRuleHooks().refreshCommandsIfChanged();
            } else {
                queueIntroMessage();
            }
        }
    }
    updateMessages();
    if (t <= INTRO_END_MS) return;
    // Stamps the sub-state's start frame once, on the first frame past the intro; repeating it
    // would keep the sub-state's age at zero while the player waits.
    if (!state.introStampDone) {
        state.introStampDone = true;
        boardState().subStateFrame = playTiming().playFrame;
    }
    FigureState& figure = figureState();
    // The pointer's direction is taken and cleared in one go so that it counts for one move only;
    // the keys are asked only when the pointer gave none.
    int32_t direction = figure.pointerDirection;
    figure.pointerDirection = 0;
    if (direction == 0) direction = KeyState::directionBits(kMoveDirectionMode);
    if (direction == 0) return;
    figure.carriedDirection = direction;  // the board takes it as the first move
    playTiming().playPhase = PlayPhase::PLAY;
    // Entered only when the board is not already taking input, which leaves the frame stamped
    // above as it is in that case.
    if (boardState().boardSubState != BoardSubState::INPUT) enterSubState(BoardSubState::INPUT);
}

void queueIntroMessage() {
    PlayRuleHooks& hooks = playRuleHooks();
    const int32_t mode = currentGameMode();
    // Levels and rooms are counted from 0 but shown from 1, so stored level 4 reads as 5. The
    // adventure replaces the level with its room number.
    int32_t number = hooks.modeLevel(mode) + 1;
    int32_t textId = RuleText::INTRO_CLASSIC;
    if (mode == GameModes::CHALLENGE) {
        textId = RuleText::INTRO_CHALLENGE;
    } else if (mode == GameModes::ADVENTURE) {
        textId = RuleText::INTRO_ADVENTURE;
        number = hooks.currentRoom() + 1;
    }
    // The goal text is composed in the text buffer too, so it is taken out first.
    StringRef goal = isGoalMode() ? goalText() : nullptr;
    Ref<StringBuffer> buffer = textBufferSetText(textId);
    substituteNumber(buffer, 0, number);
    if (isGoalMode()) substituteArgument(buffer, 1, std::move(goal));
    queueMessage(buffer->toString());
}

void clearIntroSteps() {
    PlayUpdateState& state = playUpdateState();
    state.introMessageDone = false;
    state.introStampDone = false;
}

bool isPlayScreenActive() {
    return playTiming().playPhase != PlayPhase::IDLE || playRuleHooks().isResultTemplatePainting();
}

bool canPausePlay() {
    if (inTutorial() && playTiming().playFrame < kTutorialUnpausableFrames) return false;
    return boardState().boardSubState != BoardSubState::LEVEL_END_FADE;
}

bool isBoardAnimating() {
    const int32_t subState = boardState().boardSubState;
    return subState == BoardSubState::MOVING || subState == BoardSubState::REMOVAL;
}
