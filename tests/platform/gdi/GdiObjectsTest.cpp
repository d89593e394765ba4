/*
 * Tests bitmaps, fills, object lifetimes and device context state through the GDI calls. A
 * description built by describe goes to DibFixture, which creates the bitmap, selects it into a
 * memory DC and exposes the raw memory, so a test can fill through the DC and read the stored
 * words directly. Other tests call the API without the fixture, to check refusals, the values
 * setters answer, and drawing into memory the caller owns. Order matters in the lifetime tests,
 * because an object that is still selected cannot be deleted.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/Gdi.h"

namespace {

// A BITMAPINFO with room for the three BI_BITFIELDS masks after the header.
struct BitmapInfoWithMasks {
    BITMAPINFOHEADER header{};
    // Must stay directly behind the header: info() passes the whole struct off as a BITMAPINFO,
    // and the masks are looked for where its colour table would begin.
    DWORD masks[3]{};

    // Points into this object, so the struct has to outlive the call that receives the pointer.
    const BITMAPINFO* info() const { return reinterpret_cast<const BITMAPINFO*>(this); }
};

// A negative height describes a top-down bitmap, a positive one bottom-up. The masks stay zero, so
// a caller using BI_BITFIELDS fills them in afterwards.
BitmapInfoWithMasks describe(LONG width, LONG height, WORD bitCount, DWORD compression = BI_RGB) {
    BitmapInfoWithMasks described;
    described.header.biSize = sizeof(BITMAPINFOHEADER);
    described.header.biWidth = width;
    described.header.biHeight = height;
    described.header.biPlanes = 1;
    described.header.biBitCount = bitCount;
    described.header.biCompression = compression;
    return described;
}

// A memory DC holding a DIB section, cleaned up in the order the handset requires.
struct DibFixture {
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = nullptr;
    HGDIOBJ previous = nullptr;
    void* bits = nullptr;

    // The DC already exists here, as its member initialiser runs before the body. When the bitmap
    // is refused, previous stays null, and the destructor then skips the reselection.
    explicit DibFixture(const BitmapInfoWithMasks& described) {
        bitmap = CreateDIBSection(dc, described.info(), DIB_RGB_COLORS, &bits, nullptr, 0);
        if (bitmap != nullptr) previous = SelectObject(dc, bitmap);
    }
    ~DibFixture() {
        // Selecting the earlier bitmap releases ours; without this step DeleteObject would refuse
        // it as still selected.
        if (previous != nullptr) SelectObject(dc, previous);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
    void fill(const RECT& rect, COLORREF color) const {
        HBRUSH brush = CreateSolidBrush(color);
        EXPECT_NE(FillRect(dc, &rect, brush), 0);
        // FillRect takes the brush as an argument and never selects it, so it can be deleted
        // straight away.
        EXPECT_TRUE(DeleteObject(brush));
    }
    // The index counts from the start of the memory, row padding included, and takes no account of
    // whether rows run top-down or bottom-up.
    uint16_t word(size_t index) const { return static_cast<const uint16_t*>(bits)[index]; }
    uint32_t dword(size_t index) const { return static_cast<const uint32_t*>(bits)[index]; }
};

TEST(GdiObjectsTest, FillRectEncodesColoursPerFormat) {
    const COLORREF orange = RGB(0xFF, 0x80, 0x40);
    struct Case {
        WORD bitCount;
        DWORD compression;
        DWORD masks[3];
        uint32_t expected;
    };
    // With 5 bits a channel keeps its top five: 0xFF gives 0x1F, 0x80 gives 0x10 and 0x40 gives
    // 0x08. The 6-bit green of 5-6-5 keeps one more, so 0x80 gives 0x20. The last case puts red in
    // the low byte, which is the layout of COLORREF itself.
    const std::vector<Case> cases = {
        {32, BI_RGB, {}, 0x00FF8040},
        {16, BI_RGB, {}, (0x1Fu << 10) | (0x10u << 5) | 0x08u},  // 5-5-5
        {16, BI_BITFIELDS, {0xF800, 0x07E0, 0x001F}, (0x1Fu << 11) | (0x20u << 5) | 0x08u},
        {32, BI_BITFIELDS, {0x000000FF, 0x0000FF00, 0x00FF0000}, 0x004080FF},
    };
    for (const Case& c : cases) {
        // Top-down, so row 0 comes first in memory. The fill covers columns 1 and 2 of that row:
        // pixel 0 must stay untouched and pixel 1 must carry the colour.
        BitmapInfoWithMasks described = describe(4, -2, c.bitCount, c.compression);
        std::memcpy(described.masks, c.masks, sizeof described.masks);
        DibFixture dib(described);
        ASSERT_NE(dib.bitmap, nullptr);
        dib.fill(RECT{1, 0, 3, 1}, orange);
        uint32_t first = c.bitCount == 16 ? dib.word(0) : dib.dword(0);
        uint32_t filled = c.bitCount == 16 ? dib.word(1) : dib.dword(1);
        EXPECT_EQ(first, 0u) << "a new DIB section is zeroed; outside the rectangle nothing changes";
        EXPECT_EQ(filled, c.expected) << c.bitCount << "/" << c.compression;
    }
}

TEST(GdiObjectsTest, RowsArePaddedAndStoredInTheirOrder) {
    // 3 pixels of 16 bits take 6 bytes, padded to 8: the second row starts at word 4.
    DibFixture topDown(describe(3, -2, 16));
    topDown.fill(RECT{0, 1, 1, 2}, RGB(255, 255, 255));
    EXPECT_EQ(topDown.word(4), 0x7FFF);
    EXPECT_EQ(topDown.word(0), 0);
    // Bottom-up: the top row is the last one in memory.
    DibFixture bottomUp(describe(3, 2, 16));
    bottomUp.fill(RECT{0, 0, 1, 1}, RGB(255, 255, 255));
    EXPECT_EQ(bottomUp.word(4), 0x7FFF);
    EXPECT_EQ(bottomUp.word(0), 0);
    // 24 bits: blue, green, red bytes, rows padded to 4 bytes.
    DibFixture packed(describe(1, -2, 24));
    // A row holds 3 bytes padded to 4, so the second row starts at byte 4.
    packed.fill(RECT{0, 1, 1, 2}, RGB(1, 2, 3));
    const auto* bytes = static_cast<const uint8_t*>(packed.bits);
    EXPECT_EQ(bytes[4], 3);
    EXPECT_EQ(bytes[5], 2);
    EXPECT_EQ(bytes[6], 1);
    // A fill reaching past the edges is cut to the bitmap.
    DibFixture small(describe(2, -2, 32));
    // COLORREF keeps blue in its high byte but the 32-bit pixel keeps it in the low one, hence
    // 0x0000FF in all four pixels.
    small.fill(RECT{-5, -5, 50, 50}, RGB(0, 0, 255));
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(small.dword(i), 0x0000FFu);
}

TEST(GdiObjectsTest, UnusableBitmapDescriptionsAreRefused) {
    // Each entry has one reason to be refused: a zero or negative dimension, a bit depth or
    // compression that is not supported, or a size of 100000 x 100000 x 4 bytes, which does not
    // fit in 32 bits.
    std::vector<BitmapInfoWithMasks> refused = {
        describe(0, 10, 32),
        describe(10, 0, 32),
        describe(-4, 4, 32),
        describe(4, 4, 8),
        describe(4, 4, 1),
        describe(4, 4, 32, 1 /* run-length */),
        describe(100000, -100000, 32),
    };
    // Red 0xF800 and green 0x0FE0 share bit 11.
    BitmapInfoWithMasks overlapping = describe(4, 4, 16, BI_BITFIELDS);
    overlapping.masks[0] = 0xF800;
    overlapping.masks[1] = 0x0FE0;
    overlapping.masks[2] = 0x001F;
    refused.push_back(overlapping);
    // The masks do not overlap; the red one has a hole, with bits 0-3 and 8-11 set and bits 4-7
    // clear.
    BitmapInfoWithMasks gappy = describe(4, 4, 32, BI_BITFIELDS);
    gappy.masks[0] = 0xF0F;
    gappy.masks[1] = 0xF000;
    gappy.masks[2] = 0xF0000;
    refused.push_back(gappy);
    BitmapInfoWithMasks planes = describe(4, 4, 32);
    planes.header.biPlanes = 2;
    refused.push_back(planes);
    for (const BitmapInfoWithMasks& described : refused) {
        // Starts non-null so that the later check proves a refused call clears the pointer, not
        // merely leaves it alone.
        void* bits = reinterpret_cast<void*>(1);
        EXPECT_EQ(CreateDIBSection(nullptr, described.info(), DIB_RGB_COLORS, &bits, nullptr, 0), nullptr);
        EXPECT_EQ(bits, nullptr);
    }
    void* bits = nullptr;
    BitmapInfoWithMasks fine = describe(4, 4, 32);
    EXPECT_EQ(CreateDIBSection(nullptr, nullptr, DIB_RGB_COLORS, &bits, nullptr, 0), nullptr);
    EXPECT_EQ(CreateDIBSection(nullptr, fine.info(), 1, &bits, nullptr, 0), nullptr);
}

