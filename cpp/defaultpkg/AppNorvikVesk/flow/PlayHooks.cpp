/*
 * Adapts the play module's functions to the signature of screen hooks: the actions return 0 and
 * the conditions answer a bool. They share the puzzle record, whose timing block carries the play
 * phase, and the game stores, which carry the tune index. startLevelPlay sets both up for a level,
 * suspendPlay parks the phase and resumePlay puts it back and restarts the same tune. A level that
 * has ended is left through continueAfterLevelEnd or through completeLevel and failLevel.
 */
#include "cpp/defaultpkg/AppNorvikVesk/flow/PlayHooks.h"

#include "cpp/defaultpkg/AppNorvikVesk/core/GameStatics.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/GameStores.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/KeyState.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/PuzzleRecord.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/ModeHooks.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/AdventureProgress.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/BoardLayout.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/BoardSubStates.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/Chain.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/GameModes.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/HudLayout.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/LevelTimer.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/MessageQueue.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/PlayUpdate.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/ScorePopups.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/ScreenHookState.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/TutorialSteps.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/FixedMath.h"
#include "cpp/defaultpkg/MmapiAudioPlayer/SoundManager.h"

namespace PlayHooks {

namespace {

// Lies outside 0 to LAST_PHASE, the range resumePlay accepts, so it can never be restored as a
// phase.
constexpr int32_t kNoSavedPhase = -1;

PlayTimingBlock& timing() {
    return puzzleRecord().timing;
}

// The level's messages and score popups are gone.
void clearMessagesAndPopups() {
    clearMessages();
    clearPopups();
}

void playLevelMusic() {
    // The level tunes have consecutive sound ids; the index is kept in the stores so that a resume
    // plays the tune the level started with.
    SoundManager::playMusic(HookSound::FIRST_LEVEL_MUSIC + GameStores::statics().levelMusicIndex);
}

}  // namespace

// The leading :: in the body reaches the global function of the same name; unqualified, the name
// would find this hook instead. The other forwarding hooks do the same.
int32_t easeDisplayedTime(HookContext&) {
    ::easeDisplayedTime();
    return 0;
}

int32_t pausePlayClock(HookContext&) {
    ::pausePlayClock();
    return 0;
}

int32_t continueAfterLevelEnd(HookContext& context) {
    const BoardStateBlock& board = puzzleRecord().boardState;
    // Does nothing while the level is still running, so the action may arrive early.
    if (!board.levelOver) return 0;
    if (board.levelWon) {
        completeLevel(context);
        ModeHooks::startPuzzle(context);
        // Cleared only after the next puzzle has started, so nothing queued up to that point is
        // shown over the new level.
        clearMessagesAndPopups();
    } else {
        GameModes::endModeGame();
    }
    return 0;
}

int32_t startLevelPlay(HookContext&) {
    GameStores::Statics& stores = GameStores::statics();
    // Reset comes before resume so that the clock starts running from the reset time.
    resetPlayClock();
    resumePlayClock();
    timing().playFrame = 0;
    timing().playPhase = INTRO_PHASE;
    // A restored board keeps its saved phase and tune index. A new one drops the saved phase, so
    // that a later resume cannot jump into a phase of the level before, and draws a new tune.
    if (stores.boardRestored) {
        clearMessagesAndPopups();
        layoutBoardCells();
        chainState().chainAddTime = 0;  // the stamp of the last move, which the chain banner reads
    } else {
        timing().savedPlayPhase = kNoSavedPhase;
        stores.levelMusicIndex = randomBelow(HookSound::LEVEL_MUSIC_COUNT);
    }
    ::clearSoundCues();
    playLevelMusic();
    layoutHud(1);
    clearIntroSteps();
    removalState().figureCellCleared = false;
    TutorialSteps::onTutorialEvent(TutorialSteps::Trigger::PLAY_STARTED, 0);
    for (int32_t direction : {KeyState::DIRECTION_LEFT, KeyState::DIRECTION_UP, KeyState::DIRECTION_RIGHT,
                              KeyState::DIRECTION_DOWN})
        KeyState::consumeAction(direction);
    return 0;
}

int32_t suspendPlay(HookContext&) {
    ::pausePlayClock();
    // The phase has to be saved before the next line overwrites it. Suspending twice without a
    // resume between would save SUSPENDED_PHASE itself, and the resume would then return to that
    // phase.
    timing().savedPlayPhase = timing().playPhase;
    timing().playPhase = SUSPENDED_PHASE;
    queueStopMusic();
    screenHookState().roomViewShown = false;
    return 0;
}

// A level started since the last suspension has no saved phase (-1): its phase stays as it is
// rather than becoming -1, which no phase means. The same holds for a phase a damaged record
// brought in.
int32_t resumePlay(HookContext&) {
    resumePlayClock();
    const int32_t saved = timing().savedPlayPhase;
    if (saved >= 0 && saved <= LAST_PHASE) timing().playPhase = saved;
    playLevelMusic();
    screenHookState().roomViewShown = false;
    return 0;
}

int32_t stopPlay(HookContext&) {
    ::stopPlay();
    return 0;
}

int32_t updatePlayScreen(HookContext&) {
    ::updatePlayScreen();
    return 0;
}

int32_t completeLevel(HookContext&) {
    GameModes::completeLevel();
    return 0;
}

int32_t failLevel(HookContext&) {
    GameModes::endModeGame();
    if (AdventureProgress::isAdventureMode())
        AdventureProgress::finishAdventureRoom(puzzleRecord().levelScore.levelScore);
    return 0;
}

bool isModeOneOrTwoPuzzle(HookContext&) {
    const int32_t mode = mainStatics().GameMode;
    return (mode == ModeHooks::CHALLENGE_MODE || mode == ModeHooks::ADVENTURE_MODE) &&
           !screenHookState().roomViewShown;
}

bool canPausePlay(HookContext&) {
    return ::canPausePlay();
}

bool isBoardAnimating(HookContext&) {
    return ::isBoardAnimating();
}

bool isLevelWon(HookContext&) {
    return mainStatics().GameMode != ModeHooks::TUTORIAL_MODE && puzzleRecord().boardState.levelWon;
}

}  // namespace PlayHooks
