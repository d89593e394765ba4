// The two soft keys drawn on the touch screen, bottom left and bottom right, labelled with the
// commands of the current command slots: touching one posts its command as the key would. The
// SoftKeyBar draws them as framed buttons (pause panel, start-up questions, screens of kind 6);
// the templated screens draw plain labels (TemplateSoftKeys.h).
#pragma once

#include <cstdint>

#include "cpp/defaultpkg/AppNorvikVesk/core/LayoutMetrics.h"
#include "runtime/lang/String.h"

namespace SoftKeyBar {

inline constexpr int32_t PLAIN_FONT = 6;
inline constexpr int32_t PLAIN_HIGHLIGHTED_FONT = 7;
inline constexpr int32_t BOLD_FONT = 8;
inline constexpr int32_t BOLD_HIGHLIGHTED_FONT = 9;
inline constexpr int32_t BUTTON_HEIGHT = 46;
inline constexpr int32_t LABEL_PADDING = 34;  // a button is its label's width plus this
inline constexpr int32_t EDGE_GAP = 8;        // from the screen's sides
inline constexpr int32_t BOTTOM_GAP = 6;      // from the screen's bottom
inline constexpr int32_t FIT_PADDING = 16;    // a button fitted to its font is this much taller

// The bar in the plain style with the labels and commands of the command slots. The label
// arguments are released without being drawn. True when a button was clicked.
bool paint(StringRef leftLabel, StringRef rightLabel);

// The two buttons: the given labels when labelsGiven, else the slots' labels; the commands are
// always the slots' (left: slot 0, else 5; right: slot 1, else 3). A null label draws no button.
// fitToFont makes a button tall enough for its font, growing upwards. True when either button was
// clicked.
bool paintLabels(bool labelsGiven, StringRef leftLabel, StringRef rightLabel, bool bold, bool fitToFont);

// One framed button at the box; its click posts the command unless the game is paused. True when it
// was clicked (paused or not).
bool paintButton(bool bold, LayoutBox box, int32_t command, StringRef label);

// The box of a button for the label: left or right, plain or bold font, fitted or not.
LayoutBox buttonBox(bool left, const StringRef& label, bool bold, bool fitToFont);

}  // namespace SoftKeyBar
