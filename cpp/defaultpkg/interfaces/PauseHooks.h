// Notifications of the game's pause and resume.
#pragma once

#include "runtime/lang/TypeId.h"

class PauseHooks {
public:
    static constexpr TypeId TYPE_ID = 0x70000052;

    virtual void onPause() {}
    virtual void onResume() {}

protected:
    ~PauseHooks() = default;
};
