// The stylus as the game sees it: once per frame the pending press and release of the canvas
// become a PointerState that lasts one frame for a press and one for a release, and every
// touchable element asks a hit test while it paints. There is no widget tree: a button exists only
// while its painter runs, and is known by its rectangle.
//
// The pointer position that hit tests read is the clip stack's hit-test position, so a painter
// sees it in the coordinates of the box it draws in, and "inside" only compares it with the box's
// own size (both edges included).
#pragma once

#include <cstdint>

#include "cpp/defaultpkg/AppNorvikVesk/core/LayoutMetrics.h"

namespace PointerInput {

// PointerState values.
inline constexpr int32_t IDLE = 0;
inline constexpr int32_t PRESSED = 1;  // the frame of the press
inline constexpr int32_t HELD = 2;
inline constexpr int32_t RELEASED = 3;  // the frame of the release

// hitTestButton and hitTestArea result bits.
inline constexpr int32_t HIGHLIGHT = 1;  // hitTestArea: pressed on the area
inline constexpr int32_t CLICKED = 2;

// The gap a repeating button keeps between two clicks while held, in flow-clock ms.
inline constexpr int32_t REPEAT_GAP_MS = 500;
// The margin by which small touch targets are grown.
inline constexpr int32_t TOUCH_MARGIN = 24;

// The button that the current press began on.
struct ArmedButton {
    bool armed = false;
    LayoutBox identity;
    bool rectangleKnown = false;  // forgotten when the pointer moves onto another element
    LayoutBox rectangle;
    LayoutBox releaseRectangle;
    bool selectedAtPress = false;
    bool repeat = false;
    bool clickAccepted = false;  // a click was accepted since the press
    int32_t lastClickTime = 0;
};

struct Statics {
    ArmedButton button;
    bool areaArmed = false;
    LayoutBox armedArea;
};

Statics& statics();
// Nothing armed.
void resetStatics();

// One frame's step of the PointerState from the canvas's pending press and release, and the
// pointer position taken into the coordinates of the clip stack's current box. Any frame of a
// touch asks for a full repaint.
void stepPointerState();

// Makes the hit-test position the pointer's screen position as the canvas last stored it for hit
// tests (the frame paint calls it with the clip stack at its base).
void syncHitTestPosition();

}  // namespace PointerInput

// PointerState = pressed.
bool isPointerPressed();
// The pointer lies in the current clip box (0 <= x <= width, 0 <= y <= height).
bool isPointerInsideClip();
// Pressed this frame inside the current clip box.
bool isPressedInsideClip();
// Pressed or held inside the current clip box.
bool isDownInsideClip();

// The hit test of a button whose box the caller has pushed on the clip stack. identity names the
// element (a soft key passes its own box, the rows of a list share one identity and pass their own
// box as rectangle). Bit 0 of the result: draw it highlighted; bit 1: it was clicked.
int32_t hitTestButton(LayoutBox identity, LayoutBox rectangle, bool alwaysHighlight, bool clickOnPress,
                      bool repeat, bool selected);

// The hit test of a plain area that clicks on release; pushes and pops the area's box itself.
// Bit 0: pressed on this area; bit 1: released on it (the release is then consumed).
int32_t hitTestArea(LayoutBox area);

// The rectangle grown by margin on every side and moved by (dx, dy); each coordinate is clamped at
// 0 while the size keeps the full growth.
LayoutBox growRect(LayoutBox box, int32_t dx, int32_t dy, int32_t margin);
