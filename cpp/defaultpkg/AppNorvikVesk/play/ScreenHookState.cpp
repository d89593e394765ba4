/*
 * Holds the flags that screen hooks and painters share between frames, with helpers that reset,
 * pause or silence a level's play. Set-up runs once per screen entry by comparing the current
 * screen with a stored marker, which a loaded puzzle resets through a hook. Sound cues wait as
 * flags until one pass plays and lowers them.
 */
#include "cpp/defaultpkg/AppNorvikVesk/play/ScreenHookState.h"

#include "cpp/defaultpkg/AppNorvikVesk/core/GameStatics.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/PuzzleRecord.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/ResourceGroups.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/RuleSounds.h"
#include "cpp/defaultpkg/MmapiAudioPlayer/SoundCommand.h"
#include "cpp/defaultpkg/MmapiAudioPlayer/SoundManager.h"

namespace {

ScreenHookState state;

// A stored board is laid out afresh on the next screen, so its once-per-entry set-up must run.
void forgetSetUpScreen() {
    state.setUpScreenMarker = -1;
}

}  // namespace

ScreenHookState& screenHookState() {
    return state;
}

void resetScreenHookState() {
    state = ScreenHookState{};
    // Without this hook, a puzzle loaded while the screen stays the same would find the marker
    // matching, and its set-up would be skipped.
    setPuzzleLoadedHook(&forgetSetUpScreen);
}

bool enterSetUpOnce() {
    const int32_t screen = mainStatics().currentScreen;
    if (state.setUpScreenMarker == screen) return false;
    state.setUpScreenMarker = screen;
    return true;
}

void markSetUpDone() {
    state.setUpScreenMarker = mainStatics().currentScreen;
}

void stopPlay() {
    resetPlayClock();
    puzzleRecord().timing.playPhase = 0;
    puzzleRecord().boardState.levelOver = false;
    state.roomViewShown = false;
}

void playLevelEndMusic() {
    // The stop is queued first so that it ends the earlier sound and not the tune asked for next.
    queueStopAll();
    SoundManager::playMusic(puzzleRecord().boardState.levelWon ? HookSound::LEVEL_WON_MUSIC
                                                               : HookSound::LEVEL_FAILED_MUSIC);
}

void resetPlayClock() {
    if (GameClockRef clock = mainStatics().playClock) clock->reset();
}

void pausePlayClock() {
    if (GameClockRef clock = mainStatics().playClock) clock->pause();
}

void resumePlayClock() {
    if (GameClockRef clock = mainStatics().playClock) clock->resume();
}

void queueStopMusic() {
    SoundManager::appendWord(SoundCommand::STOP_MUSIC_WORD);
}

void queueStopAll() {
    SoundManager::appendWord(SoundCommand::STOP_ALL_WORD);
}

void playSoundCues() {
    struct Cue {
        // This is a reference so that lowering the cue in the loop changes the shared state and
        // not a copy.
        bool& raised;
        int32_t sound;
    };
    const Cue cues[] = {{state.tallyCue, HookSound::TALLY_CUE},
                        {state.ropeCue, HookSound::ROPE_CUE},
                        {state.roomSceneCue, HookSound::ROOM_SCENE_CUE}};
    for (const Cue& cue : cues) {
        if (!cue.raised) continue;
        requestEffect(cue.sound);
        cue.raised = false;
    }
}

// Drops raised cues without playing them, so the next playSoundCues stays silent unless a cue is
// raised again.
void clearSoundCues() {
    state.tallyCue = false;
    state.ropeCue = false;
    state.roomSceneCue = false;
}

CountedRef<ByteArray> menuLoadingMask(CountedRef<ByteArray> mask) {
    if (state.startupDone) return mask;
    return ResourceGroups::withGroup8(std::move(mask));
}
