// The text panel: one of the six display text screens inside a framed box of a templated screen,
// with two touch arrows that turn its pages (up and down, or left and right). The templates, the
// message bodies, the level-result tally and the high-score table paint it or its frame; the screen
// hooks page it with the direction keys; list screens give it the text of a new selection. It keeps
// no state of its own: everything comes from its arguments, the text screen and the pointer.
#pragma once

#include <cstdint>

#include "cpp/defaultpkg/AppNorvikVesk/core/LayoutMetrics.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/TextScreen.h"

namespace TextPanel {

inline constexpr int32_t TEXT_HEADING_FONT = 0;
inline constexpr int32_t TEXT_BODY_FONT = 13;
inline constexpr int32_t PAGE_SOUND = 8;
inline constexpr int32_t CUT_CORNER_OUTER = 0x000000;
inline constexpr int32_t CUT_CORNER_INNER = 0xD0D0D0;
inline constexpr int32_t CUT_CORNER_INSET = 2;

// The frame, the text and the arrows. A frame box of size and position 0 draws no frame; without a
// text screen only the frame is drawn. dx moves the frame and the text to the right; horizontal
// takes left and right arrows in place of up and down ones.
void paint(int32_t kind, const TextScreenRef& screen, const LayoutBox& frame, const LayoutBox& upArrow,
           const LayoutBox& downArrow, int32_t dx, bool horizontal);
// paint for the current screen's text screen, unmoved, with up and down arrows.
void paintCurrent(int32_t kind, const LayoutBox& frame, const LayoutBox& upArrow, const LayoutBox& downArrow);
// The frame alone: ornate and filled for kinds 1, 2 and 12, a black cut-corner box with a light grey
// one inside it for kind 6, the panel frame for any other kind.
void paintFrame(int32_t kind, const LayoutBox& frame, int32_t dx);
// Turns the text screen's page by the held left and right keys (consumed whether or not the page
// turns); answers -1, 0 or 1.
int32_t scrollByKeys(const TextScreenRef& screen);

// Whether the text screen shows the start of its text.
bool isAtStart();
// Whether text follows the part shown.
bool hasMoreText();

}  // namespace TextPanel

// When the list selection changed since it was remembered: gives the text screen the text (or, with
// none, the current screen's own text again) and remembers the selection.
void refreshTextOnSelection(const TextScreenRef& screen, StringRef text);
// refreshTextOnSelection for the current screen's text screen and its own text.
void refreshCurrentText();
// The area moved down by extra - dy and made dy taller, each clamped at 0.
LayoutBox offsetPanelArea(const LayoutBox& area, int32_t dy, int32_t extra);
// The slot 0 to 5 of a display text screen; -1 for any other.
int32_t textScreenIndex(const TextScreenRef& screen);
