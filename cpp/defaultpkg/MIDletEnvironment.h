// The game's side of the application life cycle as the host reaches it: start runs the static
// initialisation of every game class in one fixed order and creates the one application object;
// exit releases the statics class by class in the same order.
#pragma once

#include <cstdint>
#include <span>

#include "host/ApplicationEnvironment.h"
#include "runtime/lang/CountedRef.h"
#include "runtime/midlet/MIDlet.h"

// One game class with static state: its one-shot initialiser and its release.
struct StaticClassStep {
    const char* className;
    void (*init)();
    void (*release)();
};

// The game classes in the order of their static initialisation (the release goes the same way).
std::span<const StaticClassStep> staticClassSteps();
// Runs every class's initialiser in order; a class already initialised is left as it is.
void initAllStatics();
// Releases every class's statics in the order of initialisation.
void releaseAllStatics();

class MIDletEnvironment {
public:
    // Runs the static initialisation of the game and creates the one application object (null
    // when it could not be made).
    static VirtualRef<MIDlet> start();
    // Releases the statics of the game; the application reference is released on return. An exit
    // web address that the application's shut-down did not open is opened first.
    static void exit(VirtualRef<MIDlet> application);
    // True when the application has ended itself, so the host does not run its destroy operation.
    static bool quitRequested(MIDlet& application);

    // The three operations in the form the host installs.
    static ApplicationEnvironment hostEnvironment();
};
