/*
 * Wraps the platform Graphics so that painters can pass a null graphics or image and simply get
 * nothing drawn. Most calls go straight through; the real arithmetic is in translucent fills,
 * which are cut to the clip, and in picking a cell from an image. One shared state holds the saved
 * clip and a pixel row that is reused from fill to fill. saveClip has to run before restoreClip,
 * and the two cannot be nested.
 */
#include "cpp/defaultpkg/AppNorvikVesk/text/GraphicsHelpers.h"

#include <algorithm>

#include "cpp/defaultpkg/AppNorvikVesk/core/LayoutMetrics.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/ResourceStreams.h"
#include "host/graphics/Anchor.h"
#include "host/graphics/ImageFactory.h"

namespace GraphicsHelpers {

// Built on the first call, so it can be used whatever the order in which other statics are
// initialised.
Statics& statics() {
    static Statics state;
    return state;
}

void initStatics() {
    statics() = Statics{};
}

// Row and length are cleared together: with the old length left in place, the next fill would skip
// the allocation and write through a null row.
void releaseStatics() {
    statics().translucentRow = nullptr;
    statics().translucentRowLength = 0;
}

}  // namespace GraphicsHelpers

using GraphicsHelpers::statics;

void saveClip(const Ref<Graphics>& g) {
    if (!g) return;
    GraphicsHelpers::Statics& s = statics();
    s.savedClipX = g->getClipX();
    s.savedClipY = g->getClipY();
    s.savedClipWidth = g->getClipWidth();
    s.savedClipHeight = g->getClipHeight();
}

// Without an earlier saveClip this sets an empty 0 x 0 clip, which hides later drawing.
void restoreClip(const Ref<Graphics>& g) {
    if (!g) return;
    const GraphicsHelpers::Statics& s = statics();
    g->setClip(s.savedClipX, s.savedClipY, s.savedClipWidth, s.savedClipHeight);
}

void setClipRect(const Ref<Graphics>& g, int32_t x, int32_t y, int32_t w, int32_t h) {
    if (g) g->setClip(x, y, w, h);
}

// Intersects with the current clip and so can only shrink it, whereas setClipRect replaces it.
void clipToRect(const Ref<Graphics>& g, int32_t w, int32_t h) {
    if (g) g->clipRect(0, 0, w, h);
}

void drawLineSegment(const Ref<Graphics>& g, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    if (g) g->drawLine(x1, y1, x2, y2);
}

void drawHLine(const Ref<Graphics>& g, int32_t x1, int32_t y, int32_t x2) {
    if (g) g->drawLine(x1, y, x2, y);
}

void drawVLine(const Ref<Graphics>& g, int32_t x, int32_t y1, int32_t y2) {
    if (g) g->drawLine(x, y1, x, y2);
}

void setDrawColor(const Ref<Graphics>& g, int32_t rgb) {
    if (g) g->setColor(rgb);
}

void fillRectChecked(const Ref<Graphics>& g, int32_t x, int32_t y, int32_t w, int32_t h) {
    if (g && w >= 1 && h >= 1) g->fillRect(x, y, w, h);
}

// x and y are the corner of the bounding box, not the centre.
void fillEllipse(const Ref<Graphics>& g, int32_t x, int32_t y, int32_t w, int32_t h) {
    if (g) g->fillArc(x, y, w, h, 0, 360);
}

