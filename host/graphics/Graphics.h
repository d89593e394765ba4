// The software rasteriser every painter draws through. It draws into a pixel buffer it does not own
// (the game canvas's frame buffer or an image's pixels), with a translation, a clip rectangle, the
// current colour and a font. Shapes overwrite pixels with the colour; images and RGB arrays blend
// by alpha; system-font text is rendered by the platform and copied in.
//
// Coordinates passed in are translated; the clip is kept in surface coordinates, the right and
// bottom edges exclusive. Nothing is ever written outside the clip rectangle, and a Graphics
// without pixels or of an unknown depth draws nothing.
#pragma once

#include <cstdint>
#include <optional>

#include "runtime/lang/Array.h"
#include "runtime/lang/CountedRef.h"
#include "runtime/lang/String.h"

class Font;
class Image;

class Graphics : public virtual Object {
public:
    // pixels: first pixel of a surface of height rows of width pixels; depth: 12, 16, 18, 24 or
    // 32; nativeFormat: true for the native format, false for the alpha format.
    Graphics(void* pixels, int32_t width, int32_t height, int32_t depth, bool nativeFormat);
    ~Graphics() override;

    bool instanceOf(TypeId id) override;
    void* castTo(TypeId id) override;

    // The table of drawing operations, in slot order.
    virtual void clipRect(int32_t x, int32_t y, int32_t width, int32_t height);
    virtual void drawArc(int32_t x, int32_t y, int32_t width, int32_t height, int32_t startAngle,
                         int32_t arcAngle);
    virtual void drawChar(char16_t character, int32_t x, int32_t y, int32_t anchor);
    virtual void drawChars(CharArrayRef characters, int32_t offset, int32_t length, int32_t x, int32_t y,
                           int32_t anchor);
    virtual void drawImage(Ref<Image> image, int32_t x, int32_t y, int32_t anchor);
    virtual void drawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
    virtual void drawRect(int32_t x, int32_t y, int32_t width, int32_t height);
    virtual void drawImageAlt(Ref<Image> image);
    virtual void drawRegion(Ref<Image> image, int32_t sourceX, int32_t sourceY, int32_t width, int32_t height,
                            int32_t transform, int32_t x, int32_t y, int32_t anchor);
    virtual void drawRGB(Ref<IntArray> data, int32_t offset, int32_t scanLength, int32_t x, int32_t y,
                         int32_t width, int32_t height, bool processAlpha);
    virtual void drawRoundRect(int32_t x, int32_t y, int32_t width, int32_t height, int32_t arcWidth,
                               int32_t arcHeight);
    virtual void drawStringLiteral(const char16_t* text, int32_t x, int32_t y, int32_t anchor);
    virtual void drawString(StringRef text, int32_t x, int32_t y, int32_t anchor);
    virtual void drawSubstring(StringRef text, int32_t offset, int32_t length, int32_t x, int32_t y,
                               int32_t anchor);
    virtual void fillArc(int32_t x, int32_t y, int32_t width, int32_t height, int32_t startAngle,
                         int32_t arcAngle);
    virtual void fillRect(int32_t x, int32_t y, int32_t width, int32_t height);
    virtual void fillRoundRect(int32_t x, int32_t y, int32_t width, int32_t height, int32_t arcWidth,
                               int32_t arcHeight);
    virtual void reservedOperation17();
    virtual void fillTriangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3);
    virtual int32_t getBlueComponent();
    virtual int32_t getClipHeight();
    virtual int32_t getClipWidth();
    virtual int32_t getClipX();
    virtual int32_t getClipY();
    virtual int32_t getColor();
    // Answers null whatever the font: the game keeps its own font references.
    virtual Ref<Font> getFont();
    virtual int32_t getGreenComponent();
    virtual int32_t getRedComponent();
    virtual int32_t getTranslateX();
    virtual int32_t getTranslateY();
    virtual void setClip(int32_t x, int32_t y, int32_t width, int32_t height);
    virtual void setColorRGB(int32_t red, int32_t green, int32_t blue);
    virtual void setColor(int32_t rgb);
    virtual void setFont(Ref<Font> font);
    virtual void translate(int32_t dx, int32_t dy);
    virtual void reservedOperation35(int32_t a, int32_t b, int32_t c, int32_t d, Ref<IntArray> data);
    virtual void reservedOperation36();
    virtual void reservedOperation37();
    virtual void reservedOperation38();
    virtual int32_t getSurfaceWidth();
    virtual int32_t getSurfaceHeight();
    virtual void reservedOperation41();
    virtual void reservedOperation42();
    virtual void reservedOperation43();
    virtual void reservedOperation44();

    // Read access for tests and the host.
    uint32_t deviceColor() const { return deviceColor_; }
    int32_t depth() const { return depth_; }
    bool nativeFormat() const { return nativeFormat_; }
    void* pixels() const { return pixels_; }
    int32_t clipX1() const { return clipX1_; }
    int32_t clipY1() const { return clipY1_; }
    int32_t clipX2() const { return clipX2_; }
    int32_t clipY2() const { return clipY2_; }

    // Whether a drawing operation ran since the last call (the call clears the mark). The game
    // canvas asks at each flush: a frame buffer that nothing drew on need not be shown again.
    bool takeDrawnMark() {
        bool drawn = drawn_;
        drawn_ = false;
        return drawn;
    }

