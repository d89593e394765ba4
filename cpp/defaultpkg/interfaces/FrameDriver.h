// The application's frame beat: the frame timer, the frame task scheduled on it, and one tick and
// paint of the game.
#pragma once

#include <cstdint>

#include "host/graphics/Graphics.h"

class FrameDriver {
public:
    static constexpr TypeId TYPE_ID = 0x7000000F;

    // Makes a new frame timer (one held before is released, which takes it off the timer list).
    virtual void createTimer() = 0;
    // Makes a new frame task and schedules it on the frame timer every frame period.
    virtual void startFrameTask() = 0;
    // Cancels the frame task, when there is one.
    virtual void stopFrameTask() = 0;
    // One tick (unless the game is paused) and the paint of the current screen; answers the answer
    // of the posted command's handling, -1 when none was posted.
    virtual int32_t onFrame(Ref<Graphics> graphics, int32_t width, int32_t height) = 0;
    // Releases its argument; nothing else.
    virtual void paintHook(Ref<Graphics> graphics) = 0;

protected:
    ~FrameDriver() = default;
};
