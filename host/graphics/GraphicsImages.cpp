// Graphics image and RGB drawing: regions of images under the eight transforms, blended by alpha
// for translucent images, and arrays of 0xAARRGGBB words.
#include <algorithm>
#include <cstring>

#include "host/graphics/Anchor.h"
#include "host/graphics/Graphics.h"
#include "host/graphics/Image.h"
#include "host/graphics/PixelFormat.h"
#include "host/graphics/PixelTransfer.h"
#include "host/graphics/TranslucentRows.h"

namespace {

// Where a transform starts reading and how it steps through the source, in elements: destination
// pixel (i, j) reads origin + i * stepI + j * stepJ.
struct SourceWalk {
    // Elements count from the image's first pixel, not from the region's corner. Steps are signed,
    // as mirrored and turned transforms read leftwards or upwards.
    int64_t origin;
    int64_t stepI;
    int64_t stepJ;
};

// Picks the region corner that lands at the top left of the destination. In the transform number,
// 1 starts at the bottom row, 2 at the right column, and 4 makes a destination row run along a
// source column. The stride is the width of the whole image, not of the region.
SourceWalk sourceWalk(int32_t transform, int64_t sx, int64_t sy, int64_t w, int64_t h, int64_t stride) {
    const int64_t left = sx, right = sx + w - 1, topRow = sy * stride, bottomRow = (sy + h - 1) * stride;
    switch (transform) {
        case 0:
            return {topRow + left, 1, stride};
        case 1:
            return {bottomRow + left, 1, -stride};
        case 2:
            return {topRow + right, -1, stride};
        case 3:
            return {bottomRow + right, -1, -stride};
        case 4:
            return {topRow + left, stride, 1};
        case 5:
            // For a region 3 wide and 2 high at the corner of an image 3 wide, the origin is 3 and
            // stepI is -3. The first destination row reads elements 3 and 0, the left column from
            // bottom to top, which is a clockwise quarter turn.
            return {bottomRow + left, -stride, 1};
        case 6:
            return {topRow + right, stride, -1};
        // Only 7 arrives here, since drawRegion turns away numbers outside 0 to 7.
        default:
            return {bottomRow + right, -stride, -1};
    }
}

// Runs op(destinationPixel, sourceElement) over a w x h block; source steps are in elements.
template <class Dest, class Src, class Op>
void blit(Dest* destination, size_t destinationStride, const Src* source, int64_t stepI, int64_t stepJ,
          int32_t w, int32_t h, Op op) {
    // Nothing is checked against bounds here: the caller must have clipped the block and moved the
    // source pointer to match.
    for (int32_t j = 0; j < h; ++j) {
        const Src* in = source + j * stepJ;
        Dest* out = destination + static_cast<size_t>(j) * destinationStride;
        for (int32_t i = 0; i < w; ++i, in += stepI)
            op(out[i], *in);
    }
}

// Writes a w x h block of translucent alpha-format elements onto a native surface row by row.
// Rows that step through the source other than one element to the right (the turned and mirrored
// transforms) are gathered into a contiguous run first, so every row takes the fast row path.
template <int Depth, class Dest>
void translucentRows(Dest* destination, size_t destinationStride, const uint32_t* source,
                     const SourceWalk& walk, int32_t w, int32_t h) {
    // A fixed chunk keeps the buffer on the stack whatever the row width: a row of 600 pixels goes
    // out as 256, 256 and 88.
    constexpr int32_t kChunk = 256;
    uint32_t gathered[kChunk];
    for (int32_t j = 0; j < h; ++j) {
        const uint32_t* in = source + j * walk.stepJ;
        Dest* out = destination + static_cast<size_t>(j) * destinationStride;
        // This takes in transform 1 as well as 0, because an upside-down image still reads each
        // row from left to right.
        if (walk.stepI == 1) {
            TranslucentRows::row<Depth, TranslucentRows::SourceLayout::alphaFormat>(out, in, w, 0);
            continue;
        }
        for (int32_t start = 0; start < w; start += kChunk) {
            const int32_t count = std::min(kChunk, w - start);
            for (int32_t i = 0; i < count; ++i)
                gathered[i] = in[(start + i) * walk.stepI];
            TranslucentRows::row<Depth, TranslucentRows::SourceLayout::alphaFormat>(out + start, gathered,
                                                                                    count, 0);
        }
    }
}

// Writes rows of 0xAARRGGBB words onto a native surface; `alphaOr` forces them opaque.
template <int Depth, class Dest>
void rgbRows(Dest* destination, size_t destinationStride, const uint32_t* firstRow, int32_t scanLength,
             int32_t columns, int32_t rows, uint32_t alphaOr) {
    // The row offset is computed in 64 bits and may be negative, so a scan length below zero walks
    // the array backwards from firstRow.
    for (int32_t j = 0; j < rows; ++j)
        TranslucentRows::row<Depth, TranslucentRows::SourceLayout::argb>(
            destination + static_cast<size_t>(j) * destinationStride, firstRow + int64_t{j} * scanLength,
            columns, alphaOr);
}

}  // namespace

