/*
 * Keeps the nested boxes of a frame as levels in a flat int array and applies each push or pop to
 * the Graphics, the screen origin and the hit-test position together. beginFrame writes the screen
 * size into the two ints below the first level, so popClip finds the enclosing size just under the
 * level it removes, with no special case for the first. A push that answers false has changed
 * nothing and must not be matched by a pop, which would remove the enclosing level instead.
 */
#include "cpp/defaultpkg/AppNorvikVesk/text/ClipStack.h"

#include <utility>

#include "cpp/defaultpkg/AppNorvikVesk/core/LayoutMetrics.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/GraphicsHelpers.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/TestOverlay.h"

HitTestPosition hitTestPosition;

namespace ClipStack {

Statics& statics() {
    static Statics state;
    return state;
}

void initStatics() {
    Statics& s = statics();
    s.frameGraphics = nullptr;
    s.entries = makeRef<IntArray>(ENTRY_INTS);
    s.top = 0;
    s.currentWidth = 0;
    s.currentHeight = 0;
    s.originX = 0;
    s.originY = 0;
}

void releaseStatics() {
    Statics& s = statics();
    s.frameGraphics = nullptr;
    s.entries = nullptr;
    s.top = 0;
}

int32_t depth() {
    const int32_t top = statics().top;
    // With top at 14 this gives (14 - 2) / 6 = 2 levels; a top below 2 means that no frame has
    // been opened since the stack was set up.
    return top < FIRST_LEVEL ? 0 : (top - FIRST_LEVEL) / LEVEL_INTS;
}

}  // namespace ClipStack

using namespace ClipStack;

namespace {

// x of a PackedPoint: its high 16 bits, unsigned.
int32_t pointX(int32_t packedPoint) {
    // The shift is done unsigned so that an x of 0x8000 or more does not come out negative.
    return static_cast<int32_t>(static_cast<uint32_t>(packedPoint) >> 16);
}
int32_t pointY(int32_t packedPoint) {
    return packedPoint & 0xFFFF;
}

}  // namespace

void beginFrame(Ref<Graphics> graphics) {
    Statics& s = statics();
    s.frameGraphics = std::move(graphics);
    const int32_t width = layoutMetrics.screenWidth;
    const int32_t height = layoutMetrics.screenHeight;
    if (s.entries) {
        (*s.entries)[0] = width;
        (*s.entries)[1] = height;
    }
    s.originX = 0;
    s.originY = 0;
    s.currentWidth = width;
    s.currentHeight = height;
    s.top = FIRST_LEVEL;
    if (s.frameGraphics) s.frameGraphics->setClip(0, 0, width, height);
}

bool pushClip(int32_t translateX, int32_t translateY, int32_t width, int32_t height, int32_t originStepX,
              int32_t originStepY) {
    Statics& s = statics();
    // A level needs an open stack (top 2 or more) and room for six more ints.
    if (!s.entries || s.top < FIRST_LEVEL || s.top + LEVEL_INTS > ENTRY_INTS) return false;
    IntArray& entries = *s.entries;
    entries[s.top + TRANSLATE_X] = translateX;
    entries[s.top + TRANSLATE_Y] = translateY;
    entries[s.top + ORIGIN_STEP_X] = originStepX;
    entries[s.top + ORIGIN_STEP_Y] = originStepY;
    entries[s.top + WIDTH] = width;
    entries[s.top + HEIGHT] = height;
    s.top += LEVEL_INTS;
    s.currentWidth = width;
    s.currentHeight = height;
    if (s.frameGraphics) {
        // Translating comes first because clipRect reads its rectangle in the new coordinates.
        // clipRect intersects with the clip in force, so a nested box cannot paint outside the one
        // around it.
        s.frameGraphics->translate(translateX, translateY);
        s.frameGraphics->clipRect(0, 0, width, height);
    }
    s.originX += originStepX;
    s.originY += originStepY;
    hitTestPosition.x -= translateX;
    hitTestPosition.y -= translateY;
    return true;
}

bool pushClipPacked(int32_t packedSize, int32_t packedPoint) {
    return pushClipPackedOffset(packedSize, packedPoint, 0, 0);
}

bool pushClipPackedOffset(int32_t packedSize, int32_t packedPoint, int32_t dx, int32_t dy) {
    const Statics& s = statics();
    const int32_t localX = pointX(packedPoint) - s.originX;
    const int32_t localY = pointY(packedPoint) - s.originY;
    // With the origin at 40, a packed x of 100 gives a local x of 60, used both as translation and
    // as origin step. The scroll offset goes into the translation alone, so boxes pushed later by
    // screen position move with the scrolled content.
    return pushClip(localX + dx, localY + dy, packedSize >> 16, packedSize & 0xFFFF, localX, localY);
}

bool popClip() {
    Statics& s = statics();
    if (!s.entries || s.top < FIRST_LEVEL + LEVEL_INTS || s.top > ENTRY_INTS) return false;
    const IntArray& entries = *s.entries;
    s.top -= LEVEL_INTS;
    const int32_t translateX = entries[s.top + TRANSLATE_X];
    const int32_t translateY = entries[s.top + TRANSLATE_Y];
    // The enclosing size: the last two ints before this level (the screen size for the first).
    s.currentWidth = entries[s.top - 2];
    s.currentHeight = entries[s.top - 1];
    if (s.frameGraphics) {
        s.frameGraphics->translate(-translateX, -translateY);
        // setClip is needed here because clipRect can only shrink the clip. It follows the reverse
        // translation, so the rectangle is in the enclosing box's coordinates.
        s.frameGraphics->setClip(0, 0, s.currentWidth, s.currentHeight);
    }
    s.originX -= entries[s.top + ORIGIN_STEP_X];
    s.originY -= entries[s.top + ORIGIN_STEP_Y];
    hitTestPosition.x += translateX;
    hitTestPosition.y += translateY;
    return true;
}

int64_t currentClipRect() {
    const Statics& s = statics();
    if (!s.entries || s.top < FIRST_LEVEL + LEVEL_INTS) {
        return static_cast<uint32_t>(packPair(layoutMetrics.screenWidth, layoutMetrics.screenHeight));
    }
    const IntArray& entries = *s.entries;
    const int32_t level = s.top - LEVEL_INTS;
    const uint32_t size = static_cast<uint32_t>(packPair(entries[level + WIDTH], entries[level + HEIGHT]));
    const uint32_t translation =
        static_cast<uint32_t>(packPair(entries[level + TRANSLATE_X], entries[level + TRANSLATE_Y]));
    // Both halves are unsigned before they are joined; a sign bit in the size would otherwise
    // spread over the translation.
    return static_cast<int64_t>(static_cast<uint64_t>(translation) << 32 | size);
}

void fillClip(int32_t rgb) {
    const Statics& s = statics();
    if (!s.frameGraphics) return;
    setDrawColor(s.frameGraphics, rgb);
    fillRectChecked(s.frameGraphics, 0, 0, s.currentWidth, s.currentHeight);
}

void endFrame() {
    Statics& s = statics();
    // The notice has to be drawn before the reference is dropped on the next line.
    if (s.frameGraphics) drawTestNoticeIfDue(s.frameGraphics);
    s.frameGraphics = nullptr;
}

Ref<Graphics> frameGraphics() {
    return statics().frameGraphics;
}
