// Graphics state: construction, colour, font, translation and clip, and the empty operations.
#include "host/graphics/Graphics.h"

#include <algorithm>

#include "host/graphics/Font.h"
#include "host/graphics/PixelFormat.h"

namespace {

// Adds with two's-complement wrap-around, defined in C++.
int32_t wrappingAdd(int32_t a, int32_t b) {
    // Unsigned sums wrap: 0x7FFFFFFF + 1 becomes -0x80000000.
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

}  // namespace

// Keeps the pixel pointer without copying the pixels, so the buffer's owner must keep it alive
// while this object draws. The clip's far edges start at the surface size, with a negative size
// taken as 0.
Graphics::Graphics(void* pixels, int32_t width, int32_t height, int32_t depth, bool nativeFormat)
    : pixels_(pixels),
      width_(width),
      height_(height),
      clipX2_(std::max(width, 0)),
      clipY2_(std::max(height, 0)),
      depth_(depth),
      nativeFormat_(nativeFormat),
      font_(Font::getDefaultFont()) {
    bytesPerPixel_ = PixelFormat::bytesPerPixel(depth, nativeFormat);
    // Decided once, here: a null buffer, an empty size or an unsupported depth still gives an
    // object that keeps its colour, translation and clip.
    canDraw_ = pixels != nullptr && width > 0 && height > 0 && PixelFormat::isSupportedDepth(depth);
}

Graphics::~Graphics() = default;

bool Graphics::instanceOf(TypeId id) {
    return id == TypeIds::Graphics || id == TypeIds::Object;
}

void* Graphics::castTo(TypeId id) {
    if (id == TypeIds::Graphics) return this;
    // The Object part may lie at another address than this, so the pointer is converted before it
    // becomes a void pointer.
    if (id == TypeIds::Object) return static_cast<Object*>(this);
    return nullptr;
}

// Colour.

void Graphics::setColor(int32_t rgb) {
    // The value is kept as given for the getters, beside the converted form that shapes are drawn
    // with.
    color_ = rgb;
    deviceColor_ = PixelFormat::deviceColor(depth_, static_cast<uint32_t>(rgb), deviceColor_);
}

void Graphics::setColorRGB(int32_t red, int32_t green, int32_t blue) {
    // Each component keeps its low eight bits: 256 becomes 0 and -1 becomes 255, while (255, 128,
    // 0) gives 0xFF8000.
    setColor((red & 0xFF) << 16 | (green & 0xFF) << 8 | (blue & 0xFF));
}

uint32_t Graphics::shapeValue() const {
    if (!nativeFormat_) return deviceColor_;
    // In the native format, bits outside the depth's colour mask are dropped, and for two-byte
    // pixels those above the low 16 as well.
    return deviceColor_ & PixelFormat::colorMask(depth_) & (bytesPerPixel_ == 2 ? 0xFFFFu : 0xFFFFFFFFu);
}

int32_t Graphics::getColor() {
    return color_;
}
int32_t Graphics::getRedComponent() {
    return (color_ >> 16) & 0xFF;
}
int32_t Graphics::getGreenComponent() {
    return (color_ >> 8) & 0xFF;
}
int32_t Graphics::getBlueComponent() {
    return color_ & 0xFF;
}

// Font.

void Graphics::setFont(Ref<Font> font) {
    font_.assign(font);
}

Ref<Font> Graphics::getFont() {
    return nullptr;
}

// Translation and clip.

void Graphics::translate(int32_t dx, int32_t dy) {
    translateX_ = wrappingAdd(translateX_, dx);
    translateY_ = wrappingAdd(translateY_, dy);
}

int32_t Graphics::getTranslateX() {
    return translateX_;
}
int32_t Graphics::getTranslateY() {
    return translateY_;
}
int32_t Graphics::getClipX() {
    // Converts back to translated coordinates: a clip starting at surface x 10 under a translation
    // of 4 answers 6.
    return wrappingAdd(clipX1_, -translateX_);
}
int32_t Graphics::getClipY() {
    return wrappingAdd(clipY1_, -translateY_);
}
int32_t Graphics::getClipWidth() {
    // Negative when the clip was set with a negative size or clipRect met no common area.
    return clipX2_ - clipX1_;
}
int32_t Graphics::getClipHeight() {
    return clipY2_ - clipY1_;
}
int32_t Graphics::getSurfaceWidth() {
    return width_;
}
int32_t Graphics::getSurfaceHeight() {
    return height_;
}

// On a surface 240 wide, x -10 with width 50 gives the clip 0 to 40, x 200 with width 100 gives
// 200 to 240, and x 300 gives the empty clip 240 to 240.
void Graphics::setSurfaceClip(int64_t x, int64_t y, int64_t width, int64_t height) {
    // Each axis: a start left of the surface shortens the size, a start beyond it leaves an empty
    // clip at the edge; the end is cut at the surface. A negative size stays negative (empty clip);
    // it is bounded so that the clip sizes stay representable.
    auto clampAxis = [](int64_t& start, int64_t& size, int64_t limit) {
        if (start < 0) {
            size += start;
            start = 0;
        } else if (start > limit) {
            start = limit;
            size = 0;
        }
        if (start + size > limit) size = limit - start;
        size = std::max<int64_t>(size, -0x40000000);
    };
    int64_t surfaceWidth = std::max(width_, 0);
    int64_t surfaceHeight = std::max(height_, 0);
    clampAxis(x, width, surfaceWidth);
    clampAxis(y, height, surfaceHeight);
    clipX1_ = static_cast<int32_t>(x);
    clipY1_ = static_cast<int32_t>(y);
    clipX2_ = static_cast<int32_t>(x + width);
    clipY2_ = static_cast<int32_t>(y + height);
}

// Replaces the clip, so it can also widen it again up to the surface. The sums are 64-bit and do
// not wrap, unlike those of translate.
void Graphics::setClip(int32_t x, int32_t y, int32_t width, int32_t height) {
    setSurfaceClip(int64_t{x} + translateX_, int64_t{y} + translateY_, width, height);
}

// Intersects with the present clip, so it can only shrink it. With a clip of 0 to 100 and no
// translation, x 80 and width 50 leave 80 to 100; x 150 and width 20 give left 150 and right 100,
// a size of -50 and so an empty clip.
void Graphics::clipRect(int32_t x, int32_t y, int32_t width, int32_t height) {
    int64_t left = std::max<int64_t>(int64_t{x} + translateX_, clipX1_);
    int64_t top = std::max<int64_t>(int64_t{y} + translateY_, clipY1_);
    int64_t right = std::min<int64_t>(int64_t{x} + translateX_ + width, clipX2_);
    int64_t bottom = std::min<int64_t>(int64_t{y} + translateY_ + height, clipY2_);
    setSurfaceClip(left, top, right - left, bottom - top);
}

// The empty operations: nothing in the program calls them; reference arguments are released by
// their parameters going out of scope.

void Graphics::drawChar(char16_t, int32_t, int32_t, int32_t) {}
void Graphics::drawChars(CharArrayRef, int32_t, int32_t, int32_t, int32_t, int32_t) {}
void Graphics::drawImageAlt(Ref<Image>) {}
void Graphics::reservedOperation17() {}
void Graphics::reservedOperation35(int32_t, int32_t, int32_t, int32_t, Ref<IntArray>) {}
void Graphics::reservedOperation36() {}
void Graphics::reservedOperation37() {}
void Graphics::reservedOperation38() {}
void Graphics::reservedOperation41() {}
void Graphics::reservedOperation42() {}
void Graphics::reservedOperation43() {}
void Graphics::reservedOperation44() {}
