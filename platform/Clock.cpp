#include "platform/Clock.h"

#include <time.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/Backend.h"
#include "platform/PlatformInternals.h"

namespace platform {
namespace {

// The host's next due tick for Sleep(0); used once, then forgotten, so a stale announcement cannot
// turn Sleep(0) into a busy loop.
std::atomic<bool> dueTickAnnounced{false};
std::atomic<DWORD> announcedDueTick{0};

}  // namespace

DWORD bootTickCount() {
    timespec now{};
    if (clock_gettime(CLOCK_BOOTTIME, &now) != 0) clock_gettime(CLOCK_MONOTONIC, &now);
    uint64_t milliseconds =
        static_cast<uint64_t>(now.tv_sec) * 1000u + static_cast<uint64_t>(now.tv_nsec) / 1000000u;
    return static_cast<DWORD>(milliseconds);
}

void setNextDueTick(DWORD tick) {
    announcedDueTick.store(tick);
    dueTickAnnounced.store(true);
}

}  // namespace platform

using namespace platform;

DWORD GetTickCount() {
    return hasBackend() ? backend().tickCount() : bootTickCount();
}

void Sleep(DWORD milliseconds) {
    if (!onMainThread() || !hasBackend()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
        return;
    }
    if (milliseconds > 0) {
        backend().sleepMainThread(milliseconds);
        return;
    }
    DWORD now = GetTickCount();
    DWORD deadline = now + 1;
    if (dueTickAnnounced.exchange(false)) {
        DWORD due = announcedDueTick.load();
        if (!tickBefore(now, due)) {
            servicePlatform();
            return;  // work is due now: only look at the events
        }
        deadline = due;
    }
    waitForEventOrTick(deadline);
}
