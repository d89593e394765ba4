#include "cpp/defaultpkg/AppNorvikVesk/flow/FrameGraphicsScope.h"

#include <utility>

FrameGraphicsScope::FrameGraphicsScope(Ref<Graphics> graphics)
    : saved_(ClipStack::statics()), savedPosition_(hitTestPosition) {
    beginFrame(std::move(graphics));
}

FrameGraphicsScope::~FrameGraphicsScope() {
    // Unwinds whatever the overlay left pushed, so that the Graphics' translation is undone too.
    while (ClipStack::depth() > 0)
        popClip();
    ClipStack::Statics& s = ClipStack::statics();
    s.frameGraphics = std::move(saved_.frameGraphics);
    s.top = saved_.top;
    s.currentWidth = saved_.currentWidth;
    s.currentHeight = saved_.currentHeight;
    s.originX = saved_.originX;
    s.originY = saved_.originY;
    hitTestPosition = savedPosition_;
}
