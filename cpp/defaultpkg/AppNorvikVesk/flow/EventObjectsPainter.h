// The objects of the room's running event scene and the event's text:
//   scene 1   a boulder with its shadow; once it has landed hard, glow rays around it and coins
//             hopping out where it struck;
//   scene 3   a treasure dropping beside the hero;
//   scene 5   a treasure chest on legs rising on the far side;
//   scene 6   the chest, and a floor block falling on it (a burst of green where it strikes, red
//             marks and the chest knocked still after the impact);
//   scene 7   ten chests running across the room;
//   scene 10  the falling time sparks over the collapsing floor.
// Positions are the scene objects' (pixels x 1024): x from the room's centre, y from the ground.
#pragma once

#include <cstdint>

namespace EventObjectsPainter {
inline constexpr int32_t TEXT_BASE = 4;  // the text of event kind k is text k + 4 (no event: 3)
inline constexpr int32_t TEXT_FONT = 4;
inline constexpr int32_t TEXT_GAP = 48;  // below the floor line
inline constexpr int32_t BOULDER_SPRITE = 80;
inline constexpr int32_t SHADOW_SPRITE = 82;
inline constexpr int32_t TREASURE_SPRITE = 44;
inline constexpr int32_t FIGURE_SPRITE = 45;  // 8 frames per facing: up, right, down, left
inline constexpr int32_t BLOCK_SPRITE = 24;   // + the location
inline constexpr int32_t IMPACT_COLOUR = 0xCC0000;
inline constexpr int32_t BURST_SEED = 0x45EA7B;
inline constexpr int32_t BURST_FRAMES = 6;
inline constexpr int32_t SPARKS_TIME_MS = 5000;
}  // namespace EventObjectsPainter

// Paints the scene's objects over the floor whose first row lies at `ground`, and the event's text
// 48 px below textTop, across the current box.
void paintEventObjects(int32_t ground, int32_t textTop);
