// What the screen hooks keep between frames and screens, and the few services around the play
// that several hooks share: the once-per-entry marker, the adventure room's view flags, the About
// page, the start-up marker, the three one-shot sound cues that painters raise, and stopping the
// level's play and its music.
//
// The hooks themselves live in flow/; this state sits in play/ because the play-screen, tally and
// room painters read it and raise the cues. Values that a stored block already holds (the saved
// play phase, the adventure phase, the level-over flags) stay in their blocks, the high-score
// reveal stays with the high scores, and the level music index and the restored-board flag stay
// with the game record's code, which saves and loads them.
#pragma once

#include <cstdint>

#include "runtime/lang/Array.h"

// Sound bank slots the hooks play.
namespace HookSound {
inline constexpr int32_t EVENT_SCENE_BEGINS = 0;
inline constexpr int32_t ROOM_SCENE_CUE = 6;
inline constexpr int32_t TALLY_CUE = 11;
inline constexpr int32_t ROPE_CUE = 16;
inline constexpr int32_t ADVENTURE_MUSIC = 18;
inline constexpr int32_t LEVEL_WON_MUSIC = 19;
inline constexpr int32_t LEVEL_FAILED_MUSIC = 20;
inline constexpr int32_t FIRST_LEVEL_MUSIC = 21;  // 21, 22 and 23: the three level tunes
inline constexpr int32_t LEVEL_MUSIC_COUNT = 3;
inline constexpr int32_t MENU_MUSIC = 24;
inline constexpr int32_t KEY_GEM_MUSIC = 25;
}  // namespace HookSound

struct ScreenHookState {
    // The screen on which a once-per-entry hook last ran its set-up; -1 forces the next one to.
    int32_t setUpScreenMarker = -1;
    // The pending adventure event's motion has ended (the puzzle may start after 200 ms).
    bool eventMotionEnded = false;
    // The room scene covers itself with a fill that grows opaque over its first 200 ms.
    bool roomFadeOut = false;
    // The adventure room is shown over a suspended puzzle.
    bool roomViewShown = false;
    // The location list is set up: its painter masks the locked rows.
    bool roomSetUp = false;
    // The About view's page, 0 or 1.
    int32_t aboutPage = 0;
    // The first menu load is over (the more-games file and the first-menu assets are loaded).
    bool startupDone = false;
    // One-shot sound cues raised by painters: the tally's, the figure's rope, the room scene's.
    bool tallyCue = false;
    bool ropeCue = false;
    bool roomSceneCue = false;
};

// The one instance.
ScreenHookState& screenHookState();
// Back to the start values (at start-up and in tests).
void resetScreenHookState();

// Once per screen entry: true (and the current screen noted) when the current screen differs from
// the marker, false when a hook already ran its set-up on this screen.
bool enterSetUpOnce();
// The marker := the current screen, so that a once-per-entry hook later on this screen skips its
// set-up.
void markSetUpDone();

// Stops the level's play: the play clock back to not started, play phase 0, the level not over,
// the room view gone.
void stopPlay();
// Stops all sound, then plays the level-won or level-failed music.
void playLevelEndMusic();
// The play clock back to not started at 0, so that its next resume runs it from 0.
void resetPlayClock();
void pausePlayClock();
void resumePlayClock();

// The ready-made stop words, appended straight to the sound queue (dropped when it is full).
void queueStopMusic();
void queueStopAll();

// Plays each raised cue once, in the order tally, rope, room scene, and lowers it (through the
// rules' effect requests, so a recorder hears the cues with the rules' sounds).
void playSoundCues();
void clearSoundCues();

// The resource groups the menu loading screen requests: its own, widened by the first-menu group
// until the start-up marker is set.
CountedRef<ByteArray> menuLoadingMask(CountedRef<ByteArray> mask);