void Graphics::drawImage(Ref<Image> image, int32_t x, int32_t y, int32_t anchor) {
    if (!image) return;
    // Both sizes are read before the reference is moved into the call, because the moved-from
    // reference can no longer be used to reach the image.
    int32_t width = image->getWidth();
    int32_t height = image->getHeight();
    drawRegion(std::move(image), 0, 0, width, height, 0, x, y, anchor);
}

// Places the transformed region by its anchor, clips it, and moves the source start by the same
// cut. It then takes one of three routes: plain copy, row blending in a shared depth, or
// conversion pixel by pixel.
void Graphics::drawRegion(Ref<Image> image, int32_t sourceX, int32_t sourceY, int32_t width, int32_t height,
                          int32_t transform, int32_t x, int32_t y, int32_t anchor) {
    // The order matters for the drawn mark: a null image returns before startDrawing and leaves it
    // alone, while a bad transform or region is rejected after the surface has been marked.
    if (!image || !startDrawing() || transform < 0 || transform > 7) return;
    // The region must lie inside the image.
    if (image->pixels() == nullptr || width <= 0 || height <= 0 || sourceX < 0 || sourceY < 0 ||
        int64_t{sourceX} + width > image->width() || int64_t{sourceY} + height > image->height())
        return;

    // Transforms 4 to 7 exchange width and height, and the anchor and clip work on the size as
    // drawn: a region of 10 by 4 covers 4 columns and 10 rows.
    const bool swapsAxes = (transform & 4) != 0;
    const int64_t drawnWidth = swapsAxes ? height : width;
    const int64_t drawnHeight = swapsAxes ? width : height;
    int64_t left = x;
    int64_t top = y;
    // Without any of these bits, x and y are the top left corner. Centring rounds the half down,
    // so a width of 5 moves left by 2 and x falls on the middle pixel.
    if (anchor & Anchor::RIGHT) left -= drawnWidth;
    if (anchor & Anchor::HCENTER) left -= drawnWidth >> 1;
    if (anchor & Anchor::BOTTOM) top -= drawnHeight;
    if (anchor & Anchor::VCENTER) top -= drawnHeight >> 1;
    left += translateX_;
    top += translateY_;

    // The edges stay 64-bit until they are cut to the clip, so far-off positions cannot overflow.
    // After the cut they fit the 32-bit casts below.
    const int64_t clippedLeft = std::max<int64_t>(left, clipX1_);
    const int64_t clippedTop = std::max<int64_t>(top, clipY1_);
    const int64_t clippedRight = std::min<int64_t>(left + drawnWidth, clipX2_);
    const int64_t clippedBottom = std::min<int64_t>(top + drawnHeight, clipY2_);
    if (clippedRight <= clippedLeft || clippedBottom <= clippedTop) return;
    const int32_t w = static_cast<int32_t>(clippedRight - clippedLeft);
    const int32_t h = static_cast<int32_t>(clippedBottom - clippedTop);
    const int32_t destX = static_cast<int32_t>(clippedLeft);
    const int32_t destY = static_cast<int32_t>(clippedTop);

    SourceWalk walk = sourceWalk(transform, sourceX, sourceY, width, height, image->width());
    // Destination pixels cut off on the left or top must be skipped in the source too, along the
    // transform's own steps. A mirrored row of 10 starting at element 9 with 3 pixels cut on the
    // left begins at 9 - 3 = 6.
    walk.origin += (clippedLeft - left) * walk.stepI + (clippedTop - top) * walk.stepJ;

    const size_t stride = static_cast<size_t>(width_);
    const size_t destIndex = static_cast<size_t>(destY) * stride + static_cast<size_t>(destX);
    // Depths are compared as drawnDepth reports them, so two different depth numbers that it maps
    // to one value still take the direct routes.
    const bool sameDepth = PixelFormat::drawnDepth(image->depth()) == PixelFormat::drawnDepth(depth_);

    // All three conditions are needed for copying elements unchanged: the same layout, a surface
    // in the native format, and no alpha to blend.
    if (sameDepth && nativeFormat_ && image->isOpaque()) {
        // Native onto native: a plain copy, one block per row when untransformed.
        if (bytesPerPixel_ == 2) {
            uint16_t* out = static_cast<uint16_t*>(pixels_) + destIndex;
            const uint16_t* in = image->pixels16() + walk.origin;
            // Only the untransformed case reads source rows as forward runs in forward order here,
            // and each row is copied separately because image and surface may have different
            // widths.
            if (transform == 0) {
                for (int32_t j = 0; j < h; ++j)
                    std::memcpy(out + j * stride, in + j * walk.stepJ, static_cast<size_t>(w) * 2);
            } else {
                blit(out, stride, in, walk.stepI, walk.stepJ, w, h, [](uint16_t& d, uint16_t s) { d = s; });
            }
        } else {
            uint32_t* out = static_cast<uint32_t*>(pixels_) + destIndex;
            const uint32_t* in = image->pixels32() + walk.origin;
            if (transform == 0) {
                for (int32_t j = 0; j < h; ++j)
                    std::memcpy(out + j * stride, in + j * walk.stepJ, static_cast<size_t>(w) * 4);
            } else {
                // Mirrored and turned copies go element by element, since blit can follow any pair
                // of steps.
                blit(out, stride, in, walk.stepI, walk.stepJ, w, h, [](uint32_t& d, uint32_t s) { d = s; });
            }
        }
        return;
    }

    // Translucent elements are read as 32-bit words even when the surface has 2-byte pixels, so
    // source and destination pointer types differ in the 16-bit branch below.
    if (sameDepth && !image->isOpaque()) {
        const uint32_t* in = image->pixels32() + walk.origin;
        PixelTransfer::withDepth(depth_, [&]<int Depth>() {
            // An alpha-format surface is written through 32-bit words whatever the depth, so this
            // test has to come before the one on bytesPerPixel_.
            if (!nativeFormat_) {
                blit(static_cast<uint32_t*>(pixels_) + destIndex, stride, in, walk.stepI, walk.stepJ, w, h,
                     [](uint32_t& d, uint32_t s) { PixelTransfer::translucentOntoAlpha<Depth>(d, s); });
            } else if (bytesPerPixel_ == 2) {
                translucentRows<Depth>(static_cast<uint16_t*>(pixels_) + destIndex, stride, in, walk, w, h);
            } else {
                translucentRows<Depth>(static_cast<uint32_t*>(pixels_) + destIndex, stride, in, walk, w, h);
            }
        });
        return;
    }

    // Any other pairing (an opaque image onto an alpha-format surface, or an image of another
    // depth): each source pixel goes through 0xAARRGGBB, so it is read in its own layout and an
    // opaque pixel stays opaque.
    for (int32_t j = 0; j < h; ++j) {
        for (int32_t i = 0; i < w; ++i) {
            // The walk yields a single element index, which is split back into a column and a row
            // for elementAt: in an image 10 wide, index 23 is column 3 of row 2.
            int64_t index = walk.origin + i * walk.stepI + j * walk.stepJ;
            int32_t imageX = static_cast<int32_t>(index % image->width());
            int32_t imageY = static_cast<int32_t>(index / image->width());
            uint32_t element = image->elementAt(imageX, imageY);
            uint32_t argb = image->isOpaque() ? PixelFormat::opaquePixelToArgb(image->depth(), element)
                                              : PixelFormat::alphaFormatToArgb(image->depth(), element);
            // The colour is converted to the surface's depth but kept in the alpha format, as
            // writeTranslucent expects, even when the surface itself is native.
            writeTranslucent(destX + i, destY + j, PixelFormat::argbToAlphaFormat(depth_, argb));
        }
    }
}