void fillRectTranslucent(const Ref<Graphics>& g, int32_t x, int32_t y, int32_t w, int32_t h, int32_t argb) {
    if (!g) return;
    // In 64 bits so that boxes near the int limits cannot wrap.
    const int64_t clipX = g->getClipX();
    const int64_t clipY = g->getClipY();
    const int64_t clipRight = clipX + g->getClipWidth();
    const int64_t clipBottom = clipY + g->getClipHeight();
    const int64_t right = static_cast<int64_t>(x) + w;
    const int64_t bottom = static_cast<int64_t>(y) + h;
    // Boxes that only touch count as outside. With x = -10, w = 50 and a clip from 0 to 30, right
    // is 40, left becomes 0 and the visible width is 30.
    if (x >= clipRight || y >= clipBottom || clipX >= right || clipY >= bottom) return;
    const int64_t left = std::max<int64_t>(x, clipX);
    const int64_t top = std::max<int64_t>(y, clipY);
    const auto visibleWidth = static_cast<int32_t>(std::min(clipRight, right) - left);
    const auto visibleHeight = static_cast<int32_t>(std::min(clipBottom, bottom) - top);
    // Catches a negative w or h, which can pass the test above.
    if (visibleWidth <= 0 || visibleHeight <= 0) return;

    GraphicsHelpers::Statics& s = statics();
    // The first allocation covers the longer screen side: on a 240 x 320 screen a fill 50 wide
    // allocates 320 ints, enough for later fills in either orientation.
    if (s.translucentRowLength < visibleWidth) {
        s.translucentRowLength =
            std::max({visibleWidth, layoutMetrics.screenWidth, layoutMetrics.screenHeight});
        s.translucentRow = makeRef<IntArray>(s.translucentRowLength);
    }
    // Ints past visibleWidth may keep an older colour; they are not read, as the block is drawn
    // just visibleWidth wide.
    std::fill_n(s.translucentRow->data(), visibleWidth, argb);
    drawRgbBlock(g, s.translucentRow, static_cast<int32_t>(left), static_cast<int32_t>(top), visibleWidth,
                 visibleHeight);
}

void drawImageRegion(const Ref<Graphics>& g, const Ref<Image>& image, int32_t srcX, int32_t srcY, int32_t w,
                     int32_t h, int32_t transform, int32_t x, int32_t y, int32_t anchor) {
    if (g && image) g->drawRegion(image, srcX, srcY, w, h, transform, x, y, anchor);
}

void drawImageAnchored(const Ref<Graphics>& g, const Ref<Image>& image, int32_t x, int32_t y, int32_t anchor,
                       int32_t transform) {
    if (!g || !image) return;
    g->drawRegion(image, 0, 0, image->getWidth(), image->getHeight(), transform, x, y, anchor);
}

void drawImageCell(const Ref<Graphics>& g, int32_t x, int32_t y, int32_t cellW, int32_t cellH,
                   const Ref<Image>& image, int32_t cell, int32_t transform) {
    if (!g || !image || cellW <= 0) return;
    // At least one column, even for an image narrower than a cell, so the divisions by columns
    // below are valid. A 70 pixel wide image with 16 pixel cells has 4 columns, the last 6 pixels
    // being ignored; cell 6 is then column 2, row 1.
    const int32_t columns = std::max(1, std::max(image->getWidth(), cellW) / cellW);
    g->drawRegion(image, cellW * (cell % columns), cellH * (cell / columns), cellW, cellH, transform, x, y,
                  Anchor::LEFT | Anchor::TOP);
}

void drawRgbBlock(const Ref<Graphics>& g, const Ref<IntArray>& row, int32_t x, int32_t y, int32_t w,
                  int32_t h) {
    // The scan length of 0 makes each line start again at offset 0, so w ints are enough for any
    // height.
    if (g && row) g->drawRGB(row, 0, 0, x, y, w, h, true);
}

Ref<Image> loadImageResource(StringRef path) {
    InputStreamRef stream = openGameResource(std::move(path));
    if (!stream) return nullptr;
    Ref<Image> image = createImageFromStream(stream);
    // Reached also when decoding gave null, so the stream is closed either way.
    stream->close();
    return image;
}

Ref<Image> imageFromBytes(const Ref<ByteArray>& bytes, int32_t length) {
    if (!bytes || length < 0 || length > bytes->elementCount()) return nullptr;
    return createImageFromBytes(bytes, 0, length);
}
