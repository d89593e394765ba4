/*
 * Sorts the window's messages in one switch and leaves the unpacking of each to a small helper.
 * Input helpers look up the current Displayable anew for each message and drop the event when
 * there is none. The home key, focus changes, incoming calls and power events go to the focus
 * operations instead. Closing and the end key both finish in quit, whose posted quit message ends
 * the main loop.
 */
#include "host/HostWindowProc.h"

#include <cstdint>

#include "host/FocusOperations.h"
#include "host/HostState.h"
#include "host/HostTexts.h"

namespace {

// Stylus coordinates: x is the low word taken unsigned, y the high word taken signed.
int32_t stylusX(LPARAM lParam) {
    return LOWORD(static_cast<DWORD_PTR>(lParam));
}

int32_t stylusY(LPARAM lParam) {
    // The cast to int16_t restores the sign: a high word of 0xFFFB becomes -5, while the same word
    // in x reads as 65531.
    return static_cast<int16_t>(HIWORD(static_cast<DWORD_PTR>(lParam)));
}

// A size: width in the low word, height in the high word, both unsigned.
int32_t sizeWidth(LPARAM lParam) {
    return LOWORD(static_cast<DWORD_PTR>(lParam));
}

int32_t sizeHeight(LPARAM lParam) {
    return HIWORD(static_cast<DWORD_PTR>(lParam));
}

bool isEndKey(WPARAM key) {
    return key == VK_END || key == VK_F4;
}

bool isSoftKey(WPARAM key) {
    return key == VK_F1 || key == VK_F2;
}

// DestroyWindow sends WM_DESTROY to this same window procedure before it returns, so quit runs a
// second time nested in the first and both reach PostQuitMessage; the loop stops at the first quit
// message it takes.
void quit(HWND window) {
    DestroyWindow(window);  // does nothing when the window is already being destroyed
    PostQuitMessage(0);
}

// A turn from 240x320 to 320x240 resizes the Displayable; 240x320 to 240x294 returns early and
// leaves the old height stored.
void onSize(LPARAM lParam) {
    Ref<Displayable> current = currentDisplayable();
    if (!current) return;
    int32_t width = sizeWidth(lParam);
    if (current->getWidth() == width) return;  // a change of the height alone does nothing
    current->onHostResize(width, sizeHeight(lParam));
    pauseAndRetakeScreen();
}

void onKeyDown(WPARAM key) {
    if (isEndKey(key)) return;  // the end key acts when it is released
    if (key == VK_LWIN) {
        onDeactivate();  // the handset's home key
        return;
    }
    if (Ref<Displayable> current = currentDisplayable()) current->onHostKeyDown(static_cast<int32_t>(key));
}

void onKeyUp(HWND window, WPARAM key) {
    if (isEndKey(key)) {
        // Comes before quit, while the window still exists.
        moveToBackground();
        quit(window);
        return;
    }
    // The press was spent on onDeactivate, so the Displayable must not get a release without its
    // press.
    if (key == VK_LWIN) return;
    if (key == VK_APPLICATION1) {
        moveToBackground();
        return;
    }
    // This reference is held across both calls below, so a soft key's press and release reach the
    // same object even if the press makes another Displayable current.
    Ref<Displayable> current = currentDisplayable();
    if (!current) return;
    // The soft keys reach the game as a press and a release when they come up.
    if (isSoftKey(key)) current->onHostKeyDown(static_cast<int32_t>(key));
    current->onHostKeyUp(static_cast<int32_t>(key));
}

// The power message carries no size, so the width is compared with the system's present one. The
// pause follows whether or not the size changed.
void onPowerEvent() {
    if (!heldApplication()) return;
    if (Ref<Displayable> current = currentDisplayable()) {
        int32_t screenWidth = GetSystemMetrics(SM_CXSCREEN);
        if (current->getWidth() != screenWidth)
            current->onHostResize(screenWidth, GetSystemMetrics(SM_CYSCREEN));
    }
    pauseAndRetakeScreen();
}

void onPhoneStatus(WPARAM status, LPARAM userData) {
    if (userData == kPhoneStatusUserData && (status & kIncomingCallBit) != 0) onDeactivate();
}

}  // namespace

LRESULT CALLBACK hostWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_DESTROY:
        case WM_CLOSE:
            quit(window);
            return 0;
        case WM_SIZE:
            onSize(lParam);
            return 0;
        case WM_ACTIVATE: {
            // The activation state is in the low word alone. Deactivation gets the default
            // handling here; the pause comes with WM_KILLFOCUS.
            WORD state = LOWORD(wParam);
            if (state == WA_ACTIVE || state == WA_CLICKACTIVE) {
                onActivate();
                return 0;
            }
            return DefWindowProcW(window, message, wParam, lParam);
        }
        case WM_SETFOCUS:
            onActivate();
            return DefWindowProcW(window, message, wParam, lParam);
        case WM_KILLFOCUS:
            onDeactivate();
            return DefWindowProcW(window, message, wParam, lParam);
        case WM_PAINT:
        case WM_CANCELMODE:
            return 0;  // the frame task paints
        case WM_KEYDOWN:
            onKeyDown(wParam);
            return 0;
        case WM_KEYUP:
            onKeyUp(window, wParam);
            return 0;
        case WM_MOUSEMOVE:
            if (Ref<Displayable> current = currentDisplayable())
                current->pointerDragged(stylusX(lParam), stylusY(lParam));
            return 0;
        case WM_LBUTTONDOWN:
            if (Ref<Displayable> current = currentDisplayable())
                current->pointerPressed(stylusX(lParam), stylusY(lParam));
            return 0;
        case WM_LBUTTONUP:
            if (Ref<Displayable> current = currentDisplayable()) {
                current->pointerReleased(stylusX(lParam), stylusY(lParam));
            }
            return 0;
        case POWER_EVENT_MESSAGE:
            onPowerEvent();
            return 0;
        case PHONE_STATUS_MESSAGE:
            onPhoneStatus(wParam, lParam);
            return 0;
        default:
            return DefWindowProcW(window, message, wParam, lParam);
    }
}
