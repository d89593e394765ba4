// The plain screens between the program's start and the main menu: the white screens while the
// first stages load (59, 60, 83), the start-up progress of screen 51, the sound question of screen
// 82, and the screen hooks that the start-up part of the screen table uses.
#pragma once

#include <cstdint>

namespace StartupScreens {

inline constexpr int32_t QUESTION_SPRITE = 106;
inline constexpr int32_t QUESTION_FONT = 6;
inline constexpr int32_t MENU_GROUP = 2;
inline constexpr int32_t STAGE_DONE_WAIT_MS = 3000;

}  // namespace StartupScreens

// Screens 59, 60 and 83: the whole screen white on a full repaint or while paused.
void paintWhiteScreen();
// Screen 51: the white screen and the start-up progress at the current loading stage.
void paintStartupProgressScreen();
// Screen 82: "Enable Sounds?" with its icon and the Yes and No soft keys, on a full repaint.
void paintSoundQuestion();

// Action 80: one loading step of the menu's resource group; once it is complete the stage-done
// key is posted (replacing what the loader posted). Answers the step's result.
int32_t requestMenuResources();
// Action 91: posts the stage-done key once the screen has been shown for more than three seconds,
// or at once while the game is exiting.
void postStageDoneAfter3s();
// Actions 92 and 93: music, then effects, on or off.
void enableAllSound();
void disableAllSound();
// Condition 40: start-up loading has finished and the splash is over.
bool isStartupComplete();
// Load job 9: the publisher's splash image ahead of time, unless the game is exiting.
void loadPublisherSplash();