// Does no clip test, so the caller must pass a position inside the surface. The word must already
// be in the alpha format of this surface's depth.
void Graphics::writeTranslucent(int32_t x, int32_t y, uint32_t word) {
    size_t index = static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x);
    PixelTransfer::withDepth(depth_, [&]<int Depth>() {
        if (!nativeFormat_) {
            PixelTransfer::translucentOntoAlpha<Depth>(static_cast<uint32_t*>(pixels_)[index], word);
        } else if (bytesPerPixel_ == 2) {
            PixelTransfer::translucentOntoNative<Depth>(static_cast<uint16_t*>(pixels_)[index], word);
        } else {
            PixelTransfer::translucentOntoNative<Depth>(static_cast<uint32_t*>(pixels_)[index], word);
        }
    });
}

// Clips the target rectangle, checks the range of array words it will read, then blends row by row
// in the surface's layout.
void Graphics::drawRGB(Ref<IntArray> data, int32_t offset, int32_t scanLength, int32_t x, int32_t y,
                       int32_t width, int32_t height, bool processAlpha) {
    if (!data || !startDrawing()) return;
    // Sizes of zero or less also come back as nothing here, so w and h are at least 1 below.
    const std::optional<SurfaceRect> clipped = visiblePart(x, y, width, height);
    if (!clipped) return;
    const auto [left, top, w, h] = *clipped;

    // Cutting on the left or top does not move the position in the array: the first drawn row
    // reads from data[offset]. Every word read must lie inside the array.
    const int64_t lastRowStart = int64_t{offset} + (h - 1) * scanLength;
    // A negative scan length puts the last row lowest in the array, so both ends are compared.
    // Offset 20, scan length -10, 3 rows of 10 give row starts 20, 10 and 0, and a range of 0 to
    // 29. If any word falls outside the array, nothing is drawn.
    const int64_t lowest = std::min<int64_t>(offset, lastRowStart);
    const int64_t highest = std::max<int64_t>(offset, lastRowStart) + w - 1;
    if (lowest < 0 || highest >= data->elementCount()) return;

    const int32_t* words = data->data();
    // Without alpha processing the top byte is forced to full, so 0x00123456 is drawn as opaque
    // 0xFF123456 instead of being skipped as transparent.
    const uint32_t forcedAlpha = processAlpha ? 0 : 0xFF000000u;
    const size_t stride = static_cast<size_t>(width_);
    const size_t destIndex = static_cast<size_t>(top) * stride + static_cast<size_t>(left);
    const int32_t columns = static_cast<int32_t>(w);
    const int32_t rows = static_cast<int32_t>(h);
    PixelTransfer::withDepth(depth_, [&]<int Depth>() {
        // The words are viewed as unsigned so that the alpha byte does not act as a sign. The bits
        // are unchanged.
        const uint32_t* firstRow = reinterpret_cast<const uint32_t*>(words + offset);
        if (!nativeFormat_) {
            uint32_t* out = static_cast<uint32_t*>(pixels_) + destIndex;
            for (int32_t j = 0; j < rows; ++j) {
                const uint32_t* in = firstRow + int64_t{j} * scanLength;
                uint32_t* row = out + static_cast<size_t>(j) * stride;
                // The forced alpha has to go in before the conversion, while the word is still
                // 0xAARRGGBB.
                for (int32_t i = 0; i < columns; ++i)
                    PixelTransfer::translucentOntoAlpha<Depth>(
                        row[i], PixelFormat::argbToAlphaFormat(Depth, in[i] | forcedAlpha));
            }
        } else if (bytesPerPixel_ == 2) {
            // On native surfaces the row writer takes the array words directly and applies the
            // forced alpha itself, so they need no conversion beforehand.
            rgbRows<Depth>(static_cast<uint16_t*>(pixels_) + destIndex, stride, firstRow, scanLength, columns,
                           rows, forcedAlpha);
        } else {
            rgbRows<Depth>(static_cast<uint32_t*>(pixels_) + destIndex, stride, firstRow, scanLength, columns,
                           rows, forcedAlpha);
        }
    });
}
