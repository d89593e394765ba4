/*
 * Holds the host's shared state in one static made on first use; the lookups below start from its
 * application holder.
 */
#include "host/HostState.h"

#include "host/graphics/Display.h"

HostState& hostState() {
    static HostState state;
    return state;
}

// The handles are only set to null here, not closed; closing them is the work of shutDownHost.
void resetHostState() {
    HostState& state = hostState();
    state.mainWindow.store(nullptr);
    state.applicationHolder.clear();
    state.stopEvent = nullptr;
    state.powerThread = nullptr;
    state.powerWatchReady = nullptr;
    state.phoneStatusNotification = nullptr;
}

VirtualRef<MIDlet> heldApplication() {
    return hostState().applicationHolder;
}

Ref<Displayable> currentDisplayable() {
    VirtualRef<MIDlet> application = heldApplication();
    if (!application) return nullptr;
    return Display::getDisplay(application)->getCurrent();
}
