/*
 * Turns a screen position into one relative to the current clip origin: with the origin at 30, x
 * 10 becomes -20.
 */
#include "cpp/defaultpkg/AppNorvikVesk/flow/PackedBoxes.h"

#include "cpp/defaultpkg/AppNorvikVesk/text/ClipStack.h"

bool pushScreenBox(int32_t x, int32_t y, int32_t width, int32_t height) {
    const ClipStack::Statics& clip = ClipStack::statics();
    const int32_t localX = x - clip.originX;
    const int32_t localY = y - clip.originY;
    return pushClip(localX, localY, width, height, localX, localY);
}
