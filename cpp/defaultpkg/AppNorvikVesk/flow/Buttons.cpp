/*
 * Draws a rounded button from rectangles, lines and single pixels, filling the current clip, which
 * the caller must set to the button's box. The shades take the sides and the bottom, the body ends
 * four rows above the lower edge, and the gloss goes over the body, so it must come last. Pressing
 * changes the colours of corners, body and gloss but neither the shades nor the shape.
 */
#include "cpp/defaultpkg/AppNorvikVesk/flow/Buttons.h"

#include "cpp/defaultpkg/AppNorvikVesk/text/ClipStack.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/GraphicsHelpers.h"

using namespace ButtonColours;

namespace {

void pixel(const Ref<Graphics>& g, int32_t x, int32_t y) {
    g->fillRect(x, y, 1, 1);
}

// The shade lines of one side; mirrored draws them from the right edge inwards.
void outerShadeSide(const Ref<Graphics>& g, int32_t w, int32_t h, bool mirrored) {
    // Reflects a column about the middle: with w = 100, column 0 becomes 99 and column 5 becomes
    // 94.
    auto at = [&](int32_t x) { return mirrored ? w - 1 - x : x; };
    drawVLine(g, at(0), 8, h - 6);
    drawVLine(g, at(1), 6, h - 4);
    drawVLine(g, at(2), h - 6, h - 3);
    drawVLine(g, at(3), h - 4, h - 2);
    drawVLine(g, at(4), h - 3, h - 2);
    pixel(g, at(5), h - 3);
}

void drawShades(const Ref<Graphics>& g, int32_t w, int32_t h) {
    g->setColor(OUTER_SHADE);
    outerShadeSide(g, w, h, false);
    fillRectChecked(g, 5, h - 2, w - 10, 2);
    outerShadeSide(g, w, h, true);
    g->setColor(INNER_SHADE);
    drawVLine(g, 2, h - 8, h - 7);
    drawVLine(g, 3, h - 6, h - 5);
    fillRectChecked(g, 6, h - 4, w - 12, 2);
    drawVLine(g, w - 4, h - 6, h - 5);
    drawVLine(g, w - 3, h - 8, h - 7);
}

void drawCornerPixels(const Ref<Graphics>& g, int32_t w, int32_t h, bool pressed) {
    g->setColor(pressed ? TOP_CORNER_PRESSED : TOP_CORNER);
    // Each pixel sits just outside the end of a body row and softens the step there: body row 0
    // starts at x = 7, so its pixels are at 6 and w - 7. A change to the insets in drawBody must
    // be matched here.
    const int32_t top[][2] = {{6, 0}, {w - 7, 0}, {4, 1}, {w - 5, 1}, {3, 2}, {w - 4, 2}, {2, 4}, {w - 3, 4}};
    for (const auto& p : top)
        pixel(g, p[0], p[1]);
    g->setColor(pressed ? BOTTOM_CORNER_PRESSED : BOTTOM_CORNER);
    const int32_t bottom[][2] = {{2, h - 9}, {w - 3, h - 9}, {3, h - 7}, {w - 4, h - 7},
                                 {4, h - 6}, {w - 5, h - 6}, {6, h - 5}, {w - 7, h - 5}};
    for (const auto& p : bottom)
        pixel(g, p[0], p[1]);
}

void drawBody(const Ref<Graphics>& g, int32_t w, int32_t h, bool pressed) {
    g->setColor(pressed ? BODY_PRESSED : BODY);
    fillRectChecked(g, 7, 0, w - 14, 1);
    fillRectChecked(g, 5, 1, w - 10, 1);
    fillRectChecked(g, 4, 2, w - 8, 1);
    fillRectChecked(g, 3, 3, w - 6, 2);
    // The rows above take 5 pixels and those below another 5, and 4 stay free for the bottom
    // shades, hence h - 14. With h = 40 this part covers rows 5 to 30 and the body ends at row 35.
    fillRectChecked(g, 2, 5, w - 4, h - 14);
    fillRectChecked(g, 3, h - 9, w - 6, 2);
    fillRectChecked(g, 4, h - 7, w - 8, 1);
    fillRectChecked(g, 5, h - 6, w - 10, 1);
    fillRectChecked(g, 7, h - 5, w - 14, 1);
}

void drawGloss(const Ref<Graphics>& g, int32_t w, bool pressed, bool tall) {
    g->setColor(pressed ? GLOSS_PRESSED : GLOSS);
    fillRectChecked(g, 7, 1, w - 14, 1);
    fillRectChecked(g, 6, 2, w - 12, tall ? 5 : 3);
    // First row below the gloss's main block, which begins at row 2 and is 5 or 3 rows high. From
    // here the gloss narrows, ending at row 11 on a tall button and row 9 on others.
    const int32_t a = tall ? 7 : 5;
    fillRectChecked(g, 7, a, w - 14, 2);
    fillRectChecked(g, 8, a + 2, w - 16, 1);
    fillRectChecked(g, 10, a + 3, w - 20, 1);
    fillRectChecked(g, 14, a + 4, w - 28, 1);
}

}  // namespace

// The tall flag only deepens the gloss; the button's real height comes from the clip.
void drawButtonFrame(bool pressed, bool tall) {
    const Ref<Graphics> g = frameGraphics();
    if (!g) return;
    const ClipStack::Statics& clip = ClipStack::statics();
    const int32_t w = clip.currentWidth;
    const int32_t h = clip.currentHeight;
    drawShades(g, w, h);
    drawCornerPixels(g, w, h, pressed);
    drawBody(g, w, h, pressed);
    drawGloss(g, w, pressed, tall);
}
