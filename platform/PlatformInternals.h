// Connections between the files of the platform layer that are not for its callers.
#pragma once

#include <string>

#include "platform/Options.h"
#include "platform/Windows.h"

namespace platform {

// Options given to startPlatform.
void storePlatformOptions(const PlatformOptions& options);

// The screen metrics answered by GetSystemMetrics.
void setScreenSize(int width, int height);
int screenWidth();
int screenHeight();

// The first window created that still exists (the one input goes to), or null.
HWND mainWindow();
// The window procedure of a live window, or null.
WNDPROC windowProcedureOf(HWND window);
// True on the thread that created the first window (or started the platform).
bool onMainThread();
void markMainThread();

// The work done on the main thread each time it looks for messages: backend events, finished
// sound buffers, the frame waiting to be shown and requests from another copy of the program.
void servicePlatform();
// True when a message is queued.
bool messageWaiting();

// Wave-out: reports finished buffers to their callbacks (main thread) and answers the tick at
// which the next queued buffer finishes (false when nothing is queued).
void serviceWaveOut();
bool nextWaveOutTick(DWORD& tick);

// DirectDraw: shows the primary surface when it changed since it was last shown.
void presentPendingFrame();
// DirectDraw: the primary surface is shown again at the next service, changed or not (a window
// that lost its picture).
void showSurfaceAgain();

// One copy per save folder (SingleInstance.cpp). lockSaveFolder takes the lock of the folder for
// the process's life; with listenForRaise, requests of later copies to come to the front are taken
// by takeRaiseRequest. A later copy asks the holder to come forward (askRunningCopyToRaise) and
// announceRunningCopy prints the one line that tells the user so.
enum class SaveFolderLock {
    Taken,
    HeldByAnotherCopy,
    Unavailable,  // no lock file can be had (a folder that does not exist, say): nothing is locked
};
SaveFolderLock lockSaveFolder(const std::string& folder, bool listenForRaise);
bool askRunningCopyToRaise(const std::string& folder);
void announceRunningCopy(const std::string& folder, bool raised);
void releaseSaveFolderLock();
// True once after another copy asked this one to come forward.
bool takeRaiseRequest();

// Text conversion for messages and file names.
std::u16string copyWideText(LPCWSTR text);

// Empties the message queue.
void clearMessageQueue();

// Clears every window, class and queued message (tests only).
void resetWindowsAndMessages();

}  // namespace platform
