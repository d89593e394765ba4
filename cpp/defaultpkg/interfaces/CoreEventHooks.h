// The application's first look at start, key presses, state changes and frame ticks.
#pragma once

#include <cstdint>

#include "runtime/lang/TypeId.h"

class CoreEventHooks {
public:
    static constexpr TypeId TYPE_ID = 0x70000031;

    virtual void onStart() {}
    // Answers 1 when the key was consumed (a soft-key command ran, or the game is paused).
    virtual int32_t onKeyPressed(int32_t keyCode) = 0;
    virtual void onStateChange() {}
    virtual void onFrameTick(int32_t frame) { (void)frame; }

protected:
    ~CoreEventHooks() = default;
};
