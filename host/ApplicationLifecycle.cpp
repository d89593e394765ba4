#include "host/ApplicationLifecycle.h"

#include "host/ApplicationEnvironment.h"
#include "host/HostState.h"
#include "media/AudioDevice.h"

void startMidlet() {
    HostState& state = hostState();
    state.applicationHolder.clear();
    const ApplicationEnvironment& environment = applicationEnvironment();
    if (environment.start == nullptr) return;
    VirtualRef<MIDlet> started = environment.start();
    state.applicationHolder.assign(started);
}

void stopMidlet() {
    HostState& state = hostState();
    VirtualRef<MIDlet> application = state.applicationHolder;
    if (!application) return;
    const ApplicationEnvironment& environment = applicationEnvironment();

    // The device goes before the application's players are stopped and released; once it is
    // closed for good, no player can reach or reopen it.
    closeAudioDeviceForGood();
    const bool endedItself = environment.quitRequested != nullptr && environment.quitRequested(*application);
    if (!endedItself) application->destroyApp(1);
    if (environment.exit != nullptr) environment.exit(application);
    application.clear();
    state.applicationHolder.clear();  // the last reference: the application object is deleted
}
