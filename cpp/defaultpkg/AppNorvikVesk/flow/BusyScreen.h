// The busy screens (loading, saving, resetting): the menu backdrop with a gold grid and a notice,
// drawn once, and the tiled progress bar of the staged loader on every paint. No title and no soft
// keys. A notice whose text was not loaded yet when the backdrop was drawn (the first menu load
// after start-up reloads the texts in the chosen language while it runs) is drawn, with the
// backdrop, as soon as its text is there.
#pragma once

#include <cstdint>

#include "runtime/lang/String.h"

namespace BusyScreen {

inline constexpr int32_t GRID_COLOUR = 0xFFDA75;
inline constexpr int32_t GRID_STEP = 288;
inline constexpr int32_t FIRST_COLUMN = 48;
inline constexpr int32_t FIRST_ROW = 96;
inline constexpr int32_t NOTICE_FONT = 0;
inline constexpr int32_t NOTICE_SHIFT = 2;  // the notice stands this much right of its box

// Forgets whether the backdrop on the screen was drawn with its notice.
void resetStatics();

}  // namespace BusyScreen

namespace ScreenTemplates {

// The backdrop with the notice (text) on a full repaint; the progress bar on every paint.
void paintBusyScreen(int32_t kind, StringRef title, StringRef text);
// Tiles, the grid, the notice at the bottom of the busy text box (when there is one) and the border.
void paintBusyBackdrop(StringRef text);

}  // namespace ScreenTemplates
