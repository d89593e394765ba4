/*
 * Turns the canvas's pending press and release into a per-frame state and answers hit tests
 * against the current clip box. stepPointerState runs once a frame, before the painters ask their
 * hit tests. The button or area a press began on is remembered in the statics across frames, and
 * later frames are matched to it by comparing boxes, as no widget objects exist. hitTestButton
 * passes its result through a guard that limits repeated clicks, while hitTestArea ends the touch
 * itself by setting the state to idle.
 */
#include "cpp/defaultpkg/AppNorvikVesk/flow/PointerState.h"

#include <algorithm>

#include "cpp/defaultpkg/AppNorvikVesk/core/GameStatics.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/PackedBoxes.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/ScreenFlow.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/ClipStack.h"

namespace PointerInput {

Statics& statics() {
    static Statics state;
    return state;
}

void resetStatics() {
    statics() = Statics{};
}

void stepPointerState() {
    MainStatics& s = mainStatics();
    const int32_t old = s.PointerState;
    // A press is taken before a pending release, so a tap that begins and ends between two frames
    // is not lost: the frames read PRESSED, RELEASED, IDLE. Without a release the second frame
    // reads HELD.
    if (old != PRESSED && s.pendingPointerPress != 0) {
        s.pendingPointerPress = 0;
        s.PointerState = PRESSED;
    } else if (old == RELEASED) {
        // A release always goes back to idle first, so a release is never taken twice in a row.
        s.PointerState = IDLE;
    } else if (s.pendingPointerRelease != 0) {
        s.pendingPointerRelease = 0;
        s.PointerState = RELEASED;
    } else if (old != IDLE) {
        s.PointerState = HELD;
    }
    const ClipStack::Statics& clip = ClipStack::statics();
    // The pending position is in screen coordinates: x 120 with a clip origin of 100 becomes 20.
    s.hitTestX = s.pendingPointerX - clip.originX;
    s.hitTestY = s.pendingPointerY - clip.originY;
    hitTestPosition = {s.hitTestX, s.hitTestY};
    // The old state counts too, so the frame that returns to idle is also repainted and a
    // highlight does not stay on screen.
    if (s.PointerState != IDLE || old != IDLE) ScreenFlow::requestRepaint(true);
}

void syncHitTestPosition() {
    const MainStatics& s = mainStatics();
    hitTestPosition = {s.hitTestX, s.hitTestY};
}

}  // namespace PointerInput

using namespace PointerInput;

namespace {

int32_t flowTime() {
    const MainStatics& s = mainStatics();
    // Reads 0 while there is no flow clock, which is why guardClick does not rely on the time
    // alone.
    return s.flowClock ? s.flowClock->time : 0;
}

int32_t pointerState() {
    return mainStatics().PointerState;
}

}  // namespace

bool isPointerPressed() {
    return pointerState() == PRESSED;
}

bool isPointerInsideClip() {
    const ClipStack::Statics& clip = ClipStack::statics();
    // With both edges included, boxes that touch share their border: x 40 lies in a box 40 wide at
    // 0 and also in its neighbour starting at 40.
    return hitTestPosition.x >= 0 && hitTestPosition.x <= clip.currentWidth && hitTestPosition.y >= 0 &&
           hitTestPosition.y <= clip.currentHeight;
}

bool isPressedInsideClip() {
    return pointerState() == PRESSED && isPointerInsideClip();
}

bool isDownInsideClip() {
    const int32_t state = pointerState();
    return (state == PRESSED || state == HELD) && isPointerInsideClip();
}

