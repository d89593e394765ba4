// Test helper: a Graphics over its own pixel buffer that draws as usual and also records each
// shape, line and image region it is asked for (in translated coordinates, with the colour set at
// the time), so that a painter's calls can be compared one by one.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "cpp/defaultpkg/AppNorvikVesk/core/LayoutMetrics.h"
#include "host/graphics/Graphics.h"
#include "host/graphics/Image.h"

namespace play_test {

struct DrawCall {
    // "arc" (x, y, w, h, start, arc), "rect" (x, y, w, h), "line" (x1, y1, x2, y2), "region" (source
    // x, y, w, h, transform, x, y, anchor, image width), "image" (x, y, anchor), "text" (x, y,
    // anchor) of a system font, with the text.
    std::string kind;
    int32_t colour;
    std::vector<int32_t> values;
    std::string text = {};

    friend bool operator==(const DrawCall&, const DrawCall&) = default;
    friend void PrintTo(const DrawCall& call, std::ostream* out) {
        *out << call.kind << " #" << std::hex << call.colour << std::dec << " " << call.text;
        for (int32_t value : call.values)
            *out << ' ' << value;
    }
};

class RecordingGraphics : public Graphics {
public:
    RecordingGraphics(std::vector<uint32_t>& pixels, int32_t width, int32_t height)
        : Graphics(pixels.data(), width, height, 24, true) {}

    void fillArc(int32_t x, int32_t y, int32_t w, int32_t h, int32_t start, int32_t arc) override {
        record("arc", {x, y, w, h, start, arc});
        Graphics::fillArc(x, y, w, h, start, arc);
    }
    void fillRect(int32_t x, int32_t y, int32_t w, int32_t h) override {
        record("rect", {x, y, w, h});
        Graphics::fillRect(x, y, w, h);
    }
    void drawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2) override {
        record("line", {x1, y1, x2, y2});
        Graphics::drawLine(x1, y1, x2, y2);
    }
    void drawRegion(Ref<Image> image, int32_t sx, int32_t sy, int32_t w, int32_t h, int32_t transform,
                    int32_t x, int32_t y, int32_t anchor) override {
        record("region", {sx, sy, w, h, transform, x, y, anchor, image ? image->getWidth() : 0});
        Graphics::drawRegion(image, sx, sy, w, h, transform, x, y, anchor);
    }
    void drawSubstring(StringRef text, int32_t offset, int32_t length, int32_t x, int32_t y,
                       int32_t anchor) override {
        record("text", {x, y, anchor});
        if (text) calls.back().text = toUtf8(String::fromUtf16(text->view().substr(offset, length)));
        Graphics::drawSubstring(text, offset, length, x, y, anchor);
    }
    void drawImage(Ref<Image> image, int32_t x, int32_t y, int32_t anchor) override {
        record("image", {x, y, anchor});
        Graphics::drawImage(image, x, y, anchor);
    }

    std::vector<DrawCall> calls;

    std::vector<DrawCall> callsOf(const std::string& kind) const {
        std::vector<DrawCall> found;
        for (const DrawCall& call : calls)
            if (call.kind == kind) found.push_back(call);
        return found;
    }
    // The sprites drawn: a whole image is drawn as its one region too.
    size_t spriteDraws() const { return callsOf("region").size(); }

private:
    void record(const char* kind, std::vector<int32_t> values) {
        calls.push_back({kind, getColor() & 0xFFFFFF, std::move(values)});
    }
};

// A screen-sized recording surface that the layout sees as the screen.
class RecordingScreen {
public:
    RecordingScreen(int32_t width, int32_t height) : pixels_(static_cast<size_t>(width) * height, 0) {
        graphics_ = makeRef<RecordingGraphics>(pixels_, width, height);
        layoutMetrics.screenWidth = width;
        layoutMetrics.screenHeight = height;
    }
    Ref<Graphics> graphics() const { return graphics_; }
    RecordingGraphics& recorder() { return *graphics_; }
    const std::vector<uint32_t>& pixels() const { return pixels_; }

private:
    std::vector<uint32_t> pixels_;
    Ref<RecordingGraphics> graphics_;
};

}  // namespace play_test
