// Test helper: a Graphics that draws like any other and also counts every drawing call and notes
// every text it draws (with its colour and its place on the surface), so that tests can tell how
// much a paint drew and what it wrote.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/graphics/Graphics.h"
#include "host/graphics/Image.h"

namespace screen_test {

// One noted text. The place is the anchor point the caller passed plus the translation in force;
// the anchor itself is not kept.
struct DrawnText {
    std::u16string text;
    uint32_t colour = 0;
    int32_t x = 0;  // on the surface
    int32_t y = 0;
};

// Each override counts its call and then hands the same arguments to Graphics, so the pixels still
// get drawn. Counts and texts pile up over paints until the test clears them.
class RecordingGraphics : public Graphics {
public:
    RecordingGraphics(void* pixels, int32_t width, int32_t height)
        : Graphics(pixels, width, height, 24, true) {}

    // Counts calls, not pixels: the count goes up before Graphics is called, so a draw that is
    // clipped away still counts.
    int32_t draws = 0;
    std::vector<DrawnText> texts;

    void drawArc(int32_t x, int32_t y, int32_t w, int32_t h, int32_t start, int32_t arc) override {
        ++draws;
        Graphics::drawArc(x, y, w, h, start, arc);
    }
    // Characters drawn here or through drawChars add to draws but leave nothing in texts.
    void drawChar(char16_t c, int32_t x, int32_t y, int32_t anchor) override {
        ++draws;
        Graphics::drawChar(c, x, y, anchor);
    }
    void drawChars(CharArrayRef chars, int32_t offset, int32_t length, int32_t x, int32_t y,
                   int32_t anchor) override {
        ++draws;
        Graphics::drawChars(std::move(chars), offset, length, x, y, anchor);
    }
    void drawImage(Ref<Image> image, int32_t x, int32_t y, int32_t anchor) override {
        ++draws;
        Graphics::drawImage(std::move(image), x, y, anchor);
    }
    void drawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2) override {
        ++draws;
        Graphics::drawLine(x1, y1, x2, y2);
    }
    void drawRect(int32_t x, int32_t y, int32_t w, int32_t h) override {
        ++draws;
        Graphics::drawRect(x, y, w, h);
    }
    void drawRegion(Ref<Image> image, int32_t sx, int32_t sy, int32_t w, int32_t h, int32_t transform,
                    int32_t x, int32_t y, int32_t anchor) override {
        ++draws;
        Graphics::drawRegion(std::move(image), sx, sy, w, h, transform, x, y, anchor);
    }
    void drawRGB(Ref<IntArray> data, int32_t offset, int32_t scan, int32_t x, int32_t y, int32_t w, int32_t h,
                 bool alpha) override {
        ++draws;
        Graphics::drawRGB(std::move(data), offset, scan, x, y, w, h, alpha);
    }
    void drawString(StringRef text, int32_t x, int32_t y, int32_t anchor) override {
        // The text must be noted before it is moved on, and a null text is given length 0 rather
        // than being dereferenced.
        note(text, 0, text ? text->length() : 0, x, y);
        Graphics::drawString(std::move(text), x, y, anchor);
    }
    void drawSubstring(StringRef text, int32_t offset, int32_t length, int32_t x, int32_t y,
                       int32_t anchor) override {
        note(text, offset, length, x, y);
        Graphics::drawSubstring(std::move(text), offset, length, x, y, anchor);
    }
    void fillArc(int32_t x, int32_t y, int32_t w, int32_t h, int32_t start, int32_t arc) override {
        ++draws;
        Graphics::fillArc(x, y, w, h, start, arc);
    }
    void fillRect(int32_t x, int32_t y, int32_t w, int32_t h) override {
        ++draws;
        Graphics::fillRect(x, y, w, h);
    }
    void fillRoundRect(int32_t x, int32_t y, int32_t w, int32_t h, int32_t aw, int32_t ah) override {
        ++draws;
        Graphics::fillRoundRect(x, y, w, h, aw, ah);
    }
    void fillTriangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3) override {
        ++draws;
        Graphics::fillTriangle(x1, y1, x2, y2, x3, y3);
    }

    // The texts drawn, in order.
    std::vector<std::u16string> textsDrawn() const {
        std::vector<std::u16string> list;
        for (const DrawnText& t : texts)
            list.push_back(t.text);
        return list;
    }

private:
    // Counts the call even for a null text, which leaves no entry in texts. A length running past
    // the end is cut by substr, but an offset beyond the end throws std::out_of_range, and so does
    // a negative one once cast to size_t.
    void note(const StringRef& text, int32_t offset, int32_t length, int32_t x, int32_t y) {
        ++draws;
        if (!text) return;
        // A text drawn at x 5 under a translation of 10 is noted at x 15. The mask keeps the low
        // 24 bits, so a colour 0xFF102030 is noted as 0x102030.
        texts.push_back(
            {std::u16string(text->view().substr(static_cast<size_t>(offset), static_cast<size_t>(length))),
             static_cast<uint32_t>(getColor()) & 0xFFFFFF, x + getTranslateX(), y + getTranslateY()});
    }
};

// A 24-bit surface drawn through a RecordingGraphics.
class RecordingSurface {
public:
    RecordingSurface(int32_t width, int32_t height)
        : width_(width), pixels_(static_cast<size_t>(width) * height, 0x123456) {
        // The recorder works on the memory of pixels_, so the vector must not be resized while the
        // recorder is in use.
        graphics_ = makeRef<RecordingGraphics>(pixels_.data(), width, height);
    }

    // This is the object that recorder() exposes, so whatever a painter draws through it shows up
    // in the counts.
    Ref<Graphics> graphics() const { return graphics_; }
    RecordingGraphics& recorder() const { return *graphics_; }
    uint32_t at(int32_t x, int32_t y) const {
        // Rows lie one after another: on a surface 480 wide, (3, 2) is element 2 x 480 + 3 = 963.
        // Coordinates are not checked and must lie on the surface.
        return pixels_[static_cast<size_t>(y) * width_ + x] & 0xFFFFFF;
    }

private:
    int32_t width_;
    std::vector<uint32_t> pixels_;
    Ref<RecordingGraphics> graphics_;
};

}  // namespace screen_test
