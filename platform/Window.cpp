// The window class table, the windows, the foreground window and the stylus capture. There is one
// real window (the first created); later windows exist as records only.
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/Backend.h"
#include "platform/Immortal.h"
#include "platform/PlatformInternals.h"
#include "platform/Utf8Codec.h"
#include "platform/Windows.h"

namespace platform {
namespace {

// One created window. Destroying it only clears `alive`; the record stays in the table, since
// handles are computed from positions and removing an entry would shift the later ones.
struct WindowRecord {
    std::u16string className;
    std::u16string title;
    WNDPROC procedure = nullptr;
    bool alive = true;
    bool destroying = false;
    bool shown = false;
};

// Everything the window calls share, guarded by `lock`. The mutex is recursive because code that
// already holds it calls helpers that lock again, as CreateWindowExW does with mainWindow().
struct WindowState {
    std::recursive_mutex lock;
    std::map<std::u16string, WNDCLASSW> classes;  // by lower-case name
    std::vector<WindowRecord> windows;            // handle value k stands for windows[k - 1]
    HWND foreground = nullptr;
    HWND capture = nullptr;
    HWND appKeyWindow = nullptr;
    DWORD fullScreenState = 0;
    int screenWidth = 480;
    int screenHeight = 800;
};

WindowState& state() {
    static Immortal<WindowState> windowState;
    return windowState.get();
}

// A default-constructed id means that no thread has been marked yet.
std::atomic<std::thread::id> mainThreadId{};

// Window handles are small numbers spaced apart from the special values of SetWindowPos.
constexpr uintptr_t kHandleBase = 0x10000;
constexpr uintptr_t kHandleStep = 0x10;

// `index` counts from 1, so the first window is 0x10010 and the third 0x10030.
HWND handleOf(size_t index) {
    return reinterpret_cast<HWND>(kHandleBase + index * kHandleStep);
}

// Reverses handleOf: 0x10030 gives (0x30 / 0x10) = 3, hence windows[2]. Null, HWND_BOTTOM,
// misaligned values, positions past the end and destroyed windows all give null. Call it with the
// lock held, and drop the pointer before the lock is released or a window is added, since the
// vector may move its records.
WindowRecord* recordOf(HWND window) {
    auto value = reinterpret_cast<uintptr_t>(window);
    if (value < kHandleBase + kHandleStep || (value - kHandleBase) % kHandleStep != 0) return nullptr;
    size_t index = (value - kHandleBase) / kHandleStep;
    auto& windows = state().windows;
    if (index > windows.size() || !windows[index - 1].alive) return nullptr;
    return &windows[index - 1];
}

// Folds A to Z only; other letters compare exactly.
std::u16string lowerCase(std::u16string text) {
    for (char16_t& unit : text) {
        if (unit >= u'A' && unit <= u'Z') unit = static_cast<char16_t>(unit - u'A' + u'a');
    }
    return text;
}

// A null `wanted` matches anything.
bool sameName(LPCWSTR wanted, const std::u16string& actual, bool ignoreCase) {
    if (wanted == nullptr) return true;
    return ignoreCase ? lowerCase(wanted) == lowerCase(actual) : actual == wanted;
}

// Posted, not sent, so the window procedure does not run inside the call that changed the
// foreground. Losing activation also queues WM_KILLFOCUS, after WM_ACTIVATE.
void postActivation(HWND window, bool active) {
    PostMessageW(window, WM_ACTIVATE, active ? WA_ACTIVE : WA_INACTIVE, 0);
    if (!active) PostMessageW(window, WM_KILLFOCUS, 0, 0);
}

// Makes `window` the foreground window, telling it with WM_ACTIVATE when it was not.
void activate(HWND window) {
    bool changed = false;
    {
        // The change is decided and stored in one locked step, so two threads activating the same
        // window cannot both see a change. The backend call and the post come after the lock is
        // released.
        std::lock_guard guard(state().lock);
        if (recordOf(window) == nullptr) return;
        changed = state().foreground != window;
        state().foreground = window;
    }
    // Raised even when it already was the foreground window; only the message depends on a change.
    if (window == mainWindow()) backend().raiseWindow();
    if (changed) postActivation(window, true);
}

void deactivate(HWND window) {
    {
        std::lock_guard guard(state().lock);
        // Only the current foreground window can lose it, so a repeated call posts nothing. The
        // null test matters when there is no foreground: null would then equal null and a message
        // would be posted to no window.
        if (state().foreground != window || window == nullptr) return;
        state().foreground = nullptr;
    }
    postActivation(window, false);
}

}  // namespace

void setScreenSize(int width, int height) {
    std::lock_guard guard(state().lock);
    state().screenWidth = width;
    state().screenHeight = height;
}

int screenWidth() {
    std::lock_guard guard(state().lock);
    return state().screenWidth;
}

int screenHeight() {
    std::lock_guard guard(state().lock);
    return state().screenHeight;
}

// Picks the oldest window still alive. Once that one is destroyed, the next living record takes
// over the role, so callers that need the earlier answer must ask before the destruction.
HWND mainWindow() {
    std::lock_guard guard(state().lock);
    auto& windows = state().windows;
    for (size_t index = 0; index < windows.size(); ++index) {
        if (windows[index].alive) return handleOf(index + 1);
    }
    return nullptr;
}

WNDPROC windowProcedureOf(HWND window) {
    std::lock_guard guard(state().lock);
    WindowRecord* record = recordOf(window);
    return record != nullptr ? record->procedure : nullptr;
}

// Until a thread is marked, every thread counts as the main one.
bool onMainThread() {
    std::thread::id owner = mainThreadId.load();
    return owner == std::thread::id() || owner == std::this_thread::get_id();
}

void markMainThread() {
    mainThreadId.store(std::this_thread::get_id());
}

void inputFocusGained() {
    HWND window = mainWindow();
    if (window != nullptr) activate(window);
}

// With no window left this passes null, which deactivate() ignores.
void inputFocusLost() {
    deactivate(mainWindow());
}

void inputRaiseRequested() {
    HWND window = mainWindow();
    if (window == nullptr) return;
    backend().showWindow(true);
    activate(window);
}

// Forgets windows, classes and the main thread but keeps the screen size. Handles start again at
// 0x10010 afterwards, so a handle kept from before can name a new window.
void resetWindowsAndMessages() {
    {
        std::lock_guard guard(state().lock);
        WindowState& windowState = state();
        windowState.classes.clear();
        windowState.windows.clear();
        windowState.foreground = nullptr;
        windowState.capture = nullptr;
        windowState.appKeyWindow = nullptr;
        windowState.fullScreenState = 0;
    }
    mainThreadId.store(std::thread::id());
    clearMessageQueue();
}

}  // namespace platform

