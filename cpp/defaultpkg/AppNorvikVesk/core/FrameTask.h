// The task the frame timer runs every frame period: one frame step of the main canvas.
#pragma once

#include "runtime/util/TimerTask.h"

class FrameTask : public TimerTask {
public:
    static constexpr TypeId TYPE_ID = 0x7000001A;

    bool instanceOf(TypeId id) override;
    void* castTo(TypeId id) override;

    // MainCanvas::paintStep on the main canvas; nothing when there is none.
    void run() override;
};
