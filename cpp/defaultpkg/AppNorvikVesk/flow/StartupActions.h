// The screen actions of the way from the program's start to the main menu that the application
// owns itself: the shared short delay, the start-up loading stages, the language choice by keys,
// the sound switches and the once-only start-up marker. (The splash, menu-resource and
// sound-question actions are the start-up screens' own, StartupScreens.h and SplashScreens.h.)
#pragma once

#include <cstdint>

class LanguageSelector;

namespace StartupActions {

inline constexpr int32_t SHORT_DELAY_MS = 150;

// Switches a sound channel over, notes that the sound settings need saving and asks for a full
// repaint (the list templates draw the new "On" or "Off" only on a full one).
void toggleChannel(int32_t channel);
// The shared short delay: run every frame, it makes a screen leave through its own timeout binding
// once it has been shown for more than 150 ms.
void postTimeoutAfterDelay();
// The once-only start-up marker: the first menu load is over.
void markStartupDone();
// One start-up loading stage; a stage that completes is noted in the screen trace.
void runLoadingStage();
// Moves the language choice by the held up and down keys.
void cycleLanguageByKeys(LanguageSelector& languages);

}  // namespace StartupActions
