/*
 * Tests measuring and drawing of text by rendering onto small in-memory canvases and examining the
 * pixels. Most drawing tests fill a canvas with a key colour, select a font, draw, and then treat
 * whatever differs from the key as ink, comparing pixels, ink columns or a hash of the canvas.
 * Measured extents serve as the yardstick for where ink may lie, so measuring and drawing are
 * checked against each other. One test changes the font directory and has to put it back for those
 * after it. The last test compares hashes with a checked-in file, or rewrites that file when an
 * environment variable is set.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/Gdi.h"
#include "platform/LastError.h"
#include "tests/platform/gdi/TextCanvas.h"

namespace {

constexpr uint32_t kKey = 0xFF00FF;  // the key colour Graphics fills its text bitmap with
constexpr COLORREF kInk = RGB(0x20, 0x40, 0xC0);

// Extent of a text in the font selected into dc.
LONG extentOf(HDC dc, const std::u16string& text) {
    // Starts at -1 so that a call which fails without writing the size gives a width no real text
    // has.
    SIZE size{-1, -1};
    EXPECT_TRUE(
        GetTextExtentExPointW(dc, text.data(), static_cast<int>(text.size()), 0, nullptr, nullptr, &size));
    return size.cx;
}

// Draws text at (x, 0) on a key-coloured canvas in transparent mode.
void drawAt(TextCanvas& canvas, const std::u16string& text, LONG x,
            UINT format = DT_SINGLELINE | DT_NOPREFIX) {
    // The text goes in with an explicit length, and the rectangle reaches to the canvas's right
    // and bottom edges, so anything beyond them is cut off.
    SetBkMode(canvas.dc(), TRANSPARENT);
    SetTextColor(canvas.dc(), kInk);
    RECT rect{x, 0, canvas.width(), canvas.height()};
    DrawTextW(canvas.dc(), text.data(), static_cast<int>(text.size()), &rect, format);
}

TEST(GdiTextTest, MetricsFollowTheRequestedHeight) {
    HDC screen = GetDC(nullptr);
    struct Case {
        LONG lfHeight;
        LONG expectedHeightAtMost;
        LONG expectedEm;  // 0: not checked
    };
    // A negative lfHeight asks for an em size and a positive one for a whole cell height, so the
    // em is checked only for 0, which selects the default, and for -24.
    for (const Case& c : std::vector<Case>{
             {0, 40, platform::kDefaultFontEmPixels}, {-24, 40, 24}, {30, 30, 0}, {12, 12, 0}}) {
        ScopedFont font(c.lfHeight);
        ASSERT_NE(font.get(), nullptr);
        HGDIOBJ previous = SelectObject(screen, font.get());
        TEXTMETRICW metrics{};
        ASSERT_TRUE(GetTextMetricsW(screen, &metrics));
        EXPECT_EQ(metrics.tmHeight, metrics.tmAscent + metrics.tmDescent);
        EXPECT_GT(metrics.tmDescent, 0);
        EXPECT_LE(metrics.tmHeight, c.expectedHeightAtMost);
        if (c.expectedEm != 0) {
            // The cell height less the internal leading is the em size: a request of -24 has to
            // give exactly 24.
            EXPECT_EQ(metrics.tmHeight - metrics.tmInternalLeading, c.expectedEm);
        }
        if (c.lfHeight > 0) {
            // Together with the upper bound this leaves one pixel of play: a request of 30 must
            // yield 29 or 30.
            EXPECT_GE(metrics.tmHeight, c.lfHeight - 1) << "a cell height is met closely";
        }
        SIZE size{};
        ASSERT_TRUE(GetTextExtentExPointW(screen, u"x", 1, 0, nullptr, nullptr, &size));
        EXPECT_EQ(size.cy, metrics.tmHeight);
        // The earlier font goes back in before this round's font leaves scope.
        SelectObject(screen, previous);
    }
    ReleaseDC(nullptr, screen);
}

TEST(GdiTextTest, ExtentsAddUpWithoutKerning) {
    HDC screen = GetDC(nullptr);
    ScopedFont font;
    SelectObject(screen, font.get());
    const std::u16string text = u"AVATAR Wo To";
    std::vector<int> partial(text.size());
    SIZE size{};
    int fit = -1;
    // The limit of 40 pixels affects only fit, the number of leading characters that still lie
    // within it. The partial extents are filled beyond that point too, and size covers the whole
    // text.
    ASSERT_TRUE(GetTextExtentExPointW(screen, text.data(), static_cast<int>(text.size()), 40, &fit,
                                      partial.data(), &size));
    LONG sum = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        // Adding up characters measured one at a time gives the unkerned width; a kerned pair such
        // as AV would make the running extent smaller than this sum.
        sum += extentOf(screen, text.substr(i, 1));
        EXPECT_EQ(partial[i], sum) << "partial extent " << i;
    }
    EXPECT_EQ(size.cx, sum) << "pairs like AV and To are not kerned";
    ASSERT_GT(fit, 0);
    EXPECT_LE(partial[fit - 1], 40);
    // Reads the first character that no longer fits, so the sample text has to stay wider than 40
    // pixels.
    EXPECT_GT(partial[fit], 40);
    EXPECT_EQ(extentOf(screen, u""), 0);
    EXPECT_GT(extentOf(screen, u"W"), extentOf(screen, u"i"));
    ReleaseDC(nullptr, screen);
}

TEST(GdiTextTest, StylesMeasureDifferently) {
    HDC screen = GetDC(nullptr);
    const std::u16string text = u"Glyphrunner";
    ScopedFont regular(-18), bold(-18, FW_BOLD), larger(-24);
    SelectObject(screen, regular.get());
    LONG regularWidth = extentOf(screen, text);
    SelectObject(screen, bold.get());
    EXPECT_GT(extentOf(screen, text), regularWidth);
    SelectObject(screen, larger.get());
    EXPECT_GT(extentOf(screen, text), regularWidth);
    ReleaseDC(nullptr, screen);
}

TEST(GdiTextTest, DrawnTextAdvancesByItsMeasuredExtent) {
    // Drawing "A" then "V" at A's extent must give exactly the pixels of drawing "AV": the advance
    // used for drawing is the measured one.
    for (LONG weight : {FW_NORMAL, FW_BOLD}) {
        ScopedFont font(-20, weight);
        TextCanvas whole(120, 30), oneByOne(120, 30);
        ASSERT_TRUE(whole.valid() && oneByOne.valid());
        for (TextCanvas* canvas : {&whole, &oneByOne}) {
            canvas->fill(kKey);
            SelectObject(canvas->dc(), font.get());
        }
        const std::u16string text = u"AVWa.j";
        drawAt(whole, text, 3);
        // Starts at 3, not 0, so that ink straying left of the origin would show up in the column
        // check below.
        LONG x = 3;
        for (char16_t c : text) {
            drawAt(oneByOne, std::u16string(1, c), x);
            x += extentOf(oneByOne.dc(), std::u16string(1, c));
        }
        EXPECT_EQ(whole.hash(), oneByOne.hash());
        // The ink stays within the measured advance (upright styles).
        auto [first, last] = whole.inkColumns(kKey);
        EXPECT_GE(first, 3);
        EXPECT_LT(last, 3 + extentOf(whole.dc(), text));
        for (TextCanvas* canvas : {&whole, &oneByOne})
            SelectObject(canvas->dc(), GetStockObject(SYSTEM_FONT));
    }
}

TEST(GdiTextTest, RightAlignedTextEndsAtTheRectangleEdge) {
    ScopedFont font;
    TextCanvas canvas(100, 25);
    canvas.fill(kKey);
    SelectObject(canvas.dc(), font.get());
    SetBkMode(canvas.dc(), OPAQUE);
    SetBkColor(canvas.dc(), RGB(0, 0, 0));
    // Stops 10 columns short of the canvas, so text that ran past the rectangle would leave
    // visible ink in columns 90 to 99.
    RECT rect{0, 0, 90, 25};
    DrawTextW(canvas.dc(), u"Ende", -1, &rect, DT_RIGHT | DT_SINGLELINE);
    LONG extent = extentOf(canvas.dc(), u"Ende");
    // The opaque background covers exactly the measured box, ending at the right edge.
    auto [first, last] = canvas.inkColumns(kKey);
    // With an extent of 35, for example, the box would run from column 55 to column 89, as the
    // right edge itself is excluded.
    EXPECT_EQ(first, 90 - extent);
    EXPECT_EQ(last, 89);
    TEXTMETRICW metrics{};
    GetTextMetricsW(canvas.dc(), &metrics);
    // Samples the leftmost column of the box in every row: the background must be as tall as one
    // line and no taller.
    for (LONG y = 0; y < 25; ++y) {
        bool insideLine = y < metrics.tmHeight;
        EXPECT_EQ(canvas.pixel(90 - extent, y) != kKey, insideLine) << y;
    }
    SelectObject(canvas.dc(), GetStockObject(SYSTEM_FONT));
}

TEST(GdiTextTest, MonochromeTextUsesOnlyTheTwoColours) {
    // The third argument is the one renderReference passes for italic, so slanted strokes are
    // covered here too.
    ScopedFont font(-16, FW_NORMAL, true);
    TextCanvas canvas(200, 24);
    canvas.fill(kKey);
    SelectObject(canvas.dc(), font.get());
    SetBkMode(canvas.dc(), OPAQUE);
    // With the background equal to the key, a pixel is either key or white; any smoothing at a
    // glyph's edge would give a blend of the two and fail the check.
    SetBkColor(canvas.dc(), kKey);
    SetTextColor(canvas.dc(), RGB(0xFF, 0xFF, 0xFF));
    RECT rect{0, 0, 200, 24};
    // Without DT_SINGLELINE, DT_BOTTOM has no effect and the line is placed at the top.
    DrawTextW(canvas.dc(), u"Smooth? Never.", -1, &rect, DT_BOTTOM);
    int textPixels = 0;
    for (LONG y = 0; y < 24; ++y) {
        for (LONG x = 0; x < 200; ++x) {
            uint32_t p = canvas.pixel(x, y);
            ASSERT_TRUE(p == kKey || p == 0xFFFFFF) << std::hex << p;
            // The comparison adds 1 for each text pixel. The total guards against an empty canvas
            // passing the colour check.
            textPixels += p == 0xFFFFFF;
        }
    }
    EXPECT_GT(textPixels, 50);
    SelectObject(canvas.dc(), GetStockObject(SYSTEM_FONT));
}

TEST(GdiTextTest, MissingCharactersDrawAsTheMissingGlyph) {
    ScopedFont font;
    TextCanvas first(40, 25), second(40, 25);
    for (TextCanvas* canvas : {&first, &second}) {
        canvas->fill(kKey);
        SelectObject(canvas->dc(), font.get());
    }
    // Neither CJK ideograph is in DejaVu Sans: both become the same missing-glyph box.
    drawAt(first, u"\u4e00", 2);
    drawAt(second, u"\u9f8d", 2);
    EXPECT_EQ(first.hash(), second.hash());
    EXPECT_NE(first.inkColumns(kKey).second, -1) << "the box is visible";
    // The second character takes two UTF-16 units. Equal extents show that the pair counts as one
    // missing glyph, not two.
    EXPECT_EQ(extentOf(first.dc(), u"\u4e00"), extentOf(first.dc(), u"\U0002A6B0"));
    for (TextCanvas* canvas : {&first, &second})
        SelectObject(canvas->dc(), GetStockObject(SYSTEM_FONT));
}

TEST(GdiTextTest, TextIsClippedToTheRectangleUnlessNoClip) {
    ScopedFont font;
    TextCanvas clipped(80, 25), unclipped(80, 25);
    for (TextCanvas* canvas : {&clipped, &unclipped}) {
        canvas->fill(kKey);
        SelectObject(canvas->dc(), font.get());
        SetTextColor(canvas->dc(), kInk);
        SetBkMode(canvas->dc(), TRANSPARENT);
    }
    // Only 8 rows high and 25 columns wide, so the text would overrun it to the right and below.
    RECT rect{5, 4, 30, 12};
    DrawTextW(clipped.dc(), u"WWWWWW", -1, &rect, DT_SINGLELINE);
    DrawTextW(unclipped.dc(), u"WWWWWW", -1, &rect, DT_SINGLELINE | DT_NOCLIP);
    for (LONG y = 0; y < 25; ++y) {
        for (LONG x = 0; x < 80; ++x) {
            bool inside = x >= 5 && x < 30 && y >= 4 && y < 12;
            if (!inside) {
                ASSERT_EQ(clipped.pixel(x, y), kKey) << x << "," << y;
            }
            if (inside) {
                // Inside the rectangle both drawings must agree: clipping drops pixels but never
                // moves or reshapes the text.
                ASSERT_EQ(clipped.pixel(x, y), unclipped.pixel(x, y));
            }
        }
    }
    // Proves that there was something to clip; otherwise the comparison above could pass with text
    // that fitted anyway.
    EXPECT_GT(unclipped.inkColumns(kKey).second, 30);
    // Text partly off the bitmap is cut at its edges without touching other memory.
    RECT offBitmap{-7, -9, 200, 200};
    EXPECT_GT(DrawTextW(unclipped.dc(), u"WWWWWWWWWWWWWWW", -1, &offBitmap, DT_NOCLIP), 0);
    for (TextCanvas* canvas : {&clipped, &unclipped})
        SelectObject(canvas->dc(), GetStockObject(SYSTEM_FONT));
}

TEST(GdiTextTest, PrefixesUnderlineUnlessSwitchedOff) {
    ScopedFont font, underlined(0, 0, false, true);
    TextCanvas prefixed(100, 25), plain(100, 25), literal(100, 25), whole(100, 25);
    for (TextCanvas* canvas : {&prefixed, &plain, &literal, &whole}) {
        canvas->fill(kKey);
        SelectObject(canvas->dc(), font.get());
    }
    // Without DT_NOPREFIX the ampersand is not drawn and underlines the character after it.
    drawAt(prefixed, u"&Quit", 0, DT_SINGLELINE);
    drawAt(plain, u"Quit", 0, DT_SINGLELINE);
    drawAt(literal, u"&&Q", 0, DT_SINGLELINE);
    EXPECT_NE(prefixed.hash(), plain.hash()) << "the Q is underlined";
    // Only the underline differs: below the baseline, under the Q's advance.
    TEXTMETRICW metrics{};
    GetTextMetricsW(plain.dc(), &metrics);
    LONG qWidth = extentOf(plain.dc(), u"Q");
    // The two loops cover everything above the baseline and everything right of the Q, which
    // leaves only the area under the Q where the canvases may differ.
    for (LONG y = 0; y < metrics.tmAscent; ++y) {
        for (LONG x = 0; x < 100; ++x)
            ASSERT_EQ(prefixed.pixel(x, y), plain.pixel(x, y));
    }
    for (LONG x = qWidth; x < 100; ++x) {
        for (LONG y = 0; y < 25; ++y)
            ASSERT_EQ(prefixed.pixel(x, y), plain.pixel(x, y));
    }
    // "&&" is one ampersand; with DT_NOPREFIX both are drawn.
    drawAt(plain, u"&Q", 40, DT_SINGLELINE | DT_NOPREFIX);
    // Holds the drawing that "&&Q" has to match: one visible ampersand and a Q with no underline.
    TextCanvas expected(100, 25);
    expected.fill(kKey);
    SelectObject(expected.dc(), font.get());
    drawAt(expected, u"&Q", 0, DT_SINGLELINE | DT_NOPREFIX);
    EXPECT_EQ(literal.hash(), expected.hash());
    // A font with lfUnderline underlines the whole text.
    SelectObject(whole.dc(), underlined.get());
    drawAt(whole, u"Quit", 0);
    LONG underlineRow = -1;
    // Looks for the first row below the baseline with ink across the whole extent. The tail of the
    // Q cannot fill such a row by itself, so finding one means an underline was drawn.
    for (LONG y = metrics.tmAscent; y < metrics.tmHeight && underlineRow < 0; ++y) {
        bool full = true;
        for (LONG x = 0; x < extentOf(whole.dc(), u"Quit"); ++x)
            full = full && whole.pixel(x, y) != kKey;
        if (full) underlineRow = y;
    }
    EXPECT_GE(underlineRow, metrics.tmAscent) << "a full row of ink below the baseline";
    for (TextCanvas* canvas : {&prefixed, &plain, &literal, &whole, &expected}) {
        SelectObject(canvas->dc(), GetStockObject(SYSTEM_FONT));
    }
}

TEST(GdiTextTest, LinesAlignmentAndResults) {
    ScopedFont font;
    TextCanvas canvas(120, 80);
    SelectObject(canvas.dc(), font.get());
    TEXTMETRICW metrics{};
    GetTextMetricsW(canvas.dc(), &metrics);
    const LONG line = metrics.tmHeight;
    // An empty rectangle at (10, 5): DT_CALCRECT draws nothing, keeps left and top, and moves
    // right to the widest line and bottom to the last one. The \r\n counts as a single break.
    RECT measure{10, 5, 10, 5};
    EXPECT_EQ(DrawTextW(canvas.dc(), u"one\r\ntwo\nthree", -1, &measure, DT_CALCRECT), 3 * line);
    EXPECT_EQ(measure.left, 10);
    EXPECT_EQ(measure.right, 10 + extentOf(canvas.dc(), u"three"));
    EXPECT_EQ(measure.bottom, 5 + 3 * line);
    RECT single{0, 0, 0, 0};
    // With DT_SINGLELINE the newline starts no new line, so the result is one line height.
    EXPECT_EQ(DrawTextW(canvas.dc(), u"one\ntwo", -1, &single, DT_CALCRECT | DT_SINGLELINE), line);
    // Vertical placement applies to single lines only.
    RECT box{0, 0, 120, 80};
    EXPECT_EQ(DrawTextW(canvas.dc(), u"low", -1, &box, DT_SINGLELINE | DT_BOTTOM), 80);
    // The result runs from the rectangle's top to the bottom of the text, offset included: with a
    // line of 20 pixels it would be 30 + 20 = 50.
    EXPECT_EQ(DrawTextW(canvas.dc(), u"mid", -1, &box, DT_SINGLELINE | DT_VCENTER), (80 - line) / 2 + line);
    EXPECT_EQ(DrawTextW(canvas.dc(), u"top", -1, &box, DT_BOTTOM), line);
    // Centred text sits in the middle of the rectangle.
    canvas.fill(kKey);
    // An opaque background makes the whole measured box count as ink, so its edges can be compared
    // exactly and not only those of the glyphs.
    SetBkMode(canvas.dc(), OPAQUE);
    DrawTextW(canvas.dc(), u"mid", -1, &box, DT_CENTER | DT_SINGLELINE);
    auto [first, last] = canvas.inkColumns(kKey);
    // An odd remainder rounds down, which puts the spare column on the right.
    EXPECT_EQ(first, (120 - extentOf(canvas.dc(), u"mid")) / 2);
    EXPECT_EQ(last, first + extentOf(canvas.dc(), u"mid") - 1);
    SelectObject(canvas.dc(), GetStockObject(SYSTEM_FONT));
}

TEST(GdiTextTest, BadArgumentsFailWithoutDrawing) {
    TextCanvas canvas(10, 10);
    RECT rect{0, 0, 10, 10};
    SIZE size{};
    HDC gone = CreateCompatibleDC(nullptr);
    DeleteDC(gone);
    EXPECT_EQ(DrawTextW(gone, u"x", 1, &rect, 0), 0);
    EXPECT_EQ(DrawTextW(canvas.dc(), u"x", 1, nullptr, 0), 0);
    EXPECT_EQ(DrawTextW(canvas.dc(), nullptr, 3, &rect, 0), 0);
    // Only -1 stands for zero-terminated text in DrawTextW; other negative lengths fail.
    // GetTextExtentExPointW, tested below, does not accept even -1.
    EXPECT_EQ(DrawTextW(canvas.dc(), u"x", -5, &rect, 0), 0);
    EXPECT_FALSE(GetTextExtentExPointW(gone, u"x", 1, 0, nullptr, nullptr, &size));
    EXPECT_FALSE(GetTextExtentExPointW(canvas.dc(), u"x", -1, 0, nullptr, nullptr, &size));
    EXPECT_FALSE(GetTextExtentExPointW(canvas.dc(), nullptr, 2, 0, nullptr, nullptr, &size));
    TEXTMETRICW metrics;
    EXPECT_FALSE(GetTextMetricsW(gone, &metrics));
    EXPECT_EQ(CreateFontIndirectW(nullptr), nullptr);
}

TEST(GdiTextTest, ThreadsMeasureAndDrawAlike) {
    // The staged loader may measure text off the main thread: calls are serialised, results equal.
    auto work = [](uint64_t& hash, LONG& width) {
        // Each thread has its own font and canvas, so any interference can only come from state
        // inside the text calls.
        ScopedFont font(-15, FW_BOLD);
        TextCanvas canvas(200, 20);
        canvas.fill(kKey);
        SelectObject(canvas.dc(), font.get());
        // The canvas is not cleared between rounds, so the final hash reflects all fifty drawings
        // and not just the last.
        for (int round = 0; round < 50; ++round) {
            width = extentOf(canvas.dc(), u"Parallel \u00e9t\u00e9 \u4e00");
            drawAt(canvas, u"Parallel \u00e9t\u00e9 \u4e00", 1);
        }
        hash = canvas.hash();
        SelectObject(canvas.dc(), GetStockObject(SYSTEM_FONT));
    };
    uint64_t hashes[4];
    LONG widths[4];
    std::vector<std::thread> threads;
    // The thread constructor copies its arguments, so std::ref is needed for the results to reach
    // these arrays.
    for (int i = 0; i < 4; ++i)
        threads.emplace_back(work, std::ref(hashes[i]), std::ref(widths[i]));
    // Joining first is what makes the arrays ready to read, and keeps them alive until the last
    // thread has written.
    for (std::thread& thread : threads)
        thread.join();
    for (int i = 1; i < 4; ++i) {
        EXPECT_EQ(hashes[i], hashes[0]);
        EXPECT_EQ(widths[i], widths[0]);
    }
}

TEST(GdiTextTest, MissingFontFilesGiveNoFont) {
    platform::setFontDirectory("/nonexistent-font-folder");
    LOGFONTW logFont{};
    // No other test here asks for this height, so a font of the same size opened earlier could not
    // satisfy the request and hide the missing folder.
    logFont.lfHeight = -31;
    // Cleared so that the code read below can only come from the failed creation.
    SetLastError(0);
    EXPECT_EQ(CreateFontIndirectW(&logFont), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
    // The folder setting outlives this test, so it must be restored for the drawings that follow;
    // the second font shows that a failed attempt does not linger.
    platform::setFontDirectory("/usr/share/fonts/truetype/dejavu");
    ScopedFont font(-31);
    EXPECT_NE(font.get(), nullptr);
}

// Reference drawings, checked in as pixel hashes with a PNG of each for looking at. Set
// VESK_UPDATE_GDI_FIXTURES=1 to rewrite both after a deliberate change, and look at the PNGs.
struct ReferenceDrawing {
    // Serves as the key in the hash file and as the PNG's base name. It must not contain spaces,
    // because the file is read word by word.
    const char* name;
    LONG lfHeight;
    LONG weight;
    bool italic;
    bool underline;
    // Stores the rows in reverse order, so the references cover both memory layouts.
    bool bottomUp;
    const char16_t* text;
};

// Built on the first call and kept until the program ends, so the returned reference stays valid.
const std::vector<ReferenceDrawing>& referenceDrawings() {
    static const std::vector<ReferenceDrawing> drawings = {
        {"default", 0, 0, false, false, false, u"Glyphrunner - The Sunken Riddles"},
        {"bold", 0, FW_BOLD, false, false, true,
         u"Pause \u00c4\u00d6\u00dc \u00e0\u00e9\u00f1 \u00df \u20ac5"},
        {"italic-underline", -14, 0, true, true, false, u"Weiter \u00bfQu\u00e9? Fran\u00e7ais"},
        {"cell-30", 30, 0, false, false, true, u"0123456789 \u4e00"},
    };
    return drawings;
}

std::string fixturePath(const std::string& file) {
    return std::string(VESK_SOURCE_DIR) + "/tests/fixtures/gdi/" + file;
}

// Expects a valid canvas and leaves the drawing on it, so the caller can write the same pixels out
// as a PNG. The opaque background enters the hash too, which makes a change in the measured box
// visible even where the glyphs are the same.
std::string renderReference(const ReferenceDrawing& drawing, TextCanvas& canvas) {
    ScopedFont font(drawing.lfHeight, drawing.weight, drawing.italic, drawing.underline);
    canvas.fill(kKey);
    SelectObject(canvas.dc(), font.get());
    SetTextColor(canvas.dc(), RGB(0x6A, 0xA6, 0x00));
    SetBkColor(canvas.dc(), RGB(0x10, 0x10, 0x30));
    SetBkMode(canvas.dc(), OPAQUE);
    RECT rect{2, 1, canvas.width(), canvas.height()};
    DrawTextW(canvas.dc(), drawing.text, -1, &rect, DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(canvas.dc(), GetStockObject(SYSTEM_FONT));
    char hash[32];
    // Sixteen digits with leading zeros give each hash one spelling, as the comparison is between
    // strings.
    std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(canvas.hash()));
    return hash;
}

TEST(GdiTextTest, DrawingsMatchTheCheckedInReferences) {
    std::map<std::string, std::string> expected;
    std::ifstream in(fixturePath("text-hashes.txt"));
    std::string name, hash;
    // A file that cannot be opened leaves the map empty. Looking up an absent name then yields an
    // empty string, so the drawing fails the comparison and is not skipped.
    while (in >> name >> hash)
        expected[name] = hash;
    // Only the variable's presence counts: setting it to 0 also turns rewriting on.
    bool update = std::getenv("VESK_UPDATE_GDI_FIXTURES") != nullptr;
    std::ostringstream rewritten;
    rewritten << "# FNV-1a hashes of the reference text drawings (see GdiTextTest.cpp)\n";
    for (const ReferenceDrawing& drawing : referenceDrawings()) {
        TextCanvas canvas(340, 34, drawing.bottomUp);
        // A failure here ends the test before the hash file is written, so the old hashes stay in
        // place.
        ASSERT_TRUE(canvas.valid());
        std::string actual = renderReference(drawing, canvas);
        rewritten << drawing.name << " " << actual << "\n";
        if (update) {
            canvas.writePng(fixturePath(std::string(drawing.name) + ".png"));
        } else {
            EXPECT_EQ(actual, expected[drawing.name])
                << drawing.name << ": compare with tests/fixtures/gdi/" << drawing.name << ".png";
            // Written for passing drawings too, into the build folder, so the checked-in PNGs are
            // not touched.
            canvas.writePng(std::string(VESK_BINARY_DIR) + "/gdi-" + drawing.name + ".png");
        }
    }
    if (update) {
        std::ofstream out(fixturePath("text-hashes.txt"));
        // Cuts off the heading up to and including its newline, because the reading loop above
        // takes every two words as a name and a hash and would mistake the heading for entries.
        out << rewritten.str().substr(rewritten.str().find('\n') + 1);
    }
}

}  // namespace
