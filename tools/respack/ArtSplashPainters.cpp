// Painters of the whole PNG images: the publisher's splash, the studio's splash, the game's title
// art and the more-games picture. Lettering is rendered from DejaVu with FreeType.
#include <cmath>
#include <stdexcept>

#include "ArtPainters.h"
#include "GlyphRenderer.h"

namespace {

const std::filesystem::path kFaces = "/usr/share/fonts/truetype/dejavu";
const Rgba kInk = opaque(0x1E1410);

// Draws ASCII text centred on cx with its cell top at y, with an outline of `outline` px.
void drawText(Canvas& c, const std::string& text, double cx, int y, const std::string& face, int size,
              Rgba colour, Rgba outlineColour = 0, int outline = 0) {
    std::vector<char16_t> characters;
    characters.push_back(u' ');  // measured for its advance
    for (char ch : text)
        if (ch != ' ') characters.push_back(static_cast<char16_t>(ch));
    const GlyphSheet sheet = GlyphRenderer::render(kFaces / face, size, characters);
    int width = 0;
    for (char ch : text)
        width += ch == ' ' ? sheet.spaceAdvance : sheet.glyphs.at(static_cast<char16_t>(ch)).advance;
    auto stamp = [&](int dx, int dy, Rgba ink) {
        int x = static_cast<int>(cx) - width / 2;
        for (char ch : text) {
            if (ch == ' ') {
                x += sheet.spaceAdvance;
                continue;
            }
            const RenderedGlyph& glyph = sheet.glyphs.at(static_cast<char16_t>(ch));
            for (int gy = 0; gy < sheet.cellHeight; ++gy)
                for (int gx = 0; gx < sheet.cellWidth; ++gx)
                    if (glyph.ink[static_cast<size_t>(gy) * sheet.cellWidth + gx] != 0)
                        c.set(x + gx + dx, y + gy + dy, ink);
            x += glyph.advance;
        }
    };
    for (int dy = -outline; dy <= outline; ++dy)
        for (int dx = -outline; dx <= outline; ++dx)
            if ((dx != 0 || dy != 0) && dx * dx + dy * dy <= outline * outline + 1)
                stamp(dx, dy, outlineColour);
    stamp(0, 0, colour);
}

// The splash logos are drawn on a square that both screens show whole: the game centres a picture
// no taller than the screen (480 x 800 upright, 800 x 480 on its side) over the stage's colour, so
// the square's ground is that colour and the logo stands in its middle.

// Publisher: a compass-rose emblem over the name, on white.
void paintPublisherSplash(Canvas& c, int, const ArtSettingsView& s) {
    c.fill(opaque(0xFFFFFF));
    // The emblem (radius 92), the name 120 below its centre and the line 190 below: 312 high.
    const double cx = c.width() / 2.0, cy = (c.height() - 312) / 2.0 + 92;
    const Rgba blue = opaque(0x1B4F8A), red = opaque(0xC8323A);
    c.fillRing(cx, cy, 92, 84, blue);
    c.fillPolygon(starPoints(cx, cy, 80, 18, 4), blue);
    c.fillPolygon(starPoints(cx, cy, 52, 12, 4, M_PI / 4), red);
    c.fillCircle(cx, cy, 12, opaque(0xFFFFFF));
    drawText(c, s.text("name", "NORVIK"), cx, static_cast<int>(cy + 120), "DejaVuSans-Bold.ttf", 56, blue);
    drawText(c, s.text("line", "GAMES"), cx, static_cast<int>(cy + 190), "DejaVuSans.ttf", 26, red);
}

// Studio: a kiln-fire emblem on the deep brown of the studio's screen.
void paintStudioSplash(Canvas& c, int, const ArtSettingsView& s) {
    c.fill(opaque(0x3A1404));
    // The emblem (radius 96), the name 120 below its centre and the line 200 below: 326 high.
    const double cx = c.width() / 2.0, cy = (c.height() - 326) / 2.0 + 96;
    c.fillCircle(cx, cy, 96, opaque(0x5A240C));
    c.fillPolygon({{cx - 50, cy + 50},
                   {cx - 40, cy - 10},
                   {cx - 16, cy + 10},
                   {cx, cy - 70},
                   {cx + 18, cy + 4},
                   {cx + 40, cy - 26},
                   {cx + 50, cy + 50}},
                  opaque(0xF28C28));
    c.fillPolygon(
        {{cx - 28, cy + 50}, {cx - 16, cy + 14}, {cx, cy - 24}, {cx + 16, cy + 16}, {cx + 28, cy + 50}},
        opaque(0xFFD35A));
    c.fillRect(static_cast<int>(cx - 64), static_cast<int>(cy + 50), 128, 14, opaque(0xC9A27A));
    drawText(c, s.text("name", "KEL"), cx, static_cast<int>(cy + 120), "DejaVuSerif-Bold.ttf", 64,
             opaque(0xFFE2B0));
    drawText(c, s.text("line", "STUDIO"), cx, static_cast<int>(cy + 200), "DejaVuSans.ttf", 24,
             opaque(0xF28C28));
}

// A puzzle stone of the title art: colour and shape by kind.
void titleStone(Canvas& c, int kind, double cx, double cy, double r) {
    const Rgba colours[4] = {opaque(0xD7263D), opaque(0x2F6FE0), opaque(0x2E9E48), opaque(0xF2C21B)};
    std::vector<Point> shape;
    switch (kind % 4) {
        case 0:
            shape = starPoints(cx, cy, r, r, 20);
            break;
        case 1:
            shape = starPoints(cx, cy, r * 1.2, r * 1.2, 4, M_PI / 4);
            break;
        case 2:
            shape = starPoints(cx, cy + r * 0.2, r * 1.3, r * 1.3, 3);
            break;
        default:
            shape = {{cx, cy - r * 1.2}, {cx + r, cy}, {cx, cy + r * 1.2}, {cx - r, cy}};
            break;
    }
    c.outlinedPolygon(shape, colours[kind % 4], kInk, 3);
    c.fillCircle(cx - r * 0.3, cy - r * 0.3, r * 0.22, shade(colours[kind % 4], 150));
}

// The glowing riddle stone of the title art, its halo 60 pixels wide at scale 1.
void riddleStone(Canvas& c, double cx, double cy, double scale) {
    c.fillCircle(cx, cy, 60 * scale, (opaque(0xFFE45C) & 0xFFFFFF) | 0x50000000u);
    c.fillCircle(cx, cy, 46 * scale, (opaque(0xFFE45C) & 0xFFFFFF) | 0x70000000u);
    c.outlinedPolygon(starPoints(cx, cy, 36 * scale, 36 * scale, 6), opaque(0xF2C21B), kInk, 3 * scale);
    c.fillPolygon(starPoints(cx, cy, 17 * scale, 7 * scale, 4), opaque(0xFFF7C8));
}

// The game's title art: sunken ruins under water, glyph stones and the title, on an 800 x 800
// picture laid out for both screens. The game draws a picture taller than the screen from the top,
// centred across, and a lower one centred both ways, so:
//   - upright (480 x 800) the screen shows the middle 480 columns, every row;
//   - on its side (800 x 480) it shows the top 480 rows, every column.
// The title, the arch and the riddle stone lie where both views meet (columns 160-640, rows 0-480);
// the sea floor with the glyph stones shows upright only, the sides of the water on its side only.
// Behind the soft keys lies pale sandstone in both views, so that their dark labels read clearly:
// a ledge along the bottom upright, a block in each lower corner on its side.
constexpr int kViewLeft = 160, kViewRight = 640;  // the columns the upright screen shows
constexpr int kViewBottom = 480;                  // the rows the screen on its side shows
constexpr int kSoftKeyBand = 64;                  // the soft keys' labels and their touch margin
const Rgba kSandstone = opaque(0xF4EBD6);
const Rgba kSandstoneEdge = opaque(0xC9B48A);

// A sandstone block whose top edge is darker, as the light falls from above.
void sandstoneBlock(Canvas& c, int x, int y, int w, int h) {
    c.fillRect(x, y, w, h, kSandstone);
    c.fillRect(x, y, w, 4, kSandstoneEdge);
}

void paintTitleSplash(Canvas& c, int, const ArtSettingsView& s) {
    const int w = c.width(), h = c.height();
    const double cx = w / 2.0, floorTop = kViewBottom - 30;
    c.fill(opaque(0x361C10));
    // Water over the whole width, with light from the surface and bubbles.
    c.verticalGradient(0, 0, w, static_cast<int>(floorTop), opaque(0x0B3A52), opaque(0x1E7A88), 12);
    for (int i = 0; i < 7; ++i)
        c.fillPolygon({{i * 130.0 + 10, 0},
                       {i * 130.0 + 60, 0},
                       {i * 130.0 + 10, floorTop},
                       {i * 130.0 - 50, floorTop}},
                      (opaque(0xBFF3FF) & 0xFFFFFF) | 0x28000000u);
    for (int i = 0; i < 40; ++i)
        c.fillRing((i * 83) % w, (i * 47) % static_cast<int>(floorTop - 40), 5 + i % 4, 3 + i % 4,
                   (opaque(0xE0FAFF) & 0xFFFFFF) | 0xA0000000u);
    // The drowned arch standing on the sea floor.
    const double archTop = 260, archHeight = floorTop - archTop;
    c.fillRect(static_cast<int>(cx - 170), static_cast<int>(archTop), 70, static_cast<int>(archHeight),
               opaque(0x3E6F72));
    c.fillRect(static_cast<int>(cx + 100), static_cast<int>(archTop), 70, static_cast<int>(archHeight),
               opaque(0x3E6F72));
    c.fillEllipse(cx, archTop, 170, 90, opaque(0x3E6F72));
    c.fillEllipse(cx, archTop, 100, 52, opaque(0x14506A));
    c.fillRect(static_cast<int>(cx - 100), static_cast<int>(archTop), 200, static_cast<int>(archHeight),
               opaque(0x14506A));
    // The sea floor with its weeds.
    c.verticalGradient(0, static_cast<int>(floorTop), w, h - static_cast<int>(floorTop), opaque(0x4A3020),
                       opaque(0x361C10), 6);
    for (int x = 10; x < w; x += 37)
        c.line({static_cast<double>(x), floorTop + 4}, {x + std::sin(x) * 10, floorTop - 30 - x % 23},
               opaque(0x2E9E48), 4);
    // The glowing riddle stone inside the arch.
    riddleStone(c, cx, archTop + 80, 1);
    // Upright only: the four glyph stones on the sea floor, and the ledge under the soft keys.
    for (int i = 0; i < 4; ++i)
        titleStone(c, i, cx - 150 + i * 100, floorTop + 110 + (i % 2) * 30, 24);
    sandstoneBlock(c, kViewLeft, h - kSoftKeyBand, kViewRight - kViewLeft, kSoftKeyBand);
    // On its side only: a sandstone block in each lower corner, under the soft keys.
    sandstoneBlock(c, 0, kViewBottom - kSoftKeyBand - 4, kViewLeft, kSoftKeyBand + 4);
    sandstoneBlock(c, kViewRight, kViewBottom - kSoftKeyBand - 4, w - kViewRight, kSoftKeyBand + 4);
    // The title.
    drawText(c, s.text("title", "Glyphrunner"), cx, 40, "DejaVuSerif-Bold.ttf", 60, opaque(0xFFD35A), kInk,
             3);
    drawText(c, s.text("subtitle", "The Sunken Riddles"), cx, 120, "DejaVuSerif-Italic.ttf", 32,
             opaque(0xE0FAFF), kInk, 2);
}

// More games: a fan of game cards with stones and a bright "+".
void paintMoreGames(Canvas& c, int, const ArtSettingsView&) {
    const int w = c.width(), h = c.height();
    c.fillRoundRect(0, 0, w, h, 24, opaque(0x3A1404));
    c.fillRoundRect(6, 6, w - 12, h - 12, 20, opaque(0x6B3F1D));
    const Rgba cards[3] = {opaque(0x2F6FE0), opaque(0x2E9E48), opaque(0xD7263D)};
    for (int i = 0; i < 3; ++i) {
        const double cx = w / 2.0 + (i - 1) * w * 0.26, cy = h / 2.0 + std::abs(i - 1) * 14;
        c.fillRoundRect(static_cast<int>(cx - 62), static_cast<int>(cy - 84), 124, 168, 14, kInk);
        c.fillRoundRect(static_cast<int>(cx - 58), static_cast<int>(cy - 80), 116, 160, 12, cards[i]);
        c.fillRoundRect(static_cast<int>(cx - 48), static_cast<int>(cy - 70), 96, 100, 8,
                        shade(cards[i], 120));
        titleStone(c, i + 1, cx, cy - 20, 22);
    }
    const double px = w - 60.0, py = 60.0;
    c.fillCircle(px, py, 40, kInk);
    c.fillCircle(px, py, 36, opaque(0xF2C21B));
    c.fillRect(static_cast<int>(px - 22), static_cast<int>(py - 6), 44, 12, kInk);
    c.fillRect(static_cast<int>(px - 6), static_cast<int>(py - 22), 12, 44, kInk);
}

}  // namespace

