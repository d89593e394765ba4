// The host's half of the application's life: the application object is made through the game's
// environment at start-up and held until shut-down, which runs in a fixed order.
#pragma once

// Fills the host's holder with the application object made by the environment's start.
void startMidlet();
// Shut-down of the application: closes the audio device for good, runs the application's destroy
// operation unless it has ended itself, runs the environment's exit (the static release) and
// releases the holder, which deletes the application object.
void stopMidlet();
