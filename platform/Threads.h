// Threads, events and waits. Events, threads and message queues are kernel objects behind
// HANDLEs (platform/KernelObject.h) and are closed with CloseHandle; a thread's handle is signalled
// when the thread has ended, so waiting on it joins it.
#pragma once

#include <mutex>

#include "platform/KernelObject.h"
#include "platform/WinTypes.h"

typedef DWORD(WINAPI* LPTHREAD_START_ROUTINE)(LPVOID parameter);
struct SECURITY_ATTRIBUTES;
typedef SECURITY_ATTRIBUTES* LPSECURITY_ATTRIBUTES;

constexpr DWORD INFINITE = 0xFFFFFFFF;
constexpr DWORD WAIT_OBJECT_0 = 0x00000000;
constexpr DWORD WAIT_ABANDONED = 0x00000080;
constexpr DWORD WAIT_TIMEOUT = 0x00000102;
constexpr DWORD WAIT_FAILED = 0xFFFFFFFF;
constexpr DWORD MAXIMUM_WAIT_OBJECTS = 64;

// EventModify operations.
constexpr DWORD EVENT_PULSE = 1;
constexpr DWORD EVENT_RESET = 2;
constexpr DWORD EVENT_SET = 3;

// Starts `start(parameter)` on a new thread; null on failure. Creation flags are ignored (the
// thread always starts at once).
HANDLE CreateThread(LPSECURITY_ATTRIBUTES attributes, DWORD stackSize, LPTHREAD_START_ROUTINE start,
                    LPVOID parameter, DWORD creationFlags, LPDWORD threadId);
BOOL GetExitCodeThread(HANDLE thread, LPDWORD exitCode);
DWORD GetCurrentThreadId();
// The process's number, which no other running process has.
DWORD GetCurrentProcessId();

// A manual-reset event stays signalled until reset; an auto-reset event is reset by the one wait
// it releases. Names are not supported (a named event is a new event all the same).
HANDLE CreateEventW(LPSECURITY_ATTRIBUTES attributes, BOOL manualReset, BOOL initialState, LPCWSTR name);
BOOL EventModify(HANDLE event, DWORD operation);
inline BOOL SetEvent(HANDLE event) {
    return EventModify(event, EVENT_SET);
}
inline BOOL ResetEvent(HANDLE event) {
    return EventModify(event, EVENT_RESET);
}

// WAIT_OBJECT_0 (+ index of the first signalled handle when waiting for any), WAIT_TIMEOUT, or
// WAIT_FAILED for a bad handle or count.
DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds);
DWORD WaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL waitAll, DWORD milliseconds);

namespace platform {

// A kernel object that a wait can be satisfied by. Its state is read and changed only under
// waitLock(); a change that may release a waiter calls notifyWaiters().
class Waitable : public KernelObject {
public:
    virtual bool isSignalled() const = 0;
    // Called when a wait is satisfied by this object (an auto-reset event resets itself).
    virtual void consume() {}
    // Called when a thread begins to wait on this object.
    virtual void noteWaiter() {}
};

std::mutex& waitLock();
void notifyWaiters();
// Waits on the condition behind waitLock() (held by `held`) until notified or the real-time deadline.
void waitForNotification(std::unique_lock<std::mutex>& held, DWORD milliseconds);

}  // namespace platform
