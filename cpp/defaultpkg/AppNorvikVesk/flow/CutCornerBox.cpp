/*
 * Paints two overlapping rectangles, one inset at top and bottom and one at the sides, so the 2 x
 * 2 pixel square at each corner keeps its earlier content.
 */
#include "cpp/defaultpkg/AppNorvikVesk/flow/CutCornerBox.h"

#include "cpp/defaultpkg/AppNorvikVesk/text/ClipStack.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/GraphicsHelpers.h"

void fillCutCornerBox(int32_t rgb) {
    const Ref<Graphics> g = frameGraphics();
    if (!g) return;
    const ClipStack::Statics& clip = ClipStack::statics();
    const int32_t w = clip.currentWidth;
    const int32_t h = clip.currentHeight;
    g->setColor(rgb);
    fillRectChecked(g, 0, 2, w, h - 4);
    fillRectChecked(g, 2, 0, w - 4, h);
}
