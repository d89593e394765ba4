// How the host brings the application up and takes it down. The game supplies these operations
// (its MIDletEnvironment); the program's entry installs them before the host starts.
#pragma once

#include "runtime/lang/CountedRef.h"
#include "runtime/midlet/MIDlet.h"

struct ApplicationEnvironment {
    // Runs the static initialisation of the game and creates the one application object; answers
    // a counted reference to it (null when it could not be made).
    VirtualRef<MIDlet> (*start)() = nullptr;
    // Releases the game's statics; the reference it is handed goes when it returns.
    void (*exit)(VirtualRef<MIDlet> application) = nullptr;
    // True when the application has ended itself (its own quit), so that the host does not run
    // its destroy operation at shut-down.
    bool (*quitRequested)(MIDlet& application) = nullptr;
};

// Installs the operations the host calls (an empty environment removes them).
void installApplicationEnvironment(const ApplicationEnvironment& environment);
const ApplicationEnvironment& applicationEnvironment();
