/*
 * Draws two kinds of scroll control: a framed button with a line-drawn triangle, and a sprite
 * arrow centred in the current clip box. paintScrollButton does drawing and input in one call: it
 * pushes the button's clip box, hit-tests it, uses the result to choose the highlighted look and
 * answers the click. drawScrollArrow only draws, so its caller supplies the highlight and must
 * have pushed the clip box to centre in.
 */
#include "cpp/defaultpkg/AppNorvikVesk/flow/ScrollArrows.h"

#include <utility>

#include "cpp/defaultpkg/AppNorvikVesk/flow/Buttons.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/PackedBoxes.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/PointerState.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/WidgetPainters.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/ClipStack.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/GraphicsHelpers.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/SpriteTable.h"
#include "host/graphics/Anchor.h"

using namespace ScrollArrowColours;

namespace {

// Position and size are packed, so the box is taken apart and packed again. A negative dy moves it
// up.
LayoutBox movedDown(LayoutBox box, int32_t dy) {
    return packBox(boxX(box), boxY(box) + dy, boxWidth(box), boxHeight(box));
}

}  // namespace

bool paintScrollButton(LayoutBox button, LayoutBox glyph, int32_t dy, bool up) {
    const LayoutBox box = movedDown(button, dy);
    // Nothing was pushed on failure, so returning here without popClip keeps the clip stack
    // balanced.
    if (!pushClipPacked(box.size, box.position)) return false;
    const int32_t result = hitTestButton(box, box, false, true, true, false);
    const bool highlighted = (result & PointerInput::HIGHLIGHT) != 0;
    drawButtonFrame(highlighted, false);
    paintArrowGlyph(movedDown(glyph, dy), highlighted, up);
    popClip();
    return (result & PointerInput::CLICKED) != 0;
}

void paintArrowGlyph(LayoutBox glyph, bool highlighted, bool up) {
    if (!pushClipPacked(glyph.size, glyph.position)) return;
    const Ref<Graphics> g = frameGraphics();
    const int32_t w = boxWidth(glyph);
    const int32_t h = boxHeight(glyph);
    const int32_t centre = w / 2;
    // Row i reaches i pixels to each side of the centre. With w = 20 and h = 10, row 0 is the tip
    // at x 10 and row 9 runs from 1 to 19; pointing down, row 0 lies at y 9. Testing g in the
    // condition skips the drawing but still reaches popClip.
    for (int32_t i = 0; i < h && g; ++i) {
        const int32_t y = up ? i : h - 1 - i;
        g->setColor(highlighted ? OUTLINE_HIGHLIGHTED : OUTLINE);
        drawHLine(g, centre - i, y, centre + i);
        if (i == 0) continue;
        g->setColor(highlighted ? INSIDE_HIGHLIGHTED : INSIDE);
        // Drawn over the outline line but one pixel shorter at both ends, which leaves the outline
        // showing there.
        drawHLine(g, centre - i + 1, y, centre + i - 1);
    }
    popClip();
}

namespace {

int32_t arrowFrame(int32_t direction) {
    switch (direction) {
        case 1:
            return 0;
        case 2:
            return 1;
        case 4:
            return 2;
        case 8:
            return 3;
        default:
            return 0;
    }
}

// Where a point anchored by the bits lands when an extent of the length is centred in the box.
int32_t centredAnchorPoint(int32_t boxLength, int32_t length, int32_t anchor, int32_t centreBit,
                           int32_t endBit) {
    // With a box of 50 and a length of 21, start is 25 - 10 = 15; the centre bit gives 25, the end
    // bit 36, neither 15. The centre bit wins if both are set.
    const int32_t start = boxLength / 2 - length / 2;
    if ((anchor & centreBit) != 0) return start + length / 2;
    if ((anchor & endBit) != 0) return start + length;
    return start;
}

}  // namespace

SpritePoint centredSpritePosition(int32_t sprite, bool rotated) {
    const Ref<CharArray> record = spriteRecord(sprite);
    const int32_t anchor = record ? spriteElement(record, SpriteTable::Element::ANCHOR) : 0;
    int32_t w = spriteCellWidth(sprite);
    int32_t h = spriteCellHeight(sprite);
    if (rotated) std::swap(w, h);
    const ClipStack::Statics& clip = ClipStack::statics();
    return {centredAnchorPoint(clip.currentWidth, w, anchor, Anchor::HCENTER, Anchor::RIGHT),
            centredAnchorPoint(clip.currentHeight, h, anchor, Anchor::VCENTER, Anchor::BOTTOM)};
}

void drawScrollArrow(int32_t direction, bool highlighted, int32_t set) {
    const int32_t sprite = set != 0 ? SET_SCROLL_ARROW_SPRITE : SCROLL_ARROW_SPRITE;
    // The side arrows are the up arrow turned on its side.
    const SpritePoint at = centredSpritePosition(sprite, direction == 2 || direction == 8);
    drawWidgetSprite(sprite, at.x, at.y, arrowFrame(direction) + (highlighted ? 4 : 0));
}
