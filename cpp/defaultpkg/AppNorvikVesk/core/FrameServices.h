// The calls that the frame tick and the soft-key hook make into the sound manager, the screen
// engine and the key state, gathered behind one table so that the order of a tick can be watched
// on its own (a test installs a recording table). The standard table calls the modules.
#pragma once

#include <cstdint>

#include "host/graphics/Graphics.h"

class FrameServices {
public:
    virtual ~FrameServices() = default;

    virtual void updateSounds();
    virtual void updateFlowClock();
    virtual void updateCurrentScreen();
    virtual void endKeyFrame();
    virtual void setClipRect(Graphics& graphics, int32_t width, int32_t height);
    virtual void paintCurrentScreen(Ref<Graphics> graphics);
    virtual int32_t handleScreenKey(int32_t code);
};

// The installed table (the standard one until another is installed).
FrameServices& frameServices();
// Installs a table (not owned); null puts the standard one back.
void setFrameServices(FrameServices* services);
