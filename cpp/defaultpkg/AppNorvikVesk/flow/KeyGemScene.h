// The key gem scene of the key gem screens (the view before a room, the view after the last room
// and key gem scoring): the location's key gem board, large and in the middle of the screen. It
// advances the key gem sequence by one frame each time it is painted and follows its stages: the
// board slides in from the right at stage 0 and out to the left at stage 6, light rays turn behind
// it while the regions are scored, and a white disc grows over everything at the very end.
#pragma once

#include <cstdint>

namespace KeyGemScene {
inline constexpr int32_t RAY_COUNT = 10;
inline constexpr int32_t RAY_SPACING = 36;    // degrees from one ray to the next
inline constexpr int32_t MAX_RAY_ARC = 20;    // degrees, at full progress
inline constexpr int32_t RAY_TURN_SHIFT = 4;  // the rays turn a degree every 16 ms
}  // namespace KeyGemScene

// One frame of the sequence and the scene at its progress; nothing once the view has finished
// (stage 7) or on the frame that ends it.
void paintKeyGemScene();
// Ten white pie slices around the screen's middle that grow with the progress and turn with the
// flow clock.
void paintLightRays(int32_t progress);
// A white disc in the screen's middle that grows with the progress to cover the screen.
void paintFlashDisc(int32_t progress);
