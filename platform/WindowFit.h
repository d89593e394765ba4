// Where the SDL window goes and how large it is: the handset screen times a whole scale when that
// fits the desktop's usable area (the area left by panels and docks, less the room the window
// manager's frame takes), else shrunk to fit, always inside that area.
#pragma once

#include <string>

namespace platform {

struct DesktopArea {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

struct WindowPlacement {
    // The window's inside; with `centred` the position is left to the desktop (its area is unknown).
    int x = 0;
    int y = 0;
    bool centred = false;
    int width = 0;
    int height = 0;
    // Set when a requested scale did not fit: one line telling what was used instead.
    std::string notice;
};

// Room a window manager's frame takes around a window (title bar above, borders). SDL learns the
// real frame only once the window is shown, so a typical one is assumed.
inline constexpr int kFrameRoomAbove = 32;
inline constexpr int kFrameRoomBelow = 8;
inline constexpr int kFrameRoomSides = 8;

// The window for a screen of screenWidth x screenHeight on the usable area `desktop` (an empty
// area: nothing known, the screen times the requested scale, or 1, centred by the desktop). requestedScale 0
// fits the desktop: the largest whole scale that fits, or a smaller fractional size when not even 1 does. A
// requested scale that does not fit becomes the largest whole scale that does (or that fractional size), and
// the placement's notice says so.
WindowPlacement placeWindow(int screenWidth, int screenHeight, int requestedScale,
                            const DesktopArea& desktop);

}  // namespace platform
