#include "host/HostWinMain.h"

#include <array>
#include <vector>

#include "host/ApplicationLifecycle.h"
#include "host/DirectDrawScreen.h"
#include "host/FocusOperations.h"
#include "host/HostState.h"
#include "host/HostTexts.h"
#include "host/HostWindowProc.h"
#include "host/MainLoop.h"
#include "host/PowerWatch.h"
#include "host/graphics/ScreenPresenter.h"
#include "media/AudioDevice.h"
#include "platform/Files.h"
#include "platform/GameFolders.h"
#include "platform/Gdi.h"
#include "platform/LastError.h"
#include "platform/PathMapping.h"
#include "platform/Registry.h"
#include "platform/Threads.h"
#include "runtime/io/InstallDirectory.h"

namespace {

// How long start-up waits at most for the power-watch thread to listen.
constexpr DWORD kPowerWatchStartWaitMs = 2000;

// Brings an already running copy to the front; true when there is one.
bool raiseRunningCopy() {
    HWND running = FindWindowW(kWindowClassName, kWindowTitle);
    if (running == nullptr) return false;
    hostState().mainWindow.store(running);
    SetForegroundWindow(running);
    return true;
}

bool registerWindowClass(HINSTANCE instance) {
    WNDCLASSW windowClass{};
    windowClass.style = kWindowClassStyle;
    windowClass.lpfnWndProc = hostWindowProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    windowClass.lpszClassName = kWindowClassName;
    return RegisterClassW(&windowClass) != 0;
}

// The install directory from the registry, else the fallback folder when it exists; false when
// neither gives one.
bool findInstallDirectory() {
    std::array<WCHAR, kInstallPathBufferUnits> keyPath{};
    wsprintfW(keyPath.data(), kInstallKeyFormat, kCompanyName, kWindowTitle);
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, keyPath.data(), 0, 0, &key) == static_cast<LONG>(ERROR_SUCCESS)) {
        // The whole buffer less its last unit, which stays the terminator. (A byte size of only
        // 250 would refuse every folder path longer than 124 characters.)
        std::vector<WCHAR> value(kInstallDirectoryBufferUnits, 0);
        DWORD byteSize = static_cast<DWORD>((value.size() - 1) * sizeof(WCHAR));
        DWORD type = 0;
        LONG read = RegQueryValueExW(key, kInstallDirValueName, nullptr, &type,
                                     reinterpret_cast<LPBYTE>(value.data()), &byteSize);
        RegCloseKey(key);
        if (read == static_cast<LONG>(ERROR_SUCCESS)) {
            setInstallDirectory(makeRef<String>(value.data()));
            return true;
        }
    }
    if (GetFileAttributesW(kFallbackInstallDirectory) == INVALID_FILE_ATTRIBUTES) return false;
    setInstallDirectory(makeRef<String>(kFallbackInstallDirectory));
    return true;
}

void startPowerWatch() {
    HostState& state = hostState();
    state.stopEvent = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    if (state.stopEvent == nullptr) return;
    // The thread tells when it listens, so that no transition reported right after start-up is
    // missed (a scripted run reports them at once).
    state.powerWatchReady = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    state.powerThread = CreateThread(nullptr, 0, powerWatchThread, nullptr, 0, nullptr);
    if (state.powerThread != nullptr && state.powerWatchReady != nullptr) {
        WaitForSingleObject(state.powerWatchReady, kPowerWatchStartWaitMs);
    }
}

void stopPowerWatch() {
    HostState& state = hostState();
    if (state.stopEvent == nullptr) return;
    EventModify(state.stopEvent, EVENT_SET);
    if (state.powerThread != nullptr) {
        WaitForSingleObject(state.powerThread, INFINITE);
        CloseHandle(state.powerThread);
        state.powerThread = nullptr;
    }
    CloseHandle(state.stopEvent);
    state.stopEvent = nullptr;
    if (state.powerWatchReady != nullptr) CloseHandle(state.powerWatchReady);
    state.powerWatchReady = nullptr;
}

void closePhoneStatusNotification() {
    HostState& state = hostState();
    if (state.phoneStatusNotification == nullptr) return;
    RegistryCloseNotification(state.phoneStatusNotification);
    state.phoneStatusNotification = nullptr;
}

void releaseScreen() {
    setScreenPresenter(nullptr);
    DirectDrawScreen::release();
}

}  // namespace

HRESULT initHost(HINSTANCE instance) {
    HostState& state = hostState();
    registerWindowClass(instance);
    HWND window =
        CreateWindowExW(0, kWindowClassName, kWindowTitle, kWindowStyle, 0, 0, GetSystemMetrics(SM_CXSCREEN),
                        GetSystemMetrics(SM_CYSCREEN), nullptr, nullptr, instance, nullptr);
    state.mainWindow.store(window);
    if (window == nullptr) return E_FAIL;

    RegistryNotifyWindow(HKEY_LOCAL_MACHINE, kPhoneStateKey, kPhoneStatusValueName, window,
                         PHONE_STATUS_MESSAGE, static_cast<DWORD>(kPhoneStatusUserData), nullptr,
                         &state.phoneStatusNotification);
    if (!findInstallDirectory()) return E_FAIL;
    // An installed game keeps its saves in the user's data folder rather than beside its data.
    if (const platform::GameFolders folders = platform::gameFolders(); folders.installed)
        setRecordStoreDirectory(String::fromUtf16(platform::handsetPathOf(folders.saves)));

    DirectDrawScreen& screen = DirectDrawScreen::instance();
    screen.init(window);  // a screen that cannot be had leaves the depth 0: nothing is drawn
    setScreenPresenter(Ref<ScreenPresenter>(&screen));
    return S_OK;
}

int hostWinMain(HINSTANCE instance, HINSTANCE, LPWSTR, int) {
    if (raiseRunningCopy()) return 0;
    if (initHost(instance) == E_FAIL) {
        MessageBoxW(nullptr, u"", kStartupFailureCaption, MB_ICONWARNING);
        return kStartupFailureExitCode;
    }
    startMidlet();
    if (VirtualRef<MIDlet> application = heldApplication()) application->startApp();
    startPowerWatch();
    SHSetAppKeyWndAssoc(VK_APPLICATION_KEY, hostState().mainWindow.load());
    onActivate();

    const WPARAM exitCode = runMainLoop();
    shutDownHost();
    return static_cast<int>(exitCode);
}

void shutDownHost() {
    if (heldApplication()) {
        stopMidlet();
    } else {
        closeAudioDeviceForGood();  // the sound output is released even when no application ran
    }
    stopPowerWatch();
    closePhoneStatusNotification();
    releaseScreen();
}
