/*
 * Keeps two process-wide flags, one for a failed start and one for a requested end, and controls
 * when SIGTERM and SIGINT arrive. The handler should be installed before the signals are released,
 * or a pending one would take its default action and end the process.
 */
#include "platform/ProgramEnd.h"

#include <pthread.h>
#include <signal.h>

#include <atomic>

#include "platform/Options.h"

namespace platform {
namespace {

std::atomic<bool> failedStart{false};
// Written by the signal handler: a lock-free atomic is safe to touch there.
std::atomic<bool> terminationRequested{false};
static_assert(std::atomic<bool>::is_always_lock_free);

void noteTermination(int) {
    terminationRequested.store(true);
}

sigset_t terminationSignals() {
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGTERM);
    sigaddset(&signals, SIGINT);
    return signals;
}

}  // namespace

void markStartFailed() {
    failedStart.store(true);
}

bool startFailed() {
    return failedStart.load();
}

void clearStartFailed() {
    failedStart.store(false);
}

int exitCodeAfterRun(int loopExitCode) {
    // A failed start outweighs whatever code the main loop returned.
    return startFailed() ? kExitCannotStart : loopExitCode;
}

void watchTerminationSignals() {
    struct sigaction action {};
    action.sa_handler = noteTermination;
    sigemptyset(&action.sa_mask);
    // SA_RESTART lets many interrupted system calls resume instead of failing with EINTR.
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

void holdTerminationSignals() {
    const sigset_t signals = terminationSignals();
    // Sets the mask of the calling thread; threads it creates afterwards inherit it.
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
}

void releaseTerminationSignals() {
    const sigset_t signals = terminationSignals();
    pthread_sigmask(SIG_UNBLOCK, &signals, nullptr);
}

bool takeTerminationRequest() {
    // Reads and clears in one step, so a signal arriving in between is not lost.
    return terminationRequested.exchange(false);
}

}  // namespace platform
