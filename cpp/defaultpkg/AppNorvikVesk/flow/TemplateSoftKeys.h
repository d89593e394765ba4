// The soft keys of the templated screens: plain labels at the bottom corners, each on a plate that
// runs off the screen, reacting to touches up to 24 pixels outside the label. On the scene screens
// (kinds 1, 2, 11 and 12) the labels stand without a plate in the shadowed font and sink while
// pressed; screens of kind 6 show the framed SoftKeyBar instead.
#pragma once

#include <cstdint>

#include "cpp/defaultpkg/AppNorvikVesk/core/LayoutMetrics.h"
#include "runtime/lang/String.h"

namespace TemplateSoftKeys {

inline constexpr int32_t LABEL_FONT = 0;
inline constexpr int32_t PRESSED_FONT = 2;
inline constexpr int32_t SCENE_FONT = 4;
inline constexpr int32_t BOX_HEIGHT = 52;
inline constexpr int32_t LABEL_PADDING = 34;
inline constexpr int32_t PRESSED_SINK = 6;
inline constexpr int32_t CLICK_SOUND = 8;
inline constexpr int32_t PLATE_LIST_STYLE = 1;
inline constexpr int32_t FRAMED_BAR_KIND = 6;

// Whether labels of the kind stand on a plate in the plain font.
bool isPlainKind(int32_t kind);
// The label box of the left or right soft key for the label on a screen of the kind: as wide as
// the label in the font it is drawn in (the plain font, or the larger shadowed one on the scenes)
// and the padding, so that a long label keeps its margin from the screen's edge.
LayoutBox labelBox(bool left, const StringRef& label, int32_t kind);

}  // namespace TemplateSoftKeys

// The soft keys of a templated screen of the ScreenKind; true when a label was clicked.
bool paintTemplateSoftKeys(int32_t kind);