private:
    // True when there are pixels to draw into in a known layout; every drawing operation asks
    // first, which marks the surface as drawn on (whether or not the clip lets a pixel through).
    bool startDrawing() {
        drawn_ = drawn_ || canDraw_;
        return canDraw_;
    }
    bool clipIsEmpty() const { return clipX2_ <= clipX1_ || clipY2_ <= clipY1_; }
    // The word every shape writes into each of its pixels.
    uint32_t shapeValue() const;

    // A rectangle in surface coordinates.
    struct SurfaceRect {
        int64_t left, top, width, height;
    };
    // The rectangle at (x, y) of the caller's coordinates moved by the translation and cut to the
    // clip; nothing when no pixel of it is inside. Inline, as the fills and copies call it each time.
    std::optional<SurfaceRect> visiblePart(int32_t x, int32_t y, int32_t width, int32_t height) const {
        SurfaceRect rect{int64_t{x} + translateX_, int64_t{y} + translateY_, width, height};
        if (rect.left < clipX1_) {
            rect.width -= clipX1_ - rect.left;
            rect.left = clipX1_;
        }
        if (rect.left + rect.width > clipX2_) rect.width = clipX2_ - rect.left;
        if (rect.top < clipY1_) {
            rect.height -= clipY1_ - rect.top;
            rect.top = clipY1_;
        }
        if (rect.top + rect.height > clipY2_) rect.height = clipY2_ - rect.top;
        if (rect.width <= 0 || rect.height <= 0) return std::nullopt;
        return rect;
    }

    // Sets the clip from a rectangle in surface coordinates, clamped to the surface.
    void setSurfaceClip(int64_t x, int64_t y, int64_t width, int64_t height);

    // Span writers in surface coordinates, both ends included, clipped.
    void drawHorizontalSpan(int64_t x1, int64_t x2, int64_t y);
    void drawVerticalSpan(int64_t x, int64_t y1, int64_t y2);
    // Fills a rectangle already inside the clip with the shape value.
    void fillSurfaceRect(int32_t x, int32_t y, int32_t width, int32_t height, uint32_t value);
    // Writes one pixel with the shape value: the first after a clip test, the second unchecked.
    void plotClipped(int64_t x, int64_t y);
    void plot(int32_t x, int32_t y, uint32_t value);

    // The two circle routines of the round rectangles: right half moved by ex, lower by ey.
    void drawCircleOutline(int32_t cx, int32_t cy, int32_t radius, int32_t ex, int32_t ey);
    void fillCircleSpans(int32_t cx, int32_t cy, int32_t radius, int32_t ex, int32_t ey);

    // Writes a source word of the alpha format at (x, y): skipped at alpha 0, copied at full
    // alpha, blended otherwise.
    void writeTranslucent(int32_t x, int32_t y, uint32_t word);

    // Renders system-font text into the surface (platform text drawing).
    void drawSystemText(const char16_t* characters, int32_t length, int32_t x, int32_t y, int32_t anchor);

    int32_t color_ = 0;
    uint32_t deviceColor_ = 0;
    void* pixels_ = nullptr;
    int32_t width_ = 0;
    int32_t height_ = 0;
    int32_t translateX_ = 0;
    int32_t translateY_ = 0;
    int32_t clipX1_ = 0;
    int32_t clipY1_ = 0;
    int32_t clipX2_ = 0;
    int32_t clipY2_ = 0;
    int32_t depth_ = 0;
    bool nativeFormat_ = true;
    Ref<Font> font_;

    bool canDraw_ = false;
    bool drawn_ = false;
    int32_t bytesPerPixel_ = 4;

    friend class GraphicsImageBlitter;
};
