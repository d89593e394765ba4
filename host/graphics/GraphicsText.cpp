// Graphics system-font text: the platform draws the text into an off-screen bitmap over a key
// colour, and every pixel that is not the key colour is copied into the surface in the current
// colour's layout, inside the clip.
#include "host/graphics/Anchor.h"
#include "host/graphics/Font.h"
#include "host/graphics/Graphics.h"
#include "host/graphics/PixelFormat.h"
#include "host/graphics/SystemFont.h"
#include "platform/Gdi.h"

namespace {

// The background the text is drawn over; pixels still of this colour are not copied.
constexpr uint32_t kKeyColor = 0x00FF00FF;

// A memory device context with a 32-bit bottom-up bitmap and the shared font selected; everything
// is deselected and deleted again at the end of its life.
class TextBitmap {
public:
    TextBitmap(int32_t width, int32_t height) : width_(width), height_(height) {
        dc_ = CreateCompatibleDC(nullptr);
        if (dc_ == nullptr) return;
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        if (bitmap_ == nullptr || bits == nullptr) return;
        bits_ = static_cast<uint32_t*>(bits);
        previousBitmap_ = SelectObject(dc_, bitmap_);
        if (sharedSystemFont() != nullptr) previousFont_ = SelectObject(dc_, sharedSystemFont());
    }
    ~TextBitmap() {
        if (dc_ == nullptr) return;
        if (previousFont_ != nullptr) SelectObject(dc_, previousFont_);
        if (previousBitmap_ != nullptr) SelectObject(dc_, previousBitmap_);
        if (bitmap_ != nullptr) DeleteObject(bitmap_);
        DeleteDC(dc_);
    }
    TextBitmap(const TextBitmap&) = delete;
    TextBitmap& operator=(const TextBitmap&) = delete;

    bool usable() const { return bits_ != nullptr && previousBitmap_ != nullptr; }
    HDC dc() const { return dc_; }
    // Row r counted from the top (the bitmap is stored bottom-up).
    uint32_t* rowFromTop(int32_t r) const {
        return bits_ + static_cast<size_t>(height_ - 1 - r) * static_cast<size_t>(width_);
    }

private:
    int32_t width_;
    int32_t height_;
    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    uint32_t* bits_ = nullptr;
    HGDIOBJ previousBitmap_ = nullptr;
    HGDIOBJ previousFont_ = nullptr;
};

}  // namespace

void Graphics::drawStringLiteral(const char16_t* text, int32_t x, int32_t y, int32_t anchor) {
    if (text == nullptr) return;
    drawString(makeRef<String>(text), x, y, anchor);
}

void Graphics::drawString(StringRef text, int32_t x, int32_t y, int32_t anchor) {
    if (!text) return;
    int32_t length = text->length();
    drawSubstring(std::move(text), 0, length, x, y, anchor);
}

void Graphics::drawSubstring(StringRef text, int32_t offset, int32_t length, int32_t x, int32_t y,
                             int32_t anchor) {
    // Text needs a font and characters that lie inside the String.
    if (!text || !font_ || offset < 0 || length <= 0 || int64_t{offset} + length > text->length()) return;
    drawSystemText(text->chars() + offset, length, x, y, anchor);
}

void Graphics::drawSystemText(const char16_t* characters, int32_t length, int32_t x, int32_t y,
                              int32_t anchor) {
    if (!startDrawing()) return;
    const int32_t textWidth = font_->unitsWidth(characters, length);
    const int32_t textHeight = systemTextHeight();
    if (textWidth <= 0 || textHeight <= 0) return;
    int64_t left = int64_t{x} + translateX_;
    int64_t top = int64_t{y} + translateY_;
    if (anchor & Anchor::RIGHT) left -= textWidth;
    if (anchor & Anchor::HCENTER) left -= textWidth >> 1;
    if (anchor & Anchor::BOTTOM) top -= textHeight;
    if (anchor & Anchor::VCENTER) top -= textHeight >> 1;

    const int32_t bitmapWidth = textWidth + textWidth % 4;
    TextBitmap bitmap(bitmapWidth, textHeight);
    if (!bitmap.usable()) return;
    for (int32_t r = 0; r < textHeight; ++r) {
        uint32_t* row = bitmap.rowFromTop(r);
        for (int32_t c = 0; c < bitmapWidth; ++c)
            row[c] = kKeyColor;
    }
    const uint32_t rgb = static_cast<uint32_t>(color_);
    SetTextColor(bitmap.dc(),
                 RGB(static_cast<BYTE>(rgb >> 16), static_cast<BYTE>(rgb >> 8), static_cast<BYTE>(rgb)));
    SetBkColor(bitmap.dc(), kKeyColor);
    SetBkMode(bitmap.dc(), OPAQUE);
    RECT area{0, 0, textWidth, textHeight};
    DrawTextW(bitmap.dc(), characters, length, &area, DT_BOTTOM);

    // Copy the text pixels, converted as setColor converts a colour and stored as shapes store it.
    const uint32_t colourBits = nativeFormat_ ? PixelFormat::colorMask(depth_) : 0xFFFFFFFFu;
    for (int32_t r = 0; r < textHeight; ++r) {
        const int64_t surfaceY = top + r;
        if (surfaceY < clipY1_ || surfaceY >= clipY2_) continue;
        const uint32_t* row = bitmap.rowFromTop(r);
        for (int32_t c = 0; c < bitmapWidth; ++c) {
            const uint32_t pixel = row[c] & 0xFFFFFF;
            const int64_t surfaceX = left + c;
            if (pixel == kKeyColor || surfaceX < clipX1_ || surfaceX >= clipX2_) continue;
            plot(static_cast<int32_t>(surfaceX), static_cast<int32_t>(surfaceY),
                 PixelFormat::deviceColor(depth_, pixel, 0) & colourBits);
        }
    }
}
