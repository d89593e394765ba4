// The screen actions of the way from the program's start to the main menu that the application
// owns itself: the game-data set-up, the exiting flag, the start-up loading stages, the language
// choice, the shared short delay, the sound switches and the once-only
// start-up marker. The screen data name them by number; runStartupAction answers whether the number was one
// of them.
#pragma once

#include <cstdint>

class LanguageSelector;

namespace StartupActions {

inline constexpr int32_t INIT_GAME_DATA = 9;
inline constexpr int32_t SET_EXITING = 10;
inline constexpr int32_t APPLY_SELECTED_LANGUAGE = 54;
inline constexpr int32_t POST_TIMEOUT_AFTER_DELAY = 56;
inline constexpr int32_t POST_TIMEOUT_AFTER_DELAY_57 = 57;
inline constexpr int32_t POST_TIMEOUT_AFTER_DELAY_108 = 108;
inline constexpr int32_t SHORT_DELAY_MS = 150;
inline constexpr int32_t CYCLE_LANGUAGE = 55;
inline constexpr int32_t RUN_LOADING_STAGE = 59;
inline constexpr int32_t TOGGLE_MUSIC = 81;
inline constexpr int32_t TOGGLE_EFFECTS = 82;
inline constexpr int32_t MARK_STARTUP_DONE = 88;

// Switches a sound channel over, notes that the sound settings need saving and repaints.
void toggleChannel(int32_t channel);
// The shared short delay: run every frame, it makes a screen leave through its own timeout binding
// once it has been shown for more than 150 ms.
void postTimeoutAfterDelay();
// The once-only start-up marker: the first menu load is over.
void markStartupDone();

// Runs the action when it is one of the above (the language actions act on the selector); answers
// true when it was one. (The splash, menu-resource and sound-question actions are the start-up
// screens' own, StartupHooks.h.)
bool runStartupAction(int32_t action, LanguageSelector& languages);

}  // namespace StartupActions