namespace {

void armButton(ArmedButton& button, LayoutBox identity, LayoutBox rectangle, bool selected, bool repeat) {
    button.armed = true;
    button.identity = identity;
    button.rectangleKnown = true;
    button.rectangle = rectangle;
    // A second copy that is not forgotten when rectangleKnown is cleared, so the release can still
    // find the element that has to disarm the button.
    button.releaseRectangle = rectangle;
    button.selectedAtPress = selected;
    button.repeat = repeat;
    button.clickAccepted = false;
    button.lastClickTime = 0;
}

bool isArmedRectangle(const ArmedButton& button, LayoutBox rectangle) {
    return button.rectangleKnown && button.rectangle == rectangle;
}

// The result of a button that the current press began on, in a frame after the press.
int32_t armedButtonResult(ArmedButton& button, int32_t state, LayoutBox rectangle, bool alwaysHighlight,
                          bool selected) {
    // Once forgotten, the rectangle stays unknown until the next press, so sliding to another row
    // and back no longer clicks. Leaving all rows and returning to the first one still does.
    if (state == HELD) {
        // The pointer moved onto another element of the same identity (another row of a list).
        if (!isArmedRectangle(button, rectangle)) button.rectangleKnown = false;
        int32_t result = alwaysHighlight || button.repeat || selected ? HIGHLIGHT : 0;
        if (isArmedRectangle(button, rectangle) && button.repeat) result |= CLICKED;
        if (button.repeat) ScreenFlow::requestRepaint(true);  // keeps animating while held
        return result;
    }
    if (state == RELEASED) {
        if (!isArmedRectangle(button, rectangle)) return 0;
        int32_t result = alwaysHighlight || selected ? HIGHLIGHT : 0;
        // Only an element that was already selected when the press began is clicked by the
        // release; on an unselected one the tap selects or highlights at most.
        if (button.selectedAtPress) result |= CLICKED;
        return result;
    }
    return 0;
}

// A repeating button clicks at most once per REPEAT_GAP_MS. The first click after a press is always
// taken, whatever the clock reads.
int32_t guardClick(ArmedButton& button, int32_t result, bool repeat) {
    if ((result & CLICKED) == 0) return result;
    const int32_t now = flowTime();
    // Subtracted as unsigned so that a clock that wraps around does not overflow a signed value.
    const int32_t sinceLast =
        static_cast<int32_t>(static_cast<uint32_t>(now) - static_cast<uint32_t>(button.lastClickTime));
    // After a click at 1000 ms, one at 1500 is dropped and one at 1501 is taken. Clicks of buttons
    // that do not repeat pass through without being timed.
    if (repeat && button.clickAccepted && sinceLast <= REPEAT_GAP_MS) {
        result &= ~CLICKED;
    } else if (repeat) {
        button.lastClickTime = now;
        button.clickAccepted = true;
    }
    ScreenFlow::requestRepaint(true);
    return result;
}

}  // namespace

int32_t hitTestButton(LayoutBox identity, LayoutBox rectangle, bool alwaysHighlight, bool clickOnPress,
                      bool repeat, bool selected) {
    ArmedButton& button = statics().button;
    const int32_t state = pointerState();
    const bool inside = isPointerInsideClip();
    int32_t result = 0;
    // After the press frame the repeat setting stored at the press decides, not the one passed in
    // now; on the press frame the argument replaces it.
    bool repeatInForce = button.repeat;
    if (inside && state == PRESSED) {
        armButton(button, identity, rectangle, selected, repeat);
        repeatInForce = repeat;
        result = clickOnPress ? HIGHLIGHT | CLICKED : HIGHLIGHT;
    } else if (inside && button.armed && button.identity == identity) {
        result = armedButtonResult(button, state, rectangle, alwaysHighlight, selected);
    }
    result = guardClick(button, result, repeatInForce);
    // Disarms after the result is known, and even when the pointer was released outside the box,
    // as soon as the armed element's own hit test runs.
    if (state == RELEASED && button.armed && button.releaseRectangle == rectangle) button = ArmedButton{};
    return result;
}

int32_t hitTestArea(LayoutBox area) {
    Statics& state = statics();
    MainStatics& s = mainStatics();
    pushClipPacked(area.size, area.position);
    const bool inside = isPointerInsideClip();
    if (s.PointerState == PRESSED && inside) {
        state.areaArmed = true;
        state.armedArea = area;
    }
    const bool armedNow = state.areaArmed && state.armedArea == area;
    // The highlight goes out while the pointer is dragged off the area and returns when it comes
    // back, as the area stays armed.
    int32_t result = armedNow && isDownInsideClip() ? HIGHLIGHT : 0;
    if (s.PointerState == RELEASED && inside && armedNow) {
        // The release is consumed: no later element sees it in this frame.
        state.areaArmed = false;
        s.PointerState = IDLE;
        result |= CLICKED;
    }
    popClip();
    return result;
}

LayoutBox growRect(LayoutBox box, int32_t dx, int32_t dy, int32_t margin) {
    // A 20 x 20 box at (10, 30) grown by 24 without a move becomes 68 x 68 at (0, 6): x would be
    // -14 and is clamped, so the right edge lands at 68 instead of 54.
    const int32_t x = std::max(0, boxX(box) + dx - margin);
    const int32_t y = std::max(0, boxY(box) + dy - margin);
    return packBox(x, y, boxWidth(box) + 2 * margin, boxHeight(box) + 2 * margin);
}
