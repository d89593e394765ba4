// Small drawing helpers over Graphics and Image that every painter uses: clip save and restore,
// lines, checked and translucent rectangle fills, ellipses, image regions and cells, RGB blocks and
// image loading. A null Graphics or Image draws nothing.
#pragma once

#include <cstdint>

#include "host/graphics/Graphics.h"
#include "host/graphics/Image.h"
#include "runtime/lang/Array.h"
#include "runtime/lang/String.h"

namespace GraphicsHelpers {

struct Statics {
    // One saved clip; a second save overwrites the first.
    int32_t savedClipX = 0;
    int32_t savedClipY = 0;
    int32_t savedClipWidth = 0;
    int32_t savedClipHeight = 0;
    // The row of ints that translucent fills draw every line from; grown only for wider fills.
    Ref<IntArray> translucentRow;
    int32_t translucentRowLength = 0;
};

Statics& statics();

// Empty saved clip and translucent row.
void initStatics();
void releaseStatics();

}  // namespace GraphicsHelpers

void saveClip(const Ref<Graphics>& g);
void restoreClip(const Ref<Graphics>& g);
void setClipRect(const Ref<Graphics>& g, int32_t x, int32_t y, int32_t w, int32_t h);
// clipRect(0, 0, w, h).
void clipToRect(const Ref<Graphics>& g, int32_t w, int32_t h);

void drawLineSegment(const Ref<Graphics>& g, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
void drawHLine(const Ref<Graphics>& g, int32_t x1, int32_t y, int32_t x2);
void drawVLine(const Ref<Graphics>& g, int32_t x, int32_t y1, int32_t y2);

void setDrawColor(const Ref<Graphics>& g, int32_t rgb);
// fillRect when both sides are at least 1, else nothing.
void fillRectChecked(const Ref<Graphics>& g, int32_t x, int32_t y, int32_t w, int32_t h);
void fillEllipse(const Ref<Graphics>& g, int32_t x, int32_t y, int32_t w, int32_t h);

// Blends a rectangle of the colour 0xAARRGGBB over what is drawn, inside the current clip.
void fillRectTranslucent(const Ref<Graphics>& g, int32_t x, int32_t y, int32_t w, int32_t h, int32_t argb);

void drawImageRegion(const Ref<Graphics>& g, const Ref<Image>& image, int32_t srcX, int32_t srcY, int32_t w,
                     int32_t h, int32_t transform, int32_t x, int32_t y, int32_t anchor);
// The whole image through drawRegion.
void drawImageAnchored(const Ref<Graphics>& g, const Ref<Image>& image, int32_t x, int32_t y, int32_t anchor,
                       int32_t transform);
// Cell n of an image cut row by row into cells of cellW x cellH, drawn at (x, y) from its top-left.
void drawImageCell(const Ref<Graphics>& g, int32_t x, int32_t y, int32_t cellW, int32_t cellH,
                   const Ref<Image>& image, int32_t cell, int32_t transform);
// The first w ints of the array drawn as every row of a w x h block, blended by alpha.
void drawRgbBlock(const Ref<Graphics>& g, const Ref<IntArray>& row, int32_t x, int32_t y, int32_t w,
                  int32_t h);

// The image decoded from the named PNG resource; null when it is missing or cannot be decoded.
Ref<Image> loadImageResource(StringRef path);
// The image decoded from the first length bytes of the array.
Ref<Image> imageFromBytes(const Ref<ByteArray>& bytes, int32_t length);