TEST(GdiObjectsTest, SelectedObjectsCannotBeDeleted) {
    DibFixture dib(describe(4, 4, 32));
    ASSERT_NE(dib.previous, nullptr) << "a new memory DC holds a stock bitmap";
    EXPECT_FALSE(DeleteObject(dib.bitmap)) << "still selected";
    LOGFONTW logFont{};
    HFONT font = CreateFontIndirectW(&logFont);
    HGDIOBJ oldFont = SelectObject(dib.dc, font);
    EXPECT_EQ(oldFont, GetStockObject(SYSTEM_FONT));
    EXPECT_EQ(SelectObject(dib.dc, oldFont), font) << "answers the one selected before";
    EXPECT_TRUE(DeleteObject(font));
    EXPECT_FALSE(DeleteObject(font)) << "deleted once";
    EXPECT_EQ(SelectObject(dib.dc, font), nullptr) << "a deleted font cannot be selected";

    // One bitmap cannot sit in two memory DCs, nor in a DC without pixels of its own.
    HDC other = CreateCompatibleDC(nullptr);
    // The bitmap is still selected into dib.dc, and the refusal leaves it there.
    EXPECT_EQ(SelectObject(other, dib.bitmap), nullptr);
    HDC screen = GetDC(nullptr);
    EXPECT_EQ(SelectObject(screen, dib.bitmap), nullptr);
    EXPECT_EQ(ReleaseDC(nullptr, screen), 1);
    EXPECT_EQ(ReleaseDC(nullptr, screen), 0);
    EXPECT_TRUE(DeleteDC(other));
    EXPECT_FALSE(DeleteDC(other));

    // Stock objects survive DeleteObject and are the same handle every time.
    HGDIOBJ black = GetStockObject(BLACK_BRUSH);
    // Deleting a stock object reports success but has no effect: the handle still fills a
    // rectangle below.
    EXPECT_TRUE(DeleteObject(black));
    EXPECT_EQ(GetStockObject(BLACK_BRUSH), black);
    RECT rect{0, 0, 1, 1};
    EXPECT_NE(FillRect(dib.dc, &rect, static_cast<HBRUSH>(black)), 0);
    EXPECT_EQ(GetStockObject(12345), nullptr);
}

