// The game's side of the application life cycle as the host reaches it: start runs the static
// initialisation and creates the application object, exit releases the statics.
//
// PLACEHOLDER until the game core lands: start creates a minimal application whose canvas shows a
// plain "starting" frame at the frame period, so that the program runs end to end. The game core
// replaces MIDletEnvironment.cpp (and may extend this header) with the real environment.
#pragma once

#include "host/ApplicationEnvironment.h"
#include "runtime/lang/CountedRef.h"
#include "runtime/midlet/MIDlet.h"

class MIDletEnvironment {
public:
    // Runs the static initialisation of the game and creates the one application object.
    static VirtualRef<MIDlet> start();
    // Releases the statics of the game; the application reference is released on return.
    static void exit(VirtualRef<MIDlet> application);
    // True when the application has ended itself, so the host does not run its destroy operation.
    static bool quitRequested(MIDlet& application);

    // The three operations in the form the host installs.
    static ApplicationEnvironment hostEnvironment();
};
