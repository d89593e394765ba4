// The screen operations that the screen engine drives by number: the paint of screens 1 to 98,
// actions 1 to 109, conditions 1 to 54, and the entry of a cheat code.
#pragma once

#include <cstdint>

#include "host/graphics/Graphics.h"

class ScreenHooks {
public:
    static constexpr TypeId TYPE_ID = 0x7000003B;

    static constexpr int32_t SCREEN_COUNT = 98;
    static constexpr int32_t ACTION_COUNT = 109;
    static constexpr int32_t CONDITION_COUNT = 54;

    // Paints screen 1 to 98; releases the Graphics.
    virtual void paintScreen(int32_t /*screen*/, Ref<Graphics> /*graphics*/) {}
    // Runs action 1 to 109; no caller reads the answer.
    virtual int32_t runAction(int32_t /*action*/) { return 0; }
    // Tests condition 1 to 54; changes nothing.
    virtual bool testCondition(int32_t /*condition*/) { return false; }
    // Takes a cheat code typed between '*' and '#' (4 bits per digit).
    virtual int32_t applyCheatCodeSlot(int32_t /*code*/) { return 0; }

protected:
    ~ScreenHooks() = default;
};
