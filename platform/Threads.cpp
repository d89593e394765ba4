/*
 * Provides Windows-style threads, events and waits on top of the standard library. The state of
 * events and threads is guarded by one mutex, waitLock(), and one condition variable wakes all
 * waiters, who then test their own objects again. Code that signals an object therefore changes it
 * under the lock and calls notifyWaiters() afterwards. WaitForMultipleObjects does the testing,
 * consuming and sleeping for single waits too.
 */
#include "platform/Threads.h"

#include <sys/syscall.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/Immortal.h"
#include "platform/LastError.h"

namespace platform {
namespace {

std::condition_variable& waitCondition() {
    static Immortal<std::condition_variable> condition;
    return condition.get();
}

// A manual-reset event stays signalled until it is reset; otherwise consume() clears it, so one
// set lets one wait through. It takes no lock itself: callers hold waitLock().
class Event : public Waitable {
public:
    Event(bool manualReset, bool signalled) : manualReset_(manualReset), signalled_(signalled) {}
    bool isSignalled() const override { return signalled_; }
    void consume() override {
        if (!manualReset_) signalled_ = false;
    }
    void set(bool signalled) { signalled_ = signalled; }

private:
    bool manualReset_;
    bool signalled_;
};

class Thread : public Waitable {
public:
    // Destroying a std::thread that is still joinable ends the program, hence the detach; this
    // also covers the worker dropping the last reference itself.
    ~Thread() override {
        // Closing the handle of a running thread lets it run on by itself.
        if (worker_.joinable()) worker_.detach();
    }
    bool isSignalled() const override { return finished_; }
    // The worker's own reference, self, keeps this object alive until the result is stored, even
    // if the handle is closed earlier.
    void start(LPTHREAD_START_ROUTINE routine, LPVOID parameter, std::shared_ptr<Thread> self) {
        worker_ = std::thread([routine, parameter, self] {
            DWORD result = routine(parameter);
            {
                // Code and flag change under one lock hold, so GetExitCodeThread cannot see
                // finished_ set with the old code.
                std::lock_guard guard(waitLock());
                self->exitCode_ = result;
                self->finished_ = true;
            }
            notifyWaiters();
        });
    }
    DWORD exitCode() const { return exitCode_; }

private:
    std::thread worker_;
    bool finished_ = false;
    DWORD exitCode_ = 0;
};

constexpr DWORD STILL_ACTIVE = 0x103;

}  // namespace

std::mutex& waitLock() {
    static Immortal<std::mutex> lock;
    return lock.get();
}

void notifyWaiters() {
    waitCondition().notify_all();
}

// The caller must hold waitLock() through held; it is released during the sleep and taken again
// before returning. A return may mean a timeout, a change to another object or a spurious wake, so
// callers test again.
void waitForNotification(std::unique_lock<std::mutex>& held, DWORD milliseconds) {
    if (milliseconds == INFINITE) {
        waitCondition().wait(held);
    } else {
        waitCondition().wait_for(held, std::chrono::milliseconds(milliseconds));
    }
}

}  // namespace platform

using namespace platform;

HANDLE CreateThread(LPSECURITY_ATTRIBUTES, DWORD, LPTHREAD_START_ROUTINE start, LPVOID parameter, DWORD,
                    LPDWORD threadId) {
    if (start == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto thread = std::make_shared<Thread>();
    HANDLE handle = registerKernelObject(thread);
    // std::thread throws when no thread can be started; the handle is closed here because the
    // caller never receives it.
    try {
        thread->start(start, parameter, thread);
    } catch (const std::system_error&) {
        CloseHandle(handle);
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    if (threadId != nullptr) *threadId = static_cast<DWORD>(reinterpret_cast<uintptr_t>(handle));
    return handle;
}

BOOL GetExitCodeThread(HANDLE handle, LPDWORD exitCode) {
    auto thread = findKernelObjectAs<Thread>(handle);
    if (!thread || exitCode == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    std::lock_guard guard(waitLock());
    *exitCode = thread->isSignalled() ? thread->exitCode() : STILL_ACTIVE;
    return TRUE;
}

DWORD GetCurrentThreadId() {
    return static_cast<DWORD>(syscall(SYS_gettid));
}

DWORD GetCurrentProcessId() {
    return static_cast<DWORD>(getpid());
}

HANDLE CreateEventW(LPSECURITY_ATTRIBUTES, BOOL manualReset, BOOL initialState, LPCWSTR) {
    return registerKernelObject(std::make_shared<Event>(manualReset != FALSE, initialState != FALSE));
}

BOOL EventModify(HANDLE handle, DWORD operation) {
    auto event = findKernelObjectAs<Event>(handle);
    if (!event || operation < EVENT_PULSE || operation > EVENT_SET) {
        SetLastError(event ? ERROR_INVALID_PARAMETER : ERROR_INVALID_HANDLE);
        return FALSE;
    }
    {
        std::lock_guard guard(waitLock());
        // A pulse counts as a set here; its reset follows below.
        event->set(operation != EVENT_RESET);
    }
    notifyWaiters();
    if (operation == EVENT_PULSE) {
        // A pulse releases the threads waiting now, then leaves the event reset. Give them a moment.
        std::this_thread::yield();
        std::lock_guard guard(waitLock());
        event->set(false);
    }
    return TRUE;
}

DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds) {
    return WaitForMultipleObjects(1, &handle, FALSE, milliseconds);
}

DWORD WaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL waitAll, DWORD milliseconds) {
    if (count == 0 || count > MAXIMUM_WAIT_OBJECTS || handles == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return WAIT_FAILED;
    }
    // Shared references keep the objects alive through the wait. One bad handle fails the call
    // before anything is consumed.
    std::vector<std::shared_ptr<Waitable>> objects;
    for (DWORD index = 0; index < count; ++index) {
        auto object = findKernelObjectAs<Waitable>(handles[index]);
        if (!object) {
            SetLastError(ERROR_INVALID_HANDLE);
            return WAIT_FAILED;
        }
        objects.push_back(std::move(object));
    }
    // Fixed once, because wake-ups meant for other objects would otherwise restart the timeout.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    std::unique_lock held(waitLock());
    for (auto& object : objects)
        object->noteWaiter();
    notifyWaiters();
    for (;;) {
        if (waitAll != FALSE) {
            // Nothing is consumed until all are signalled at the same moment, so an incomplete
            // wait leaves auto-reset events to other waiters.
            bool all = true;
            for (auto& object : objects)
                all = all && object->isSignalled();
            if (all) {
                for (auto& object : objects)
                    object->consume();
                return WAIT_OBJECT_0;
            }
        } else {
            // The lowest signalled index wins and only that object is consumed: with objects 1 and
            // 2 signalled, the answer is WAIT_OBJECT_0 + 1 and object 2 is left as it was.
            for (DWORD index = 0; index < count; ++index) {
                if (objects[index]->isSignalled()) {
                    objects[index]->consume();
                    return WAIT_OBJECT_0 + index;
                }
            }
        }
        if (milliseconds == 0) return WAIT_TIMEOUT;
        if (milliseconds == INFINITE) {
            waitForNotification(held, INFINITE);
        } else {
            auto now = std::chrono::steady_clock::now();
            if (now >= deadline) return WAIT_TIMEOUT;
            // The cast drops fractions, so one is added: 0.4 ms left gives 0 + 1 = 1, not a zero
            // wait that would spin until the deadline.
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now).count() + 1;
            waitForNotification(held, static_cast<DWORD>(left));
        }
    }
}
