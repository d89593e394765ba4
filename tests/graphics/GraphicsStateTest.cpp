// Graphics state: colour conversion per depth, shape values, clip and translation.
#include <gtest/gtest.h>

#include <functional>

#include "host/graphics/Font.h"
#include "host/graphics/Graphics.h"
#include "host/graphics/Image.h"
#include "tests/graphics/TestSurface.h"

namespace {

// Drives a Graphics over small in-memory surfaces and checks both what its getters report and
// which pixels change. Most tests build a TestSurface, set state through its Graphics, draw, and
// then read back raw pixels, the set of changed pixels or the guard bands. State belongs to one
// Graphics, so a fresh surface inside a loop keeps one case from affecting the next. The last two
// tests run the same drawEveryShape against missing pixels and against an empty clip.
struct ColorCase {
    SurfaceFormat format;
    uint32_t deviceColor;
    uint32_t written;
};

// 0x123456 splits into red 0x12, green 0x34 and blue 0x56, and a depth keeps the high bits of
// each. At depth 16 they become 2, 13 and 10, packed as 2<<11 | 13<<5 | 10 = 0x11AA; at depth 18
// they become 4, 13 and 21, packed as 0x4355. The device colour adds full alpha from bit 24 up.
// Native surfaces store the value without that alpha, the others store it whole.
TEST(GraphicsColor, SetColorConvertsPerDepthAndSpansWriteTheShapeValue) {
    const ColorCase cases[] = {
        {{12, true}, 0x0F000135, 0x0135},   {{12, false}, 0x0F000135, 0x0F000135},
        {{16, true}, 0x1F0011AA, 0x11AA},   {{16, false}, 0x1F0011AA, 0x1F0011AA},
        {{18, true}, 0x3F004355, 0x4355},   {{18, false}, 0x3F004355, 0x3F004355},
        {{24, true}, 0xFF123456, 0x123456}, {{24, false}, 0xFF123456, 0xFF123456},
        {{32, true}, 0xFF123456, 0x123456}, {{32, false}, 0xFF123456, 0xFF123456},
    };
    for (const ColorCase& c : cases) {
        SCOPED_TRACE(formatName(c.format));
        TestSurface surface(4, 2, c.format);
        surface.g().setColor(0x123456);
        EXPECT_EQ(surface.g().deviceColor(), c.deviceColor);
        // Covers only x 1 and 2 of a row four pixels wide, so a span one pixel too long on either
        // side fails the background checks below.
        surface.g().fillRect(1, 0, 2, 1);
        EXPECT_EQ(surface.at(1, 0), c.written);
        EXPECT_EQ(surface.at(2, 0), c.written);
        EXPECT_EQ(surface.at(0, 0), surface.background());
        EXPECT_EQ(surface.at(3, 0), surface.background());
        EXPECT_TRUE(surface.guardsIntact());
    }
}

TEST(GraphicsColor, DepthTwentyFourTakesEveryBitOfTheValue) {
    TestSurface surface(2, 1, {24, true});
    // The top byte 0x80 does not act as alpha: the device colour has 0xFF there, while getColor
    // returns the value exactly as it was set.
    surface.g().setColor(static_cast<int32_t>(0x80FF0000u));
    EXPECT_EQ(surface.g().deviceColor(), 0xFFFF0000u);
    EXPECT_EQ(static_cast<uint32_t>(surface.g().getColor()), 0x80FF0000u);
    EXPECT_EQ(surface.g().getRedComponent(), 255);
    EXPECT_EQ(surface.g().getGreenComponent(), 0);
    EXPECT_EQ(surface.g().getBlueComponent(), 0);
}

// No setColor call comes first, so the fill stores the initial colour. Zero differs from the
// background, so a fill that did nothing would fail too.
TEST(GraphicsColor, NewGraphicsDrawsWithDeviceColorZero) {
    for (SurfaceFormat format : allSurfaceFormats()) {
        SCOPED_TRACE(formatName(format));
        TestSurface surface(2, 1, format);
        surface.g().fillRect(0, 0, 1, 1);
        EXPECT_EQ(surface.at(0, 0), 0u);
    }
}

TEST(GraphicsColor, SetColorRgbMasksEachChannel) {
    TestSurface surface(1, 1, {24, true});
    // Only the low eight bits of a channel count: 0x112 becomes 0x12, 0x234 becomes 0x34 and -1
    // becomes 0xFF.
    surface.g().setColorRGB(0x112, 0x234, -1);
    EXPECT_EQ(surface.g().getColor(), 0x1234FF);
}

TEST(GraphicsColor, UnknownDepthKeepsDeviceColorAndDrawsNothing) {
    TestSurface surface(2, 2, {16, true});
    // A second Graphics over the same pixels, with a depth that allSurfaceFormats does not list.
    // Even a stray write of its device colour 0 would show, because the background is not 0.
    Graphics odd(surface.pixels(), 2, 2, 15, true);
    odd.setColor(0xFFFFFF);
    EXPECT_EQ(odd.deviceColor(), 0u);
    odd.fillRect(0, 0, 2, 2);
    odd.drawLine(0, 0, 1, 1);
    EXPECT_TRUE(surface.written().empty());
}

TEST(GraphicsClip, ConstructionClipsToTheSurface) {
    TestSurface surface(240, 50, {16, true});
    Graphics& g = surface.g();
    EXPECT_EQ(g.getClipX(), 0);
    EXPECT_EQ(g.getClipY(), 0);
    EXPECT_EQ(g.getClipWidth(), 240);
    EXPECT_EQ(g.getClipHeight(), 50);
    EXPECT_EQ(g.getSurfaceWidth(), 240);
    EXPECT_EQ(g.getSurfaceHeight(), 50);
}

// The end edge is the unclamped start plus the size, so x -10 with width 100 ends at 90, not 100.
// It is capped at the surface size but not raised to 0: y -20 with height 10 gives -10. Code that
// uses the clip must therefore accept an end edge at or before the start edge as empty.
TEST(GraphicsClip, SetClipClampsToTheSurface) {
    struct Case {
        int32_t x, y, w, h;
        int32_t clipX1, clipY1, clipX2, clipY2;
    };
    const Case cases[] = {
        {-10, 0, 100, 50, 0, 0, 90, 50},         // cut on the left
        {300, 0, 50, 50, 240, 0, 240, 50},       // beyond the right edge: empty at the edge
        {200, 10, 100, 100, 200, 10, 240, 100},  // cut on the right and bottom
        {10, 10, -5, 20, 10, 10, 5, 30},         // negative width stays: empty clip
        {0, -20, 10, 10, 0, 0, 10, -10},         // wholly above: negative height
    };
    for (const Case& c : cases) {
        TestSurface surface(240, 100, {16, true});
        surface.g().setClip(c.x, c.y, c.w, c.h);
        EXPECT_EQ(surface.g().clipX1(), c.clipX1);
        EXPECT_EQ(surface.g().clipY1(), c.clipY1);
        EXPECT_EQ(surface.g().clipX2(), c.clipX2);
        EXPECT_EQ(surface.g().clipY2(), c.clipY2);
    }
}

TEST(GraphicsClip, ClipRectIntersectsAndKeepsTheClamp) {
    TestSurface surface(240, 100, {16, true});
    Graphics& g = surface.g();
    g.setClip(-10, 0, 100, 50);
    EXPECT_EQ(g.getClipX(), 0);
    EXPECT_EQ(g.getClipWidth(), 90);
    g.clipRect(0, 0, 200, 200);
    EXPECT_EQ(g.getClipWidth(), 90);
    EXPECT_EQ(g.getClipHeight(), 50);
    g.clipRect(100, 0, 10, 10);  // disjoint: empty
    EXPECT_LE(g.getClipWidth(), 0);
}

// A rectangle inside the current clip becomes the clip itself, its right and bottom edges
// exclusive, in translated coordinates too.
TEST(GraphicsClip, ClipRectInsideTheClipBecomesTheClip) {
    struct Case {
        int32_t translateX, translateY;
        int32_t x, y, w, h;
        int32_t clipX1, clipY1, clipX2, clipY2;
    };
    const Case cases[] = {
        {0, 0, 10, 5, 30, 20, 10, 5, 40, 25},
        {3, 4, 10, 5, 30, 20, 13, 9, 43, 29},
        {0, 0, 0, 0, 90, 50, 0, 0, 90, 50},  // exactly the current clip
        {0, 0, 89, 49, 1, 1, 89, 49, 90, 50},
    };
    for (const Case& c : cases) {
        TestSurface surface(240, 100, {16, true});
        Graphics& g = surface.g();
        g.setClip(0, 0, 90, 50);
        // Comes after setClip, so the clip stays 90 by 50 at the origin and only the clipRect
        // arguments shift. With (3, 4), x 10 and width 30 become the edges 13 and 43.
        g.translate(c.translateX, c.translateY);
        g.clipRect(c.x, c.y, c.w, c.h);
        EXPECT_EQ(g.clipX1(), c.clipX1);
        EXPECT_EQ(g.clipY1(), c.clipY1);
        EXPECT_EQ(g.clipX2(), c.clipX2);
        EXPECT_EQ(g.clipY2(), c.clipY2);
    }
}

TEST(GraphicsClip, EmptyClipAtTheEdgeDrawsNothing) {
    TestSurface surface(24, 4, {16, true});
    surface.g().setColor(0xFFFFFF);
    surface.g().setClip(30, 0, 5, 4);
    EXPECT_EQ(surface.g().clipX1(), 24);
    // The lines and the rectangle here all cross column 23, the last real one, right beside the
    // empty clip at 24. A bounds check that is off by one would leave a pixel there.
    surface.g().drawLine(23, 0, 23, 3);
    surface.g().drawLine(0, 1, 30, 1);
    surface.g().fillRect(0, 0, 30, 4);
    surface.g().drawLine(0, 0, 30, 3);
    EXPECT_TRUE(surface.written().empty());
    EXPECT_TRUE(surface.guardsIntact());
}

TEST(GraphicsClip, TranslateMovesCoordinatesButNotTheClip) {
    TestSurface surface(40, 40, {24, true});
    Graphics& g = surface.g();
    g.setClip(10, 10, 20, 20);
    g.translate(5, 7);
    EXPECT_EQ(g.getTranslateX(), 5);
    EXPECT_EQ(g.getTranslateY(), 7);
    // The getters answer in translated coordinates, 10 - 5 = 5 and 10 - 7 = 3, while clipX1 keeps
    // the surface value 10.
    EXPECT_EQ(g.getClipX(), 5);
    EXPECT_EQ(g.getClipY(), 3);
    EXPECT_EQ(g.clipX1(), 10);
    g.setColor(0xFFFFFF);
    // Lands on surface pixel (5, 7), outside the clip; the later fill at (5, 3) lands on (10, 10),
    // the first pixel inside it.
    g.fillRect(0, 0, 1, 1);
    EXPECT_EQ(surface.written(), (PixelSet{}));
    g.fillRect(5, 3, 1, 1);
    EXPECT_EQ(surface.written(), (PixelSet{{10, 10}}));
}

TEST(GraphicsFont, GetFontAnswersNullAndSetFontKeepsTheFont) {
    TestSurface surface(2, 2, {16, true});
    Ref<Font> font = Font::getFont(0, 1, 8);
    surface.g().setFont(font);
    // One count for the local handle and one for the Graphics. Setting the same font again must
    // not add a count, and setting null must give the count back.
    EXPECT_EQ(font->referenceCount(), 2);
    EXPECT_FALSE(surface.g().getFont());
    surface.g().setFont(font);
    EXPECT_EQ(font->referenceCount(), 2);
    surface.g().setFont(nullptr);
    EXPECT_EQ(font->referenceCount(), 1);
}

TEST(GraphicsObject, AnswersItsTypeIds) {
    TestSurface surface(1, 1, {16, true});
    Graphics& g = surface.g();
    EXPECT_TRUE(g.instanceOf(TypeIds::Graphics));
    EXPECT_TRUE(g.instanceOf(TypeIds::Object));
    EXPECT_FALSE(g.instanceOf(TypeIds::String));
    EXPECT_EQ(g.castTo(TypeIds::Graphics), &g);
    EXPECT_EQ(g.castTo(TypeIds::Object), static_cast<Object*>(&g));
    EXPECT_EQ(g.castTo(TypeIds::String), nullptr);
}

// The game canvas presents a frame only when something drew on it; every drawing operation marks
// the Graphics, and the operations that only change its state leave the mark alone.
TEST(GraphicsDrawnMark, EveryDrawingOperationMarksAndStateChangesDoNot) {
    TestSurface surface(8, 8, {16, true});
    Graphics& g = surface.g();
    const uint32_t argb[4] = {0xFF112233, 0x80445566, 0, 0xFFFFFFFF};
    Ref<Image> image = Image::createFromArgb(argb, 2, 2, 16, false);
    // Left at zero, so the drawRGB call passes nothing but zero ARGB values and must still set the
    // mark.
    auto rgb = makeRef<IntArray>(4);
    using Operation = std::function<void()>;
    const std::pair<const char*, Operation> drawing[] = {
        {"fillRect", [&] { g.fillRect(0, 0, 2, 2); }},
        {"drawRect", [&] { g.drawRect(0, 0, 2, 2); }},
        {"drawLine", [&] { g.drawLine(0, 0, 3, 3); }},
        {"fillTriangle", [&] { g.fillTriangle(0, 0, 4, 0, 0, 4); }},
        {"drawArc", [&] { g.drawArc(0, 0, 6, 6, 0, 360); }},
        {"fillArc", [&] { g.fillArc(0, 0, 6, 6, 0, 360); }},
        {"drawRoundRect", [&] { g.drawRoundRect(0, 0, 6, 6, 2, 2); }},
        {"fillRoundRect", [&] { g.fillRoundRect(0, 0, 6, 6, 2, 2); }},
        {"drawImage", [&] { g.drawImage(image, 1, 1, 0); }},
        {"drawRegion", [&] { g.drawRegion(image, 0, 0, 2, 1, 5, 1, 1, 0); }},
        {"drawRGB", [&] { g.drawRGB(rgb, 0, 2, 0, 0, 2, 2, true); }},
        {"drawString", [&] { g.drawString(String::fromUtf8("A"), 0, 0, 0); }},
    };
    EXPECT_FALSE(g.takeDrawnMark());
    for (const auto& [name, draw] : drawing) {
        SCOPED_TRACE(name);
        draw();
        EXPECT_TRUE(g.takeDrawnMark());
        EXPECT_FALSE(g.takeDrawnMark());  // taking the mark clears it
    }
    g.setColor(0x123456);
    g.setClip(1, 1, 3, 3);
    g.clipRect(0, 0, 2, 2);
    g.translate(1, 1);
    g.setFont(nullptr);
    // setClip covers 1 to 4 and clipRect 0 to 2, which leaves 1 to 2. This shows that the state
    // calls took effect and still left no mark.
    EXPECT_EQ(g.getClipWidth(), 1);
    EXPECT_FALSE(g.takeDrawnMark());
}

// Every kind of drawing once, in white.
void drawEveryShape(Graphics& g) {
    g.setColor(0xFFFFFF);
    g.fillRect(0, 0, 10, 10);
    g.drawLine(0, 0, 50, 30);
    g.drawRect(0, 0, 10, 10);
    g.fillTriangle(0, 0, 50, 0, 0, 50);
    g.fillArc(0, 0, 20, 20, 0, 360);
    g.drawArc(0, 0, 20, 20, 0, 360);
    g.fillRoundRect(0, 0, 20, 20, 6, 6);
    g.drawRoundRect(0, 0, 20, 20, 6, 6);
    auto data = makeRef<IntArray>(4);
    // Opaque white gives drawRGB something visible to write if the clip does not stop it.
    for (int32_t i = 0; i < 4; ++i)
        (*data)[i] = static_cast<int32_t>(0xFFFFFFFFu);
    g.drawRGB(data, 0, 2, 0, 0, 2, 2, true);
}

TEST(GraphicsWithoutPixels, DrawsNothing) {
    // The size is a real 100 by 100 and the shapes lie inside it, so only the null pointer gives a
    // reason to draw nothing.
    Graphics g(nullptr, 100, 100, 16, true);
    drawEveryShape(g);  // must not touch memory: the sanitizer build watches
    EXPECT_EQ(g.pixels(), nullptr);
}

// The same drawing over a real surface with an empty clip leaves every pixel, and the guard bytes
// around the surface, as they were.
TEST(GraphicsWithAnEmptyClip, LeavesTheSurfaceUnchanged) {
    for (SurfaceFormat format : allSurfaceFormats()) {
        SCOPED_TRACE(formatName(format));
        TestSurface surface(60, 60, format);
        // A zero-size clip at a point that the filled rectangle covers, so treating an end edge as
        // inclusive would leave a pixel at (5, 5).
        surface.g().setClip(5, 5, 0, 0);
        drawEveryShape(surface.g());
        EXPECT_TRUE(surface.written().empty());
        EXPECT_TRUE(surface.guardsIntact());
    }
}

}  // namespace