namespace ArtPainters {

Canvas paintGameIcon(int size) {
    Canvas c(size, size);
    const double k = size / 256.0;
    auto at = [k](double value) { return static_cast<int>(std::lround(value * k)); };
    const double cx = 128 * k, archTop = 104 * k, floorTop = 198 * k;
    // A rounded tile of the title art's water, edged in ink.
    c.fillRoundRect(0, 0, size, size, at(44), kInk);
    c.fillRoundRect(at(6), at(6), size - at(12), size - at(12), at(40), opaque(0x1E7A88));
    c.fillRoundRect(at(6), at(6), size - at(12), at(120), at(40), opaque(0x0B3A52));
    c.fillRect(at(6), at(60), size - at(12), at(66), opaque(0x0B3A52));
    c.fillRect(at(6), at(126), size - at(12), at(40), opaque(0x14607A));
    for (int i = 0; i < 5; ++i)
        c.fillRing((34 + i * 47) * k, (30 + (i * 37) % 70) * k, (5 + i % 3) * k, (3 + i % 3) * k,
                   (opaque(0xE0FAFF) & 0xFFFFFF) | 0xA0000000u);
    // The drowned arch on the sea floor, and the riddle stone glowing in it.
    c.fillRect(at(42), at(104), at(36), at(98), opaque(0x3E6F72));
    c.fillRect(at(178), at(104), at(36), at(98), opaque(0x3E6F72));
    c.fillEllipse(cx, archTop, 86 * k, 48 * k, opaque(0x3E6F72));
    c.fillEllipse(cx, archTop, 50 * k, 28 * k, opaque(0x14506A));
    c.fillRect(at(78), at(104), at(100), at(98), opaque(0x14506A));
    c.fillRoundRect(at(6), static_cast<int>(floorTop), size - at(12),
                    size - at(6) - static_cast<int>(floorTop), at(40), opaque(0x4A3020));
    c.fillRect(at(6), static_cast<int>(floorTop), size - at(12), at(20), opaque(0x4A3020));
    for (int x = 30; x < 230; x += 29)
        c.line({x * k, floorTop + 2 * k}, {(x + std::sin(x) * 6) * k, floorTop - (14 + x % 13) * k},
               opaque(0x2E9E48), 3 * k);
    riddleStone(c, cx, archTop + 40 * k, 0.9 * k);
    return c;
}

void addSplashPainters(ArtPainterTable& table) {
    table["publisher-splash"] = paintPublisherSplash;
    table["studio-splash"] = paintStudioSplash;
    table["title-splash"] = paintTitleSplash;
    table["more-games"] = paintMoreGames;
}

}  // namespace ArtPainters