TEST(GdiObjectsTest, DeviceContextStateAnswersThePreviousValue) {
    HDC dc = CreateCompatibleDC(nullptr);
    // Each setter returns the value it replaces, so the first calls reveal the defaults: black
    // text on a white, opaque background.
    EXPECT_EQ(SetTextColor(dc, RGB(1, 2, 3)), RGB(0, 0, 0));
    EXPECT_EQ(SetTextColor(dc, RGB(4, 5, 6)), RGB(1, 2, 3));
    EXPECT_EQ(SetBkColor(dc, 0xFF00FF), RGB(255, 255, 255));
    EXPECT_EQ(SetBkMode(dc, TRANSPARENT), OPAQUE);
    // An unknown mode answers 0 and changes nothing; the next call still finds TRANSPARENT.
    EXPECT_EQ(SetBkMode(dc, 7), 0);
    EXPECT_EQ(SetBkMode(dc, OPAQUE), TRANSPARENT);
    DeleteDC(dc);
    // Colours report failure as CLR_INVALID because 0 would read as black; the mode setter can use
    // 0.
    EXPECT_EQ(SetTextColor(dc, 0), CLR_INVALID);
    EXPECT_EQ(SetBkColor(dc, 0), CLR_INVALID);
    EXPECT_EQ(SetBkMode(dc, OPAQUE), 0);
    RECT rect{0, 0, 1, 1};
    EXPECT_EQ(FillRect(dc, &rect, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH))), 0);
}

TEST(GdiObjectsTest, PixelBufferDCDrawsIntoBorrowedPixels) {
    // A 4x3 RGB565 surface stored bottom-up: pitch negative, pixels pointing at the top row.
    std::vector<uint16_t> surface(4 * 3, 0xAAAA);
    platform::PixelBufferDescription buffer;
    // Skips two rows of four pixels, to word 8. A pitch of -8 bytes is four 16-bit pixels
    // backwards, so row 1 starts at word 4 and row 2 at word 0.
    buffer.pixels = surface.data() + 2 * 4;
    buffer.width = 4;
    buffer.height = 3;
    buffer.pitch = -8;
    buffer.bitCount = 16;
    buffer.redMask = 0xF800;
    buffer.greenMask = 0x07E0;
    buffer.blueMask = 0x001F;
    HDC dc = platform::createPixelBufferDC(buffer);
    ASSERT_NE(dc, nullptr);
    HBRUSH brush = CreateSolidBrush(RGB(0xFF, 0xFF, 0xFF));
    RECT topLeft{0, 0, 1, 1};
    FillRect(dc, &topLeft, brush);
    DeleteObject(brush);
    EXPECT_EQ(surface[8], 0xFFFF) << "the top row is the last in memory";
    for (size_t i = 0; i < surface.size(); ++i) {
        if (i != 8) {
            EXPECT_EQ(surface[i], 0xAAAA) << i;
        }
    }
    EXPECT_EQ(ReleaseDC(nullptr, dc), 1);

    platform::PixelBufferDescription narrowPitch = buffer;
    // Four pixels of 2 bytes need 8 bytes a row, so 6 is too few.
    narrowPitch.pitch = 6;
    EXPECT_EQ(platform::createPixelBufferDC(narrowPitch), nullptr);
    platform::PixelBufferDescription noPixels = buffer;
    noPixels.pixels = nullptr;
    EXPECT_EQ(platform::createPixelBufferDC(noPixels), nullptr);
    platform::PixelBufferDescription badMasks = buffer;
    // Covers all sixteen bits and so overlaps both red and blue.
    badMasks.greenMask = 0xFFFF;
    EXPECT_EQ(platform::createPixelBufferDC(badMasks), nullptr);
}

}  // namespace