using namespace platform;

// Answers 0 for missing data and for a name already taken, where names differing only in case
// count as the same. The structure is copied but the strings it points to are not; the map key
// holds its own copy of the name.
ATOM RegisterClassW(const WNDCLASSW* windowClass) {
    if (windowClass == nullptr || windowClass->lpszClassName == nullptr ||
        windowClass->lpfnWndProc == nullptr) {
        return 0;
    }
    std::lock_guard guard(state().lock);
    std::u16string key = lowerCase(windowClass->lpszClassName);
    if (state().classes.contains(key)) return 0;
    state().classes.emplace(key, *windowClass);
    // The size already includes the new class, so the first atom is 0xC001.
    return static_cast<ATOM>(0xC000 + state().classes.size());
}

HCURSOR LoadCursorW(HINSTANCE, LPCWSTR) {
    // The stylus has no cursor to show; any non-null handle will do.
    return reinterpret_cast<HCURSOR>(static_cast<uintptr_t>(1));
}

// Adds the record, opens the real window if no other is alive, then sends WM_CREATE. The record
// comes first so that the handle is already valid when the procedure runs. The procedure's answer
// to WM_CREATE is not looked at, and position, size, styles and parent are ignored.
HWND CreateWindowExW(DWORD, LPCWSTR className, LPCWSTR windowName, DWORD, int, int, int, int, HWND, HMENU,
                     HINSTANCE, LPVOID) {
    if (className == nullptr) return nullptr;
    HWND window = nullptr;
    bool first = false;
    {
        std::lock_guard guard(state().lock);
        auto found = state().classes.find(lowerCase(className));
        if (found == state().classes.end()) return nullptr;
        WindowRecord record;
        record.className = className;
        record.title = copyWideText(windowName);
        record.procedure = found->second.lpfnWndProc;
        // Must be asked before push_back, or the new record itself would be found.
        first = mainWindow() == nullptr;
        state().windows.push_back(std::move(record));
        window = handleOf(state().windows.size());
    }
    if (first) {
        // The thread that creates the main window becomes the main thread.
        markMainThread();
        if (!backend().openWindow(copyWideText(windowName), screenWidth(), screenHeight())) {
            std::lock_guard guard(state().lock);
            // The failed record stays in the table as dead, so its handle is refused from now on,
            // and no WM_CREATE is sent.
            state().windows.back().alive = false;
            return nullptr;
        }
    }
    SendMessageW(window, WM_CREATE, 0, 0);
    return window;
}

BOOL IsWindow(HWND window) {
    std::lock_guard guard(state().lock);
    return recordOf(window) != nullptr ? TRUE : FALSE;
}

