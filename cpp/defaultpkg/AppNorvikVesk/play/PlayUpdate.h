// The play screen's update, once per frame (the screen's frame action): the play clock and frame
// advance, the level intro plays, the level time counts down and the board is updated; the sound
// cues the painters raise (kept with the screen hooks' state) are played; the pause screen is let
// through once the board is still.
#pragma once

#include <cstdint>

// The end of the level intro on the play clock.
inline constexpr int32_t INTRO_END_MS = 2300;
// The intro message is queued once the intro has run this long.
inline constexpr int32_t INTRO_MESSAGE_MS = 1000;

struct PlayUpdateState {
    // Once-per-level steps of the intro.
    bool introMessageDone = false;
    bool introStampDone = false;
};

PlayUpdateState& playUpdateState();

// Per frame of the play screen.
void updatePlayScreen();
// The intro: its message, and the first direction that starts the play.
void levelIntro();
// The intro message of the game mode with the level and the goal.
void queueIntroMessage();
// Forgets the intro's once-per-level steps (a new level play starts).
void clearIntroSteps();

// Play is running or suspended, or the level-result template is painting.
bool isPlayScreenActive();
// The play may be paused now: not in the tutorial's first two frames, not while the board fades.
bool canPausePlay();
// The board is moving the figure or removing pieces.
bool isBoardAnimating();
