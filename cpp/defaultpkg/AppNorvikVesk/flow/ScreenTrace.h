// A diagnostic for whole-game runs: when the environment variable VESK_SCREEN_TRACE names a file,
// every change of the current screen appends one line to it, with the state at that moment:
//
//   screen=82 from=51 time=1320 stage=7 loaded=1 startupDone=0 language=en music=1 effects=1
//       slots=46,47,-,-,-,- list=- rows=0 cursor=0 mode=0 phase=0 timeLeft=0 shownTime=0 level=0
//       score=0 scenery=0 tutorialStep=-1
//
// (one line; time: the flow clock in ms; stage: the next start-up loading stage; loaded: the
// start-up loading has finished; music/effects: the sound channels are on; slots: the commands of
// the six command slots, '-' for an empty one; list: the command list's rows (menus), '-' when it is
// empty; rows: the number of rows of the screen's list, model or command list; cursor: the selected
// row; mode: the game mode; phase, timeLeft: the play phase of the puzzle and its time left in ms;
// shownTime: the time the head-up timer shows (it fills up toward the time left);
// level, score: the level and score of the game mode's slot, as the game record holds them). When
// the commands a screen offers or its list cursor change while it stays current, a line
//
//   commands screen=61 time=8040 slots=51,-,-,-,-,- list=- rows=0 cursor=0
//
// follows. Every start-up loading stage that completes appends
//
//   stageDone=3 time=420
//
// every web address the game hands to the shell at shut-down
//
//   url=https://games.example.org/norvik-vesk/en
//
// and every sound asked for (effect or music, as the request is queued) and every sound the sound
// manager starts
//
//   sound=music id=21 time=16320
//   sound=start id=21 time=16380
//
// Without the variable nothing is written and the check costs one environment look-up per run.
#pragma once

#include <cstdint>
#include <string>

#include "runtime/lang/String.h"

namespace ScreenTrace {

inline constexpr char ENVIRONMENT_VARIABLE[] = "VESK_SCREEN_TRACE";

// Appends a line when the current screen differs from the one last traced, or a commands line
// when the commands offered on the same screen changed.
void noteScreenChange();

// Appends a line for a start-up loading stage that has just completed.
void noteStageDone(int32_t stage);

// Appends a line for a web address handed to the shell.
void noteWebAddress(const StringRef& url);

// The line for the current state (open for tests).
std::string describeCurrentScreen(int32_t previousScreen);
// The commands part of it: slots, list, rows and cursor.
std::string describeOfferedCommands();

// Forgets the last traced screen (a new run of the game in the same process) and, while tracing
// is on, has the sound manager's requests and starts traced.
void reset();

}  // namespace ScreenTrace
