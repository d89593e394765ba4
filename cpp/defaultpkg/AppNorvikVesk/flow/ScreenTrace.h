// A diagnostic for whole-game runs: when the environment variable VESK_SCREEN_TRACE names a file,
// every change of the current screen appends one line to it, with the state of the start-up at
// that moment:
//
//   screen=82 from=51 time=1320 stage=7 loaded=1 startupDone=0 language=en music=1 effects=1
//
// (time: the flow clock in ms; stage: the next start-up loading stage; loaded: the start-up
// loading has finished; music/effects: the sound channels are on), and every start-up loading
// stage that completes appends one:
//
//   stageDone=3 time=420
//
// Without the variable nothing is written and the check costs one environment look-up per run.
#pragma once

#include <cstdint>
#include <string>

namespace ScreenTrace {

inline constexpr char ENVIRONMENT_VARIABLE[] = "VESK_SCREEN_TRACE";

// Appends a line when the current screen differs from the one last traced.
void noteScreenChange();

// Appends a line for a start-up loading stage that has just completed.
void noteStageDone(int32_t stage);

// The line for the current state (open for tests).
std::string describeCurrentScreen(int32_t previousScreen);

// Forgets the last traced screen (a new run of the game in the same process).
void reset();

}  // namespace ScreenTrace
