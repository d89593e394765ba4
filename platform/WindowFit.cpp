/*
 * Computes a window's size and position from plain numbers, without touching a window or any
 * shared state. It takes the frame's room off the desktop area, finds the scale at which the
 * screen fits the rest, and centres the result there. An unknown area skips all this and leaves
 * the position to the desktop.
 */
#include "platform/WindowFit.h"

#include <algorithm>

namespace platform {

WindowPlacement placeWindow(int screenWidth, int screenHeight, int requestedScale,
                            const DesktopArea& desktop) {
    WindowPlacement placement;
    const DesktopArea& area = desktop;
    if (area.width <= 0 || area.height <= 0) {
        const int scale = std::max(1, requestedScale);
        placement.width = screenWidth * scale;
        placement.height = screenHeight * scale;
        placement.centred = true;
        return placement;
    }
    // The space the window's inside may take, its frame left around it.
    const int roomWidth = std::max(1, area.width - 2 * kFrameRoomSides);
    const int roomHeight = std::max(1, area.height - kFrameRoomAbove - kFrameRoomBelow);
    // The tighter direction decides. A 480 x 800 screen on a 1920 x 1080 area has 1904 x 1040 of
    // room, so fit is min(3.97, 1.3) = 1.3 and the whole scale is 1. Both screen sizes must be
    // positive.
    const double fit = std::min(static_cast<double>(roomWidth) / screenWidth,
                                static_cast<double>(roomHeight) / screenHeight);
    const int largestWholeScale = static_cast<int>(fit);

    double scale = 0;
    if (requestedScale > 0 && requestedScale <= largestWholeScale) {
        scale = requestedScale;
    } else {
        // Whole multiples keep the pixels sharp; below 1 the screen is shrunk to fit.
        scale = largestWholeScale >= 1 ? largestWholeScale : fit;
        if (requestedScale > 0) {
            placement.notice = "--scale " + std::to_string(requestedScale) + " does not fit the desktop (" +
                               std::to_string(area.width) + " x " + std::to_string(area.height) + "); ";
            placement.notice += largestWholeScale >= 1 ? "using --scale " + std::to_string(largestWholeScale)
                                                       : "the window is shrunk to fit";
        }
    }
    // The fraction is cut off, so rounding cannot push the window beyond the room; at least one
    // pixel remains.
    placement.width = std::max(1, static_cast<int>(screenWidth * scale));
    placement.height = std::max(1, static_cast<int>(screenHeight * scale));
    // In the same example x is 8 + (1904 - 480) / 2 = 720 and y is 32 + (1040 - 800) / 2 = 152.
    placement.x = area.x + kFrameRoomSides + (roomWidth - placement.width) / 2;
    placement.y = area.y + kFrameRoomAbove + (roomHeight - placement.height) / 2;
    return placement;
}

}  // namespace platform
