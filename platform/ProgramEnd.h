// How the program ends. A start that failed once the platform ran (the game's data missing or
// damaged, say) ends the program with kExitCannotStart however the failure screen is then left: a
// key, the window closed, SIGTERM or the end of a headless script. SIGTERM and SIGINT end a headless
// run as a closed window does; the window backend's toolkit turns them into a close request itself.
#pragma once

namespace platform {

// Notes that the start failed (any thread).
void markStartFailed();
bool startFailed();
// Forgets a failed start (startPlatform does so, so that each start counts on its own).
void clearStartFailed();

// The program's exit code once its main loop ended with `loopExitCode`.
int exitCodeAfterRun(int loopExitCode);

// SIGTERM and SIGINT wait (blocked) from the program's start until whoever answers them (this
// layer for a headless run, the window toolkit otherwise) is ready, then arrive.
void holdTerminationSignals();
void releaseTerminationSignals();

// From now on SIGTERM and SIGINT only note a request to end, taken by takeTerminationRequest.
void watchTerminationSignals();
// True once after a termination signal arrived.
bool takeTerminationRequest();

}  // namespace platform