BOOL DestroyWindow(HWND window) {
    // Read before the record dies, because mainWindow() would name another window or none
    // afterwards.
    bool wasMain = window == mainWindow();
    {
        std::lock_guard guard(state().lock);
        WindowRecord* record = recordOf(window);
        // `destroying` stops a second DestroyWindow made from within the WM_DESTROY handler.
        if (record == nullptr || record->destroying) return FALSE;
        record->destroying = true;
    }
    // Sent without the lock held and while the window is still alive, so the handler can go on
    // using its handle.
    SendMessageW(window, WM_DESTROY, 0, 0);
    {
        std::lock_guard guard(state().lock);
        // Looked up afresh: the handler may have created windows and so moved the records in
        // memory.
        if (WindowRecord* record = recordOf(window)) record->alive = false;
        // Cleared directly instead of through deactivate(), so no activation message is posted for
        // a window that is gone.
        if (state().foreground == window) state().foreground = nullptr;
        if (state().capture == window) state().capture = nullptr;
        if (state().appKeyWindow == window) state().appKeyWindow = nullptr;
    }
    if (wasMain) {
        backend().closeWindow();
    }
    return TRUE;
}

// The oldest match wins. Class names are compared without regard to case, titles exactly.
HWND FindWindowW(LPCWSTR className, LPCWSTR windowName) {
    {
        std::lock_guard guard(state().lock);
        auto& windows = state().windows;
        for (size_t index = 0; index < windows.size(); ++index) {
            const WindowRecord& record = windows[index];
            if (record.alive && sameName(className, record.className, true) &&
                sameName(windowName, record.title, false)) {
                return handleOf(index + 1);
            }
        }
    }
    return nullptr;
}

BOOL SetForegroundWindow(HWND window) {
    if (!IsWindow(window)) return FALSE;
    activate(window);
    return TRUE;
}

HWND GetForegroundWindow() {
    std::lock_guard guard(state().lock);
    return state().foreground;
}

// Position and size are ignored; only visibility and order count. The steps run as hide, lower,
// show, so a call with both SWP_HIDEWINDOW and SWP_SHOWWINDOW ends shown. Windows other than the
// main one change only the foreground, without any backend call.
BOOL SetWindowPos(HWND window, HWND insertAfter, int, int, int, int, UINT flags) {
    if (!IsWindow(window)) return FALSE;
    bool isMain = window == mainWindow();
    if ((flags & SWP_HIDEWINDOW) != 0) {
        if (isMain) backend().showWindow(false);
        deactivate(window);
    }
    if ((flags & SWP_NOZORDER) == 0 && insertAfter == HWND_BOTTOM) {
        // Sent behind every other window: the window gives up the foreground.
        if (isMain) backend().lowerWindow();
        deactivate(window);
    }
    if ((flags & SWP_SHOWWINDOW) != 0) {
        if (isMain) backend().showWindow(true);
        // HWND_BOTTOM keeps a window from being activated as it is shown, even if SWP_NOZORDER is
        // set.
        if ((flags & SWP_NOACTIVATE) == 0 && insertAfter != HWND_BOTTOM) activate(window);
    }
    return TRUE;
}

// Answers the previous holder. An invalid or null window leaves the capture as it was; use
// ReleaseCapture to drop it.
HWND SetCapture(HWND window) {
    std::lock_guard guard(state().lock);
    HWND previous = state().capture;
    if (recordOf(window) != nullptr) state().capture = window;
    return previous;
}

BOOL ReleaseCapture() {
    std::lock_guard guard(state().lock);
    state().capture = nullptr;
    return TRUE;
}

HWND GetCapture() {
    std::lock_guard guard(state().lock);
    return state().capture;
}

int GetSystemMetrics(int index) {
    switch (index) {
        case SM_CXSCREEN:
            return screenWidth();
        case SM_CYSCREEN:
            return screenHeight();
        default:
            return 0;
    }
}

// Also writes "caption: text" to stderr, without the colon when the text is empty. The type flags
// are ignored and the answer is always IDOK.
int MessageBoxW(HWND, LPCWSTR text, LPCWSTR caption, UINT) {
    std::string captionText = utf16ToUtf8Lenient(copyWideText(caption));
    std::string bodyText = utf16ToUtf8Lenient(copyWideText(text));
    std::fprintf(stderr, "%s%s%s\n", captionText.c_str(), bodyText.empty() ? "" : ": ", bodyText.c_str());
    backend().showMessageBox(captionText, bodyText);
    return IDOK;
}

// The state is only recorded for a living window; nothing on screen changes here.
BOOL SHFullScreen(HWND window, DWORD stateFlags) {
    std::lock_guard guard(state().lock);
    if (recordOf(window) == nullptr) return FALSE;
    state().fullScreenState = stateFlags;
    return TRUE;
}

// Null is accepted and clears the association. The key is ignored, so one window is kept for all
// keys and the latest call wins.
BOOL SHSetAppKeyWndAssoc(BYTE, HWND window) {
    std::lock_guard guard(state().lock);
    if (window != nullptr && recordOf(window) == nullptr) return FALSE;
    state().appKeyWindow = window;
    return TRUE;
}
