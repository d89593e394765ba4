// The screen engine's own per-screen state that the game class's statics do not hold: what has
// happened since the current screen was entered, the flow time of the last paint, the cursor of a
// model list, and the selections of the model lists that the screen flow keeps. (The game mode list
// selects the game mode itself, and the experiences list the experience the experiences view shows.)
#pragma once

#include <cstdint>

struct FlowState {
    bool firstPaintActionDone = false;
    bool paintedSinceEntry = false;
    bool workerStarted = false;
    int32_t flowTimeSample = 0;  // flow time taken at the last paint step
    int32_t listCount = 0;       // items of the current model list
    int32_t listCursor = 0;      // its selected item
    int32_t locationListSelection = 0;
    int32_t highScoreListSelection = 0;
    int32_t helpListSelection = 0;
};

// The one instance.
FlowState& flowState();
// Puts every field back to its start value.
void resetFlowState();
