// The message box of the scenes: a text centred over the whole box (kinds 1 and 2), or a filled
// tiled panel of one or more 44-pixel rows on three quarters of the box height with the text
// centred on it.
#pragma once

#include <cstdint>

#include "runtime/lang/String.h"

namespace MessageBoxLayout {
inline constexpr int32_t FULL_BOX_FONT = 4;
inline constexpr int32_t PANEL_FONT = 0;
inline constexpr int32_t ROW_HEIGHT = 44;
}  // namespace MessageBoxLayout

// Paints the message into the current clip-stack box.
void paintMessageBox(StringRef text, int32_t kind);
