// The process's message queue. Messages are taken in the order they were posted; WM_QUIT is a
// queued message like the others, so it comes out only after what was posted before it, and a
// second PostQuitMessage while one is waiting adds nothing. Posting is allowed from any thread.
#include <deque>
#include <mutex>

#include "platform/Backend.h"
#include "platform/Clock.h"
#include "platform/Immortal.h"
#include "platform/InputEvents.h"
#include "platform/PlatformInternals.h"
#include "platform/Windows.h"

namespace platform {
namespace {

struct MessageQueue {
    std::mutex lock;
    std::deque<MSG> messages;
    bool quitQueued = false;
    // The stylus is down: moves are reported only then.
    bool stylusDown = false;
};

MessageQueue& queue() {
    static Immortal<MessageQueue> messageQueue;
    return messageQueue.get();
}

// A window filter: null takes every message, (HWND)-1 only messages without a window.
bool matches(const MSG& message, HWND window, UINT filterMin, UINT filterMax) {
    if (message.message != WM_QUIT) {
        if (window == reinterpret_cast<HWND>(static_cast<LONG_PTR>(-1))) {
            if (message.hwnd != nullptr) return false;
        } else if (window != nullptr && message.hwnd != window) {
            return false;
        }
    }
    if (filterMin == 0 && filterMax == 0) return true;
    return message.message >= filterMin && message.message <= filterMax;
}

void enqueue(const MSG& message) {
    {
        std::lock_guard guard(queue().lock);
        queue().messages.push_back(message);
    }
    if (hasBackend()) backend().wake();
}

MSG makeMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    MSG made{};
    made.hwnd = window;
    made.message = message;
    made.wParam = wParam;
    made.lParam = lParam;
    made.time = GetTickCount();
    return made;
}

void postToMain(UINT message, WPARAM wParam, LPARAM lParam) {
    HWND window = mainWindow();
    if (window != nullptr) PostMessageW(window, message, wParam, lParam);
}

LPARAM pointParameter(int x, int y) {
    return MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y));
}

}  // namespace

bool messageWaiting() {
    std::lock_guard guard(queue().lock);
    return !queue().messages.empty();
}

void servicePlatform() {
    if (!onMainThread()) return;
    backend().pollEvents();
    if (takeRaiseRequest()) inputRaiseRequested();
    serviceWaveOut();
    presentPendingFrame();
}

void waitForEventOrTick(DWORD deadline) {
    servicePlatform();
    if (messageWaiting()) return;
    DWORD soundTick = 0;
    if (nextWaveOutTick(soundTick) && (deadline == kNoDeadline || tickBefore(soundTick, deadline))) {
        deadline = soundTick;
    }
    if (deadline != kNoDeadline && !tickBefore(GetTickCount(), deadline)) return;
    backend().waitForEvents(deadline);
    servicePlatform();
}

// Keys: lParam carries a repeat count of 1, bit 30 for a key that was already down and bit 31 for
// a release, as the handset sends them.
//
// The handset reports its two soft keys only when they come up, and the window procedure turns that
// key-up into a whole press and release. A desktop keyboard also reports the key going down, which
// the window procedure would take as a second press, so one press would act twice; the soft keys'
// key-down is therefore not passed on.
static bool isSoftKey(UINT virtualKey) {
    return virtualKey == VK_F1 || virtualKey == VK_F2;
}

void inputKeyDown(UINT virtualKey, bool repeat) {
    if (isSoftKey(virtualKey)) return;
    postToMain(WM_KEYDOWN, virtualKey, repeat ? 0x40000001 : 1);
}

void inputKeyUp(UINT virtualKey) {
    postToMain(WM_KEYUP, virtualKey, static_cast<LPARAM>(static_cast<int32_t>(0xC0000001u)));
}

void inputStylusDown(int x, int y) {
    {
        std::lock_guard guard(queue().lock);
        queue().stylusDown = true;
    }
    postToMain(WM_LBUTTONDOWN, MK_LBUTTON, pointParameter(x, y));
}

