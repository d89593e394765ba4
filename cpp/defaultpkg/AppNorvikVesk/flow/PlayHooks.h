// The screen hooks of a level's play: starting the play of a prepared level, suspending and
// resuming it around the pause menu and the room view, stopping it, the per-frame update, and
// leaving a level that has ended.
#pragma once

#include <cstdint>

#include "cpp/defaultpkg/AppNorvikVesk/flow/HookContext.h"

namespace PlayHooks {

inline constexpr int32_t INTRO_PHASE = 1;
inline constexpr int32_t SUSPENDED_PHASE = 3;
inline constexpr int32_t LAST_PHASE = SUSPENDED_PHASE;

// Action 6: the shown level time eases towards the real one.
int32_t easeDisplayedTime(HookContext& context);
// Action 26: the play clock pauses.
int32_t pausePlayClock(HookContext& context);
// Action 58: a level that is over is left: a won one completes and the next puzzle starts; a
// failed one ends the mode's game.
int32_t continueAfterLevelEnd(HookContext& context);
// Action 63: the play of the prepared level starts: the level time from 0, the intro, the level
// music (a restored board keeps the tune it had), the head-up display, and no direction key still
// held from the screen before.
int32_t startLevelPlay(HookContext& context);
// Action 64: the play is suspended, its phase kept for the resume, the music stopped.
int32_t suspendPlay(HookContext& context);
// Action 65: the play resumes in the phase it was suspended in (a level started since keeps its
// phase), with its music.
int32_t resumePlay(HookContext& context);
// Action 66: the play stops.
int32_t stopPlay(HookContext& context);
// Action 68: one frame of the play screen.
int32_t updatePlayScreen(HookContext& context);
// Action 69: the won level completes the mode's level.
int32_t completeLevel(HookContext& context);
// Action 70: the failed level ends the mode's game; in the adventure the room is finished with
// the level's score.
int32_t failLevel(HookContext& context);

// Condition 31: a puzzle of mode 1 or 2 is shown (not the room view).
bool isModeOneOrTwoPuzzle(HookContext& context);
// Condition 35: the play may be paused now.
bool canPausePlay(HookContext& context);
// Condition 36: the board is moving the figure or removing pieces.
bool isBoardAnimating(HookContext& context);
// Condition 37: a level outside the tutorial was won.
bool isLevelWon(HookContext& context);

}  // namespace PlayHooks
