#include "host/MainLoop.h"

#include "host/HostState.h"
#include "media/AudioDevice.h"
#include "platform/Clock.h"
#include "platform/Windows.h"
#include "runtime/util/TickSource.h"
#include "runtime/util/Timer.h"

namespace {

// How long the yield may sleep when no timer task is scheduled: messages and finished sound
// buffers end it earlier.
constexpr DWORD kIdleWaitMs = 250;

// Takes one message: without waiting while the window is in front, else waiting for one.
bool takeMessage(MSG& message) {
    if (GetForegroundWindow() == hostState().mainWindow.load()) {
        return PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE) != FALSE;
    }
    return GetMessageW(&message, nullptr, 0, 0) != -1;
}

void pumpAudioDevice() {
    if (AudioDevice* device = getAudioDevice()) pumpAudio(*device);
}

// Yields the processor until the next timer task is due, a message arrives or a sound buffer
// finishes, so that the loop does not spin a core.
void yieldUntilWorkIsDue() {
    std::optional<uint32_t> due = nextTimerRunTick(currentTickCount());
    platform::setNextDueTick(due ? *due : GetTickCount() + kIdleWaitMs);
    Sleep(0);
}

}  // namespace

std::optional<WPARAM> runMainLoopPass() {
    MSG message{};
    if (takeMessage(message)) {
        if (message.message == WM_QUIT) return message.wParam;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    runTimerPass();
    pumpAudioDevice();
    yieldUntilWorkIsDue();
    return std::nullopt;
}

WPARAM runMainLoop() {
    for (;;) {
        if (std::optional<WPARAM> exitCode = runMainLoopPass()) return *exitCode;
    }
}
