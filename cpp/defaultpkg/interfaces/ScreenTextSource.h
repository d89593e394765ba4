// The variable text of the current text screen.
#pragma once

#include "runtime/lang/String.h"

class ScreenTextSource {
public:
    static constexpr TypeId TYPE_ID = 0x70000019;

    // The current screen's variable text, null for a screen without one.
    virtual StringRef dynamicScreenText() { return nullptr; }

protected:
    ~ScreenTextSource() = default;
};
