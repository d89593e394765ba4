// Test helper: a small 24-bit frame surface with its Graphics, and the layout's screen size set to
// the surface size so that the clip stack and the drawing helpers see it as the screen.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "cpp/defaultpkg/AppNorvikVesk/core/LayoutMetrics.h"
#include "host/graphics/Graphics.h"

class DrawingSurface {
public:
    static constexpr uint32_t kBackground = 0x00123456;

    DrawingSurface(int32_t width, int32_t height)
        : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height, kBackground) {
        graphics_ = makeRef<Graphics>(pixels_.data(), width, height, 24, true);
        layoutMetrics.screenWidth = width;
        layoutMetrics.screenHeight = height;
    }

    Ref<Graphics> graphics() const { return graphics_; }
    uint32_t at(int32_t x, int32_t y) const {
        return pixels_[static_cast<size_t>(y) * width_ + x] & 0xFFFFFF;
    }
    void clear() { pixels_.assign(pixels_.size(), kBackground); }

    // One line per row: '#' where the pixel has the colour, '.' elsewhere.
    std::string maskOf(uint32_t rgb) const {
        std::string mask;
        for (int32_t y = 0; y < height_; ++y) {
            for (int32_t x = 0; x < width_; ++x)
                mask += at(x, y) == rgb ? '#' : '.';
            mask += '\n';
        }
        return mask;
    }

    // The bounding box (x, y, width, height) of the pixels that have the colour; all 0 when none.
    std::vector<int32_t> boundsOf(uint32_t rgb) const {
        int32_t x1 = width_, y1 = height_, x2 = -1, y2 = -1;
        for (int32_t y = 0; y < height_; ++y) {
            for (int32_t x = 0; x < width_; ++x) {
                if (at(x, y) != rgb) continue;
                x1 = std::min(x1, x);
                y1 = std::min(y1, y);
                x2 = std::max(x2, x);
                y2 = std::max(y2, y);
            }
        }
        if (x2 < 0) return {0, 0, 0, 0};
        return {x1, y1, x2 - x1 + 1, y2 - y1 + 1};
    }

    int32_t countOf(uint32_t rgb) const {
        int32_t count = 0;
        for (uint32_t pixel : pixels_)
            count += (pixel & 0xFFFFFF) == rgb ? 1 : 0;
        return count;
    }

private:
    int32_t width_;
    int32_t height_;
    std::vector<uint32_t> pixels_;
    Ref<Graphics> graphics_;
};
