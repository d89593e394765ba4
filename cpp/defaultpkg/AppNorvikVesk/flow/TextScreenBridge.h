// The operations of a shown text screen that the screen engine uses. The text screens belong to
// the text toolkit; it installs this bridge so that the engine can drive them without knowing
// their class. With no bridge installed, a text screen is shown and kept but never driven.
#pragma once

#include <cstdint>

#include "runtime/lang/Object.h"
#include "runtime/lang/String.h"

class TextScreenBridge {
public:
    virtual ~TextScreenBridge() = default;

    // The text screen's own command, -128 while it offers none.
    virtual int32_t getCommand(Object& textScreen) = 0;
    // Turns to the next page.
    virtual void nextPage(Object& textScreen) = 0;
    // One frame's step.
    virtual void update(Object& textScreen) = 0;
    // Shows a new text from its start.
    virtual void setText(Object& textScreen, StringRef text) = 0;
    // Drops the one shared text of the text screens and clears its soft-break mark.
    virtual void releaseSharedText() = 0;
};

// The installed bridge, or null.
TextScreenBridge* textScreenBridge();
// Installs a bridge (not owned); null removes it.
void setTextScreenBridge(TextScreenBridge* bridge);
