// The two progress bars: the framed start-up bar of screen 51, which fills in eighths by loading
// stage, and the tiled bar of the busy screens, which follows the staged loader's progress.
#pragma once

#include <cstdint>

#include "runtime/lang/String.h"

namespace ProgressBars {
inline constexpr int32_t STARTUP_STEPS = 8;
inline constexpr int32_t TITLE_FONT = 6;
inline constexpr int32_t END_SPRITE = 3;   // the marks at both ends of the tiled bar
inline constexpr int32_t TILE_SPRITE = 2;  // time 0 left cap, 1 middle tile, 2 right cap
inline constexpr int32_t TILE_WIDTH = 16;
}  // namespace ProgressBars

// The start-up bar at step 0..7: (step + 1) eighths of it drawn pressed. The title, when given, is
// drawn above it once start-up loading has finished.
void paintStartupProgress(StringRef title, int32_t step);

// The tiled bar filled by done / total of the loader's progress pair; a total of 0, or done past
// total, draws a full bar.
void paintProgressBar();
// The same with an explicit progress pair.
void paintProgressBarOf(int32_t total, int32_t done);
