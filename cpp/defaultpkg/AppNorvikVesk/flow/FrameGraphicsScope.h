// Makes a Graphics the clip stack's frame Graphics, opened at the whole screen, for as long as the
// scope lives, and puts the clip stack back as it was afterwards. The canvas's own overlays (the
// pause panel, the hidden keypad) draw through it outside the screen's paint.
#pragma once

#include "cpp/defaultpkg/AppNorvikVesk/text/ClipStack.h"
#include "host/graphics/Graphics.h"

class FrameGraphicsScope {
public:
    explicit FrameGraphicsScope(Ref<Graphics> graphics);
    ~FrameGraphicsScope();
    FrameGraphicsScope(const FrameGraphicsScope&) = delete;
    FrameGraphicsScope& operator=(const FrameGraphicsScope&) = delete;

private:
    ClipStack::Statics saved_;
    HitTestPosition savedPosition_;
};