void inputStylusMove(int x, int y) {
    {
        std::lock_guard guard(queue().lock);
        if (!queue().stylusDown) return;
    }
    postToMain(WM_MOUSEMOVE, MK_LBUTTON, pointParameter(x, y));
}

void inputStylusUp(int x, int y) {
    {
        std::lock_guard guard(queue().lock);
        if (!queue().stylusDown) return;
        queue().stylusDown = false;
    }
    postToMain(WM_LBUTTONUP, 0, pointParameter(x, y));
}

void inputCloseRequested() {
    HWND window = mainWindow();
    if (window != nullptr) {
        PostMessageW(window, WM_CLOSE, 0, 0);
    } else {
        PostQuitMessage(0);
    }
}

void inputScreenResized(int width, int height) {
    setScreenSize(width, height);
    postToMain(WM_SIZE, SIZE_RESTORED, pointParameter(width, height));
}

void clearMessageQueue() {
    std::lock_guard guard(queue().lock);
    queue().messages.clear();
    queue().quitQueued = false;
    queue().stylusDown = false;
}

}  // namespace platform

using namespace platform;

BOOL PostMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (window != nullptr && !IsWindow(window)) return FALSE;
    enqueue(makeMessage(window, message, wParam, lParam));
    return TRUE;
}

void PostQuitMessage(int exitCode) {
    {
        std::lock_guard guard(queue().lock);
        if (queue().quitQueued) return;
        queue().quitQueued = true;
        queue().messages.push_back(makeMessage(nullptr, WM_QUIT, static_cast<WPARAM>(exitCode), 0));
    }
    if (hasBackend()) backend().wake();
}

BOOL PeekMessageW(LPMSG message, HWND window, UINT filterMin, UINT filterMax, UINT removeFlags) {
    if (message == nullptr) return FALSE;
    servicePlatform();
    std::lock_guard guard(queue().lock);
    auto& messages = queue().messages;
    for (auto position = messages.begin(); position != messages.end(); ++position) {
        if (!matches(*position, window, filterMin, filterMax)) continue;
        *message = *position;
        if ((removeFlags & PM_REMOVE) != 0) {
            if (position->message == WM_QUIT) queue().quitQueued = false;
            messages.erase(position);
        }
        return TRUE;
    }
    return FALSE;
}

BOOL GetMessageW(LPMSG message, HWND window, UINT filterMin, UINT filterMax) {
    if (message == nullptr) return -1;
    while (!PeekMessageW(message, window, filterMin, filterMax, PM_REMOVE)) {
        if (messageWaiting()) {
            // Only messages the filter leaves out are queued: wait a little rather than spin.
            backend().waitForEvents(GetTickCount() + 10);
            continue;
        }
        waitForEventOrTick(kNoDeadline);
    }
    return message->message == WM_QUIT ? FALSE : TRUE;
}

BOOL TranslateMessage(const MSG* message) {
    // Key messages stay as they are: the handset's keys have no characters to add.
    return message != nullptr && (message->message == WM_KEYDOWN || message->message == WM_KEYUP) ? TRUE
                                                                                                  : FALSE;
}

LRESULT DispatchMessageW(const MSG* message) {
    if (message == nullptr || message->hwnd == nullptr) return 0;
    return SendMessageW(message->hwnd, message->message, message->wParam, message->lParam);
}

LRESULT SendMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    WNDPROC procedure = windowProcedureOf(window);
    if (procedure == nullptr) return 0;
    return procedure(window, message, wParam, lParam);
}

LRESULT DefWindowProcW(HWND window, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
        case WM_CLOSE:
            DestroyWindow(window);
            return 0;
        case WM_ACTIVATE:
            // An activated window takes the keyboard focus.
            if (LOWORD(wParam) != WA_INACTIVE) SendMessageW(window, WM_SETFOCUS, 0, 0);
            return 0;
        default:
            return 0;
    }
}
