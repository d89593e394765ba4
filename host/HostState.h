// The host's statics: the one window, the holder of the application object, the power-watch
// thread with its stop event, and the phone-status notification. Only the main thread writes them;
// the power-watch thread reads the window handle.
#pragma once

#include <atomic>

#include "host/graphics/Displayable.h"
#include "platform/Registry.h"
#include "platform/Windows.h"
#include "runtime/lang/CountedRef.h"
#include "runtime/midlet/MIDlet.h"

struct HostState {
    std::atomic<HWND> mainWindow{nullptr};
    // Holds the one long-lived reference to the application object from start-up to shut-down.
    VirtualRef<MIDlet> applicationHolder;
    HANDLE stopEvent = nullptr;
    HANDLE powerThread = nullptr;
    // Set by the power-watch thread once it listens for power transitions.
    HANDLE powerWatchReady = nullptr;
    HREGNOTIFY phoneStatusNotification = nullptr;
};

HostState& hostState();
// Forgets every static (tests start each case from a clean host). Releases the application.
void resetHostState();

// The application object, or null while none is held.
VirtualRef<MIDlet> heldApplication();
// The current Displayable of the application's display, or null when there is no application or
// nothing is current.
Ref<Displayable> currentDisplayable();
