// Point-to-point message queues and power notifications. The power-watch thread of the host reads
// power transitions from a queue; on this machine they come only from the headless script.
#pragma once

#include "platform/Threads.h"
#include "platform/WinTypes.h"

struct MSGQUEUEOPTIONS {
    DWORD dwSize;
    DWORD dwFlags;
    DWORD dwMaxMessages;  // 0: no limit
    DWORD cbMaxMessage;
    BOOL bReadAccess;
};
typedef MSGQUEUEOPTIONS* LPMSGQUEUEOPTIONS;

constexpr DWORD MSGQUEUE_NOPRECOMMIT = 0x00000001;
constexpr DWORD MSGQUEUE_ALLOW_BROKEN = 0x00000002;
constexpr DWORD MSGQUEUE_MSGALERT = 0x00000001;

// What a power notification carries.
struct POWER_BROADCAST {
    DWORD Message;  // PBT_*
    DWORD Flags;    // POWER_STATE_* of the new state
    DWORD Length;   // bytes of SystemPowerState
    WCHAR SystemPowerState[1];
};

// Notification kinds (RequestPowerNotifications flags and POWER_BROADCAST::Message).
constexpr DWORD PBT_TRANSITION = 0x00000001;
constexpr DWORD PBT_RESUME = 0x00000002;
constexpr DWORD PBT_POWERSTATUSCHANGE = 0x00000004;
constexpr DWORD PBT_POWERINFOCHANGE = 0x00000008;
constexpr DWORD POWER_NOTIFY_ALL = 0xFFFFFFFF;

constexpr DWORD ERROR_TIMEOUT = 1460;
constexpr DWORD ERROR_INSUFFICIENT_BUFFER = 122;
constexpr DWORD ERROR_OUTOFMEMORY = 14;

// A queue is signalled (for the waits) while it holds a message.
HANDLE CreateMsgQueue(LPCWSTR name, LPMSGQUEUEOPTIONS options);
BOOL ReadMsgQueue(HANDLE queue, LPVOID buffer, DWORD bufferSize, LPDWORD bytesRead, DWORD milliseconds,
                  DWORD* flags);
BOOL WriteMsgQueue(HANDLE queue, LPVOID buffer, DWORD dataSize, DWORD milliseconds, DWORD flags);
BOOL CloseMsgQueue(HANDLE queue);

// Sends the power notifications of the kinds in `flags` to the queue until stopped.
HANDLE RequestPowerNotifications(HANDLE queue, DWORD flags);
DWORD StopPowerNotifications(HANDLE notifications);

namespace platform {

// Sends a power notification to every queue that asked for its kind, and waits (a short while
// at most) until the threads reading those queues have taken it and gone back to waiting, so
// that whatever they post is queued before the caller goes on: headless runs stay repeatable.
void deliverPowerNotification(DWORD kind, DWORD stateFlags);

}  // namespace platform
