/*
 * Moves the window between covering the screen and giving it up, using the window handle and the
 * application held in HostState. Both ways of taking the screen end in takeScreen, while the
 * operations that pause do so before they touch the window.
 */
#include "host/FocusOperations.h"

#include "host/HostState.h"
#include "host/HostTexts.h"
#include "host/graphics/Canvas.h"

namespace {

void takeScreen(HWND window) {
    SHFullScreen(window, kTakeScreenState);
    // A current Displayable that is not a Canvas gets no showNotify, but the window still takes
    // the screen.
    if (Ref<Canvas> canvas = refCast<Canvas>(currentDisplayable())) canvas->showNotify();
    SetWindowPos(window, HWND_TOPMOST, 0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN),
                 SWP_SHOWWINDOW);
    SetCapture(window);
}

}  // namespace

void onActivate() {
    if (!heldApplication()) return;
    takeScreen(hostState().mainWindow.load());
}

void pauseAndRetakeScreen() {
    // This local reference keeps the application alive for the whole call to pauseApp.
    VirtualRef<MIDlet> application = heldApplication();
    if (!application) return;
    application->pauseApp();
    takeScreen(hostState().mainWindow.load());
}

void onDeactivate() {
    VirtualRef<MIDlet> application = heldApplication();
    if (!application) return;
    HWND window = hostState().mainWindow.load();
    application->pauseApp();
    SHFullScreen(window, kGiveUpScreenState);
    SetWindowPos(window, HWND_NOTOPMOST, 0, 0, 0, 0,
                 SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    ReleaseCapture();
}

void moveToBackground() {
    VirtualRef<MIDlet> application = heldApplication();
    if (!application) return;
    HWND window = hostState().mainWindow.load();
    application->pauseApp();
    SHFullScreen(window, kGiveUpScreenState);
    constexpr UINT kKeepPlace = SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE;
    // Hides the window and shows it again at the bottom; SWP_NOACTIVATE keeps the second call from
    // activating it.
    SetWindowPos(window, HWND_BOTTOM, 0, 0, 0, 0, kKeepPlace | SWP_HIDEWINDOW);
    SetWindowPos(window, HWND_BOTTOM, 0, 0, 0, 0, kKeepPlace | SWP_SHOWWINDOW);
    ReleaseCapture();
}
