/*
 * Redirects the ordinary painters into an off-screen image by swapping the frame's Graphics, then
 * copies that image into the frame. paintCachedBackground first collects the reasons to render
 * again, then replaces an unfit image, and only then renders and clears the render bit. Image,
 * dirty bits and held kind share one Statics, so an invalidation takes effect at the next paint.
 */
#include "cpp/defaultpkg/AppNorvikVesk/flow/BackgroundCache.h"

#include <utility>

#include "cpp/defaultpkg/AppNorvikVesk/core/LayoutMetrics.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/MenuBackdrop.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/ScreenKinds.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/ScreenPaintHooks.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/ClipStack.h"
#include "host/graphics/Anchor.h"

namespace BackgroundCache {

Statics& statics() {
    static Statics s;
    return s;
}

void initStatics() {
    statics() = Statics{};
}

void releaseStatics() {
    statics() = Statics{};
}

void create() {
    Statics& s = statics();
    s.image = Image::createMutableImage(layoutMetrics.screenWidth, layoutMetrics.screenHeight);
    s.graphics = s.image ? s.image->getGraphics() : Ref<Graphics>();
    // A new image has no background yet; marking it here makes the same paintCachedBackground call
    // render it.
    s.dirty |= 1u << RENDER_BIT;
}

void reset() {
    Statics& s = statics();
    s.dirty |= 1u << RENDER_BIT;
    s.cachedKind = NO_KIND;
}

void release() {
    Statics& s = statics();
    s.graphics = nullptr;
    s.image = nullptr;
}

void render(int32_t x, int32_t y, int32_t kind) {
    Statics& s = statics();
    if (!s.graphics) return;
    ClipStack::Statics& clip = ClipStack::statics();
    // The painters draw to the clip stack's current Graphics, so the frame's own is set aside
    // here. Each case must reach the end of the function, or later drawing would go into the cache
    // image.
    Ref<Graphics> frame = std::move(clip.frameGraphics);
    clip.frameGraphics = s.graphics;
    s.graphics->setClip(0, 0, clip.currentWidth, clip.currentHeight);
    s.graphics->translate(-x, -y);
    const ScreenPaintHooks& hooks = screenPaintHooks();
    switch (kind) {
        case ScreenKind::MENU:
            // Noted with the rendering, so that paintCachedBackground can later compare the cached
            // picture with what the menu needs now.
            s.holdsMenuPicture = showsMenuPicture();
            paintMenuBackdrop();
            break;
        case ScreenKind::ROOM:
            hooks.paintAdventureRoom(true, false);
            break;
        case ScreenKind::PUZZLE:
            hooks.paintPlayScreen(true, false);
            break;
        default:
            break;
    }
    // The image's Graphics is used again for the next rendering, so an offset left on it would add
    // up.
    s.graphics->translate(x, y);
    clip.frameGraphics = std::move(frame);
}

}  // namespace BackgroundCache

using namespace BackgroundCache;

namespace {

bool imageFitsScreen(const Statics& s) {
    // A missing image counts as unfit too, so a failed creation is tried again at the next paint.
    return s.image && s.image->width() == layoutMetrics.screenWidth &&
           s.image->height() == layoutMetrics.screenHeight;
}

}  // namespace

int32_t paintCachedBackground(int32_t kind) {
    Statics& s = statics();
    if (kind != s.cachedKind) {
        invalidateBackground(RENDER_BIT);
        s.cachedKind = kind;
    }
    // The main menu's picture belongs to the main menu alone: the menus reached from it, and the
    // main menu reached back from them, have the backdrop rendered again.
    if (kind == ScreenKind::MENU && s.holdsMenuPicture != showsMenuPicture())
        invalidateBackground(RENDER_BIT);
    // An image made for another screen size is made again at this one.
    if (!imageFitsScreen(s)) {
        release();
        create();
    }
    constexpr uint8_t renderBit = 1u << RENDER_BIT;
    if ((s.dirty & renderBit) != 0) {
        render(0, 0, kind);
        // Only the render bit is cleared; the other dirty bits stay set.
        s.dirty &= static_cast<uint8_t>(~renderBit);
    }
    if (const Ref<Graphics> frame = frameGraphics(); frame && s.image)
        frame->drawImage(s.image, 0, 0, Anchor::TOP | Anchor::LEFT);
    return 1;
}

void invalidateBackground(int32_t n) {
    if (n < 0 || n >= DIRTY_BITS) return;
    statics().dirty |= static_cast<uint8_t>(1u << n);
}
