/*
 * Recognises the opening gesture, then draws the keypad and handles its touches in the same pass.
 * Each frame hiddenKeypadTakesPointer must run first, to decide who owns the touch, and
 * paintHiddenKeypad last, with the real pointer state restored. Both share the statics, where
 * gestureStep counts the gesture's events and doubles as the open flag, and both read the pointer
 * state and the hit-test position.
 */
#include "cpp/defaultpkg/AppNorvikVesk/flow/HiddenKeypad.h"

#include "cpp/defaultpkg/AppNorvikVesk/core/GameStatics.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/KeyState.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/LayoutMetrics.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/FrameGraphicsScope.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/PackedBoxes.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/PointerState.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/ScreenFlow.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/FontTable.h"
#include "host/graphics/Anchor.h"

namespace HiddenKeypad {

Statics& statics() {
    static Statics state;
    return state;
}

void resetStatics() {
    statics() = Statics{};
}

int32_t cellKeyCode(int32_t cell) {
    if (cell >= 0 && cell <= 8) return '1' + cell;
    switch (cell) {
        case 9:
            return '*';
        case 10:
            return '0';
        case 11:
            return '#';
        default:
            return 0;
    }
}

}  // namespace HiddenKeypad

using namespace HiddenKeypad;

namespace {

constexpr int32_t kBlack = 0x000000;
constexpr int32_t kWhite = 0xFFFFFF;

int32_t flowTime() {
    const MainStatics& s = mainStatics();
    return s.flowClock ? s.flowClock->time : 0;
}

// Subtracting as unsigned keeps the difference right when the clock wraps: from 2147483647 to
// -2147483648 is 1 ms, with no signed overflow.
int32_t elapsedSince(int32_t now, int32_t stamp) {
    return static_cast<int32_t>(static_cast<uint32_t>(now) - static_cast<uint32_t>(stamp));
}

// Whether this frame's pointer event is the one the gesture waits for at its step.
bool isGestureEvent(const Statics& state, int32_t pointer, int32_t now) {
    const int32_t since = elapsedSince(now, state.stamp);
    // With a first press at 10000, the release counts from 13000 on. If it comes at 13000, the
    // second press must follow by 14000, and its release within 1000 ms of that press.
    switch (state.gestureStep) {
        case 0:
            return pointer == PointerInput::PRESSED;
        case 1:
            return pointer == PointerInput::RELEASED && since >= HOLD_MS;
        case 2:
            return pointer == PointerInput::PRESSED && since <= QUICK_MS;
        case 3:
            return pointer == PointerInput::RELEASED && since <= QUICK_MS;
        default:
            return false;
    }
}

// One frame of the gesture; true when it took a step (nothing is drawn in that frame).
bool stepGesture(Statics& state) {
    const int32_t width = layoutMetrics.screenWidth;
    const int32_t height = layoutMetrics.screenHeight;
    const int32_t pointer = mainStatics().PointerState;
    const int32_t now = flowTime();
    const bool inCorner = hitTestPosition.x < width / 8 && hitTestPosition.y < height / 8;
    if (inCorner && isGestureEvent(state, pointer, now)) {
        state.stamp = now;
        ++state.gestureStep;
        return true;
    }
    // A press that does not fit the gesture, or lies outside the corner, starts it over. That
    // press is not counted as a new first one, so the next attempt begins with a later press.
    // Other unfitting events leave the step as it is.
    if (pointer == PointerInput::PRESSED) {
        state.gestureStep = 0;
        state.stamp = 0;
    }
    return false;
}

const char16_t* cellLabel(int32_t cell) {
    static const char16_t* const labels[] = {u"1", u"2", u"3", u"4", u"5",    u"6",  u"7",   u"8",
                                             u"9", u"*", u"0", u"#", nullptr, u"ok", nullptr};
    return cell >= 0 && cell < 15 ? labels[cell] : nullptr;
}

void paintCell(Statics& state, int32_t cell, int32_t x, int32_t y, int32_t w, int32_t h) {
    if (!pushClip(x, y, w, h, x, y)) return;
    MainStatics& s = mainStatics();
    if (isPressedInsideClip()) {
        fillClip(kBlack);
        // Closing only resets the gesture. touchTaken stays set, so the rest of this touch is
        // still withheld from the screen beneath.
        if (cell == OK_CELL) {
            state.gestureStep = 0;
            state.stamp = 0;
        } else {
            KeyState::keyPressed(cellKeyCode(cell));
            // The press is used up once its key is sent, so later frames do not find it pending
            // and send the key again.
            s.PointerState = PointerInput::IDLE;
        }
        ScreenFlow::requestRepaint(true);
    } else {
        fillClip(kWhite);
        drawAnchoredText(LABEL_FONT, String::fromUtf16(cellLabel(cell)), Anchor::HCENTER | Anchor::VCENTER);
    }
    popClip();
}

// The keypad's box: three quarters of the screen, centred.
LayoutBox keypadBox() {
    const int32_t width = layoutMetrics.screenWidth;
    const int32_t height = layoutMetrics.screenHeight;
    return packBox(width / 8, height / 8, 3 * width / 4, 3 * height / 4);
}

bool isPointerOnKeypad() {
    const LayoutBox box = keypadBox();
    const int32_t x = hitTestPosition.x - boxX(box);
    const int32_t y = hitTestPosition.y - boxY(box);
    return x >= 0 && y >= 0 && x <= boxWidth(box) && y <= boxHeight(box);
}

void paintKeypad(Statics& state) {
    const LayoutBox box = keypadBox();
    const int32_t kw = boxWidth(box);
    const int32_t kh = boxHeight(box);
    if (!pushClip(boxX(box), boxY(box), kw, kh, boxX(box), boxY(box))) return;
    fillClip(kBlack);
    for (int32_t i = 0; i < 5; ++i) {
        for (int32_t j = 0; j < 3; ++j) {
            // Cells count row by row, three to a row; cells 12 and 14 have no label and stay
            // black, leaving "ok" alone in the middle of the last row.
            const int32_t cell = j + 3 * i;
            if (!cellLabel(cell)) continue;
            // On a 240 x 320 screen the box is 180 x 240: cells are 45 x 40, columns start at 11,
            // 67 and 123, and rows at 6, 52, 98, 144 and 190. The black fill shows through the
            // gaps.
            paintCell(state, cell, j * (kw * 5 / 16) + kw / 16, kh / 36 + (kh * 7 / 36) * i, kw / 4, kh / 6);
        }
    }
    popClip();
}

}  // namespace

bool hiddenKeypadTakesPointer() {
    Statics& state = statics();
    const int32_t pointer = mainStatics().PointerState;
    if (pointer == PointerInput::PRESSED)
        state.touchTaken = state.gestureStep == OPEN_STEP && isPointerOnKeypad();
    // Worked out before the release clears touchTaken, so the frame of the release still belongs
    // to the keypad.
    const bool taken = state.touchTaken && pointer != PointerInput::IDLE;
    // A taken cell sets the pointer idle at its press, so idle frames may come before the release.
    if (pointer == PointerInput::RELEASED) state.touchTaken = false;
    return taken;
}

void paintHiddenKeypad(Ref<Graphics> graphics) {
    Statics& state = statics();
    // The release that completes the gesture also returns here, so the keypad first appears a
    // frame later and the opening tap cannot touch a cell.
    if (state.gestureStep < OPEN_STEP && stepGesture(state)) return;
    if (state.gestureStep != OPEN_STEP || !graphics) return;
    // The scope opens the clip stack on this Graphics and restores it on leaving, so it must
    // outlive paintKeypad.
    FrameGraphicsScope scope(std::move(graphics));
    paintKeypad(state);
}
