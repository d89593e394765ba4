// The stage of the result sequence that runs: the key gem view and key gem scoring (stages 0 to
// 14, timed on the flow clock), the level tally (1 to 10, flow clock) and the adventure result (0
// to 5, play clock). Only one runs at a time, so they share the stage and the time it began.
//
// This file holds the shared pair and the adventure result's own stage rules.
#pragma once

#include <cstdint>

struct ResultStage {
    int32_t stage = 0;
    int32_t start = 0;  // ms on the clock of the running sequence at which the stage began
};

// The one instance.
ResultStage& resultStage();

// The adventure result's stage durations in ms, stages 0 to 5.
inline constexpr int32_t ADVENTURE_RESULT_STAGES = 6;
inline constexpr int32_t ADVENTURE_RESULT_LAST_STAGE = ADVENTURE_RESULT_STAGES - 1;

// The level tally's first stage, which a new board and the level-end fade begin: the stage is
// stamped with the flow clock's time, on which the tally runs.
inline constexpr int32_t TALLY_FIRST_STAGE = 1;
void startTally();

// Enters a stage stamped with the play clock's time; then the offered commands are refreshed when
// they no longer match (unless a screen change is running).
void setResultStage(int32_t stage);
// The duration of the adventure result's current stage in ms; 1 for a stage outside 0..5.
int32_t resultStageDuration();
// One frame of the adventure result: brings the play clock up to date, asks for a full repaint and
// moves on when the stage's time is over. True from the end of stage 5 on (the stage stays 5).
bool advanceResultStage();
