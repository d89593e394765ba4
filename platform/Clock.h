// Time for everything above the platform layer: one millisecond tick count and the sleeps of the
// main loop. The tick count is read through GetTickCount alone, so the headless backend can put
// its virtual clock behind it.
#pragma once

#include "platform/WinTypes.h"

// Milliseconds, 32 bits, wrapping. Real backend: milliseconds since boot; headless: the virtual
// clock, which moves only while the main thread waits.
DWORD GetTickCount();

// Sleep(0) on the main thread waits for the next window message or for the tick announced with
// platform::setNextDueTick, whichever comes first, so a loop that yields with Sleep(0) does not spin
// a core. Sleep(n) waits n milliseconds (on the virtual clock in the headless backend when called
// by the main thread; other threads always sleep in real time).
void Sleep(DWORD milliseconds);

namespace platform {

constexpr DWORD kNoDeadline = 0xFFFFFFFF;

// Waits until a message can be taken, an audio buffer has finished, a backend event arrived, or
// GetTickCount() has reached `deadline` (compared with wrap-around; kNoDeadline waits without a
// time limit). Main thread only. Returns at once when a message is already waiting.
void waitForEventOrTick(DWORD deadline);

// The tick at which the host next has work (its next timer); Sleep(0) waits no longer than this.
// Without an announcement Sleep(0) waits at most one millisecond.
void setNextDueTick(DWORD tick);

// Milliseconds since boot from the operating system's clock, whatever the backend.
DWORD bootTickCount();

// True when tick `a` comes before tick `b` on the wrapping 32-bit clock.
constexpr bool tickBefore(DWORD a, DWORD b) {
    return static_cast<int32_t>(a - b) < 0;
}

}  // namespace platform
