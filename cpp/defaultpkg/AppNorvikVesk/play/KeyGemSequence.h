// The timed sequences of the key gem board, on the shared result stage and the flow clock:
//   - the key gem view (stages 0 to 7): slides in, settles the open slot the last room left (its
//     gem when the room was won, blocked when it was failed), opens the next empty cell, slides
//     out and stays at stage 7;
//   - key gem scoring (stages 8 to 14): shakes the board, shows the regions one by one with their
//     treasure and then asks the screen to move on, every frame from stage 14 on.
#pragma once

#include <cstdint>

namespace KeyGemSequence {

inline constexpr int32_t VIEW_START = 0;
inline constexpr int32_t SLOT_BLOCKED = 1;
inline constexpr int32_t GEM_PLACED = 2;
inline constexpr int32_t SLOT_DECIDED = 3;
inline constexpr int32_t OPENING_SLOT = 4;
inline constexpr int32_t SLOT_OPENED = 5;
inline constexpr int32_t VIEW_LEAVING = 6;
inline constexpr int32_t VIEW_DONE = 7;
inline constexpr int32_t SCORING_START = 8;
inline constexpr int32_t SCORING_SHAKE = 9;
inline constexpr int32_t REGION_FLASH = 10;
inline constexpr int32_t REGION_GLOW = 11;
inline constexpr int32_t REGION_TREASURE = 12;
inline constexpr int32_t SCORING_FINISHING = 13;
inline constexpr int32_t SCORING_DONE = 14;

// Sound effects of the sequences.
inline constexpr int32_t SOUND_REGION_OF_ONE = 2;
inline constexpr int32_t SOUND_REGION_OF_TWO = 3;
inline constexpr int32_t SOUND_LARGER_REGION = 4;
inline constexpr int32_t SOUND_GEM_PLACED = 7;
inline constexpr int32_t SOUND_SLOT_OPENED = 12;
inline constexpr int32_t SOUND_SCORING_DONE = 17;
// The adventure hint shown once a gem has been placed.

// The duration of a stage in ms (1 for a stage the sequences do not use).
int32_t stageDuration(int32_t stage);

}  // namespace KeyGemSequence

// Starts the key gem view at stage 0, stamped with the flow clock's time.
void startResultSequence();
// Starts key gem scoring at stage 8, stamped with the flow clock's time.
void startKeyGemScoring();
// One frame of the sequence. While the stage's time runs: its progress 0..1023. When it is over
// the stage's completion step runs: 0 on a frame that changed the stage, -1 on the frame that
// ends stage 6, 1023 when the stage stays (stage 7, and stage 14, which posts the stage-done key).
int32_t updateKeyGemSequence();
// The view has finished (stage 7).
bool isKeyGemSequenceDone();
// The last room's slot has been decided (stage 3).
bool isKeyGemPlaced();
