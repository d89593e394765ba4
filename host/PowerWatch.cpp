/*
 * Runs the thread that turns power notifications into window messages. It subscribes its own
 * queue, signals readiness if an event for that exists, then sleeps until the queue or the stop
 * event wakes it.
 */
#include "host/PowerWatch.h"

#include <array>

#include "host/HostState.h"
#include "host/HostTexts.h"
#include "platform/HeadlessScript.h"
#include "platform/Power.h"

namespace {

constexpr DWORD kQueueBytes = 20;
constexpr DWORD kMaxMessages = 4;
constexpr DWORD kMaxMessageBytes = 536;

HANDLE createPowerQueue() {
    MSGQUEUEOPTIONS options{};
    options.dwSize = kQueueBytes;
    options.dwFlags = MSGQUEUE_NOPRECOMMIT;
    options.dwMaxMessages = kMaxMessages;
    options.cbMaxMessage = kMaxMessageBytes;
    options.bReadAccess = TRUE;
    return CreateMsgQueue(nullptr, &options);
}

DWORD wordAt(const std::array<BYTE, kMaxMessageBytes>& buffer, size_t index) {
    DWORD word = 0;
    // Joins the bytes lowest first, so 00 00 02 00 gives 0x00020000; index 1 covers bytes 4 to 7.
    for (size_t byte = 0; byte < 4; ++byte)
        word |= static_cast<DWORD>(buffer[index * 4 + byte]) << (8 * byte);
    return word;
}

// Reads every waiting notification without blocking and posts one message per pausing transition.
void drainQueue(HANDLE queue) {
    std::array<BYTE, kMaxMessageBytes> buffer{};
    DWORD bytesRead = 0;
    DWORD flags = 0;
    while (ReadMsgQueue(queue, buffer.data(), kMaxMessageBytes, &bytesRead, 0, &flags)) {
        // Kind and state flags take four bytes each, so a shorter message is ignored.
        if (bytesRead >= 8 && powerTransitionPauses(wordAt(buffer, 0), wordAt(buffer, 1))) {
            PostMessageW(hostState().mainWindow.load(), POWER_EVENT_MESSAGE, 0, 0);
        }
        buffer.fill(0);
    }
}

}  // namespace

bool powerTransitionPauses(DWORD kind, DWORD stateFlags) {
    constexpr DWORD kOnOrIdle = platform::POWER_STATE_ON | platform::POWER_STATE_IDLE;
    return kind == PBT_TRANSITION && (stateFlags & kOnOrIdle) == 0;
}

DWORD WINAPI powerWatchThread(LPVOID) {
    HANDLE queue = createPowerQueue();
    HANDLE notifications = RequestPowerNotifications(queue, PBT_TRANSITION | PBT_RESUME);
    if (hostState().powerWatchReady != nullptr) EventModify(hostState().powerWatchReady, EVENT_SET);
    const HANDLE handles[2] = {queue, hostState().stopEvent};
    // With both handles signalled the wait answers the lower index, so the queue is drained before
    // the stop is seen. The stop event or a failed wait ends the loop.
    while (WaitForMultipleObjects(2, handles, FALSE, INFINITE) == WAIT_OBJECT_0)
        drainQueue(queue);
    // The notifications stop before the queue they write to is closed.
    if (notifications != nullptr) StopPowerNotifications(notifications);
    if (queue != nullptr) CloseMsgQueue(queue);
    return 0;
}
