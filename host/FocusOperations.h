// How the window takes the screen and gives it up. Every way of giving it up pauses the game
// first; taking it back does not resume it (resuming is the game's own business). Each operation
// does nothing while the host holds no application.
#pragma once

// Takes the full screen: task bar hidden, the current Displayable shown, the window topmost at the
// screen's size, the stylus captured.
void onActivate();
// Pauses the application, then takes the screen as onActivate does.
void pauseAndRetakeScreen();
// Pauses the application and gives the screen up: task bar shown, the window no longer topmost,
// the stylus released.
void onDeactivate();
// Pauses the application and sends the window to the bottom of the window order.
void moveToBackground();
