// Painters of the interface pieces: scroll and offer arrows, the progress bar pieces, the panel,
// ornate and inner ornament frames, the tiled panel, goal and clock icons, the sound icon, and the
// small sparks and sparkles of the effects.
#include <cmath>

#include "ArtPainters.h"

namespace {

const Rgba kInk = opaque(0x1E1410);
const Rgba kGold = opaque(0xFFDA75);
const Rgba kGoldDark = opaque(0xB9781F);
const Rgba kGoldLine = opaque(0xFFBE57);
const Rgba kBrown = opaque(0x6B3F1D);

// Arrow frames: 0 up, 1 right, 2 down, 3 left; +4 highlighted.
void paintArrow(Canvas& c, int index, const ArtSettingsView& s) {
    const double cx = c.width() / 2.0, cy = c.height() / 2.0, r = c.width() * 0.42;
    const bool lit = index >= 4;
    const Rgba body = lit ? s.colour("lit", opaque(0xFFE45C)) : s.colour("colour", opaque(0x2F8FD8));
    const double a = (index % 4) * M_PI / 2;
    auto at = [&](double x, double y) {  // x, y for the arrow pointing up, turned
        return Point{cx + x * std::cos(a) - y * std::sin(a), cy + x * std::sin(a) + y * std::cos(a)};
    };
    const std::vector<Point> arrow = {
        at(0, -r),       at(r, 0), at(r * 0.4, 0), at(r * 0.4, r * 0.9), at(-r * 0.4, r * 0.9),
        at(-r * 0.4, 0), at(-r, 0)};
    c.outlinedPolygon(arrow, body, kInk, 2.5);
    c.line(at(-r * 0.2, -r * 0.55), at(-r * 0.55, -r * 0.2), shade(body, 150), 2);
}

void paintBarPiece(Canvas& c, int index, const ArtSettingsView&) {
    const int w = c.width(), h = c.height();
    const Rgba fill = opaque(0x3FC25A), light = opaque(0xA8F0B0), edge = opaque(0x1D6B2E);
    const int x0 = index == 0 ? 3 : 0, x1 = index == 2 ? w - 3 : w;
    c.fillRect(x0, 3, x1 - x0, h - 6, edge);
    c.fillRect(x0 + (index == 0 ? 2 : 0), 5, x1 - x0 - (index != 1 ? 2 : 0), h - 10, fill);
    c.fillRect(x0 + (index == 0 ? 3 : 0), 7, x1 - x0 - (index != 1 ? 3 : 0), 3, light);
    // The caps end round.
    if (index == 0) c.fillCircle(x0 + 3, h / 2.0, (h - 6) / 2.0 - 2, fill);
    if (index == 2) c.fillCircle(x1 - 5, h / 2.0, (h - 6) / 2.0 - 2, fill);
}

void paintKnob(Canvas& c, int, const ArtSettingsView&) {
    const double cx = c.width() / 2.0, cy = c.height() / 2.0;
    c.outlinedPolygon(starPoints(cx, cy, c.width() / 2.0 - 1, c.width() / 2.0 - 1, 6), kGold, kBrown, 2);
    c.fillCircle(cx, cy, c.width() / 5.0, kGoldDark);
    c.fillCircle(cx - 1, cy - 1, c.width() / 10.0, opaque(0xFFF3C4));
}

// A decorative band along one side of the cell (side 0 top, 1 right, 2 bottom, 3 left) with small
// studs along it: the frames' corners.
void band(Canvas& c, int side, int thickness, Rgba outer, Rgba body, Rgba inner, int motif) {
    const int w = c.width(), h = c.height();
    const bool horizontal = side == 0 || side == 2;
    const int length = horizontal ? w : h;
    for (int i = 0; i < thickness; ++i) {
        const Rgba colour = i == 0 ? outer : i == thickness - 1 ? inner : body;
        const int offset = side == 0 || side == 3 ? i : (horizontal ? h : w) - 1 - i;
        if (horizontal)
            c.fillRect(0, offset, length, 1, colour);
        else
            c.fillRect(offset, 0, 1, length, colour);
    }
    const int spacing = 24 + motif * 4;
    for (int p = spacing / 2; p < length; p += spacing) {
        const double across =
            side == 0 || side == 3 ? thickness / 2.0 : (horizontal ? h : w) - thickness / 2.0;
        const double x = horizontal ? p : across, y = horizontal ? across : p;
        c.fillCircle(x, y, thickness / 2.0 - 0.5, inner);
        c.fillCircle(x, y, thickness / 4.0, outer);
    }
}

// Frame edge pieces: a plain line in the inner colour on the band's inner side, the side toward
// the frame's middle. The frames finish an edge too short for a whole piece with a line of that
// colour at that place, so a tiled edge looks the same all along, up to the far corner.
// Settings: thickness, and layout: "top-right" (frames 0-3 the top edge, 4-7 the right edge drawn
// at x = W - thickness), "left-bottom" (0-3 the left edge, 4-7 the bottom edge drawn at
// y = H - thickness), "top-bottom" (cells as high as the band) or "left-right" (as wide).
void paintFrameEdge(Canvas& c, int index, const ArtSettingsView& s) {
    const int thickness = s.number("thickness", 6);
    const std::string layout = s.text("layout", "top-right");
    const bool first = index < 4;
    bool vertical = layout == "left-right";
    if (layout == "top-right") vertical = !first;
    if (layout == "left-bottom") vertical = first;
    // The top and left edges keep their inner side at the band's last row; every far edge (right,
    // bottom) is drawn at W - thickness or H - thickness, so its inner side is the band's first.
    const int across = first ? thickness - 1 : 0;
    const Rgba line = s.colour("inner", kGoldLine);
    if (vertical)
        c.fillRect(across, 0, 1, c.height(), line);
    else
        c.fillRect(0, across, c.width(), 1, line);
}

// Corners: 0 top left, 1 top right, 2 bottom right, 3 bottom left.
void paintFrameCorner(Canvas& c, int index, const ArtSettingsView& s) {
    const int thickness = s.number("thickness", 6);
    const bool rightSide = index == 1 || index == 2, bottom = index == 2 || index == 3;
    band(c, bottom ? 2 : 0, thickness, s.colour("outer", kGoldDark), s.colour("body", opaque(0xE7A83E)),
         s.colour("inner", kGoldLine), 9);
    band(c, rightSide ? 1 : 3, thickness, s.colour("outer", kGoldDark), s.colour("body", opaque(0xE7A83E)),
         s.colour("inner", kGoldLine), 9);
    const double cx = rightSide ? c.width() - thickness - 2 : thickness + 2;
    const double cy = bottom ? c.height() - thickness - 2 : thickness + 2;
    const double r = c.width() * 0.28;
    c.fillCircle(cx, cy, r + 2, s.colour("outer", kGoldDark));
    c.fillCircle(cx, cy, r, s.colour("body", opaque(0xE7A83E)));
    c.outlinedPolygon(starPoints(cx, cy, r * 0.8, r * 0.35, 4, M_PI / 4), s.colour("inner", kGoldLine),
                      s.colour("outer", kGoldDark), 1);
}

// Inner ornament: corner scrolls (cells 0-3 as the corners) and bands (0 top, 1 right, 2 bottom, 3 left).
void paintOrnament(Canvas& c, int index, const ArtSettingsView& s) {
    const Rgba vine = s.colour("colour", opaque(0xE3B65A));
    const bool corner = s.text("part", "band") == "corner";
    const int w = c.width(), h = c.height();
    if (corner) {
        const bool rightSide = index == 1 || index == 2, bottom = index == 2 || index == 3;
        const double cx = rightSide ? w - 14 : 14, cy = bottom ? h - 14 : 14;
        c.fillRing(cx, cy, 12, 9, vine);
        c.fillCircle(cx, cy, 4, vine);
        c.line({cx, cy}, {rightSide ? 0.0 : w, cy}, vine, 2);
        c.line({cx, cy}, {cx, bottom ? 0.0 : h}, vine, 2);
        c.fillEllipse(rightSide ? cx - 28 : cx + 28, cy + (bottom ? -5 : 5), 7, 3, vine);
        c.fillEllipse(cx + (rightSide ? -5 : 5), bottom ? cy - 28 : cy + 28, 3, 7, vine);
        return;
    }
    const bool horizontal = index == 0 || index == 2;
    const double across = index == 0 ? 14 : index == 2 ? h - 14 : index == 3 ? 14 : w - 14;
    for (int p = 0; p < (horizontal ? w : h); ++p) {
        const double wave = std::sin(p * 2 * M_PI / 80) * 4;
        if (horizontal)
            c.set(p, static_cast<int>(across + wave), vine),
                c.set(p, static_cast<int>(across + wave) + 1, vine);
        else
            c.set(static_cast<int>(across + wave), p, vine),
                c.set(static_cast<int>(across + wave) + 1, p, vine);
    }
    const double leafAt = 20;
    if (horizontal)
        c.fillEllipse(leafAt, across - 5, 6, 3, vine), c.fillEllipse(leafAt + 40, across + 5, 6, 3, vine);
    else
        c.fillEllipse(across - 5, leafAt, 3, 6, vine), c.fillEllipse(across + 5, leafAt + 40, 3, 6, vine);
}

// Tiled panel: ends (0 left, 1 right) and the middle tile; filled panels are gold, tiled ones stone.
void paintPanelPiece(Canvas& c, int index, const ArtSettingsView& s) {
    const bool filled = s.number("filled", 1) != 0;
    const bool middle = s.text("part", "end") == "middle";
    const Rgba body = filled ? opaque(0xFFDA57) : opaque(0xEADFC8);
    const Rgba edge = filled ? kGoldDark : opaque(0x9C8A6A);
    const int w = c.width(), h = c.height();
    if (middle) {
        c.fillRect(0, 2, w, h - 4, body);
        // Plain along its whole width: the tiles meet the ends and each other without a seam.
        c.fillRect(0, 2, w, 2, edge);
        c.fillRect(0, h - 4, w, 2, edge);
        return;
    }
    const bool left = index == 0;
    if (filled) {
        // The filled panel's middle is a plain band of the body colour over the whole row, so its
        // ends are plain too: the body over the full height, rounded at the outer end.
        c.fillRoundRect(left ? 0 : -20, 0, w + 20, h, 12, body);
        const double cx = left ? 16 : w - 16;
        c.outlinedPolygon(starPoints(cx, h / 2.0, 8, 3.5, 4), shade(edge, 30), edge, 1);
        return;
    }
    c.fillRoundRect(left ? 0 : -20, 2, w + 20, h - 4, 12, edge);
    c.fillRoundRect(left ? 2 : -20, 4, w + 16, h - 8, 10, body);
    c.fillRect(left ? 12 : 0, 6, w - 12, 3, shade(body, 70));
    const double cx = left ? 16 : w - 16;
    c.outlinedPolygon(starPoints(cx, h / 2.0, 8, 3.5, 4), shade(edge, 30), edge, 1);
}

void paintClock(Canvas& c, int, const ArtSettingsView&) {
    const double cx = c.width() / 2.0, cy = c.height() / 2.0, r = c.width() / 2.0 - 2;
    c.fillCircle(cx, cy, r + 1.5, kInk);
    c.fillCircle(cx, cy, r, opaque(0xFFFFFF));
    for (int i = 0; i < 12; i += 3)
        c.fillCircle(cx + std::sin(i * M_PI / 6) * (r - 3), cy - std::cos(i * M_PI / 6) * (r - 3), 1.2, kInk);
    c.line({cx, cy}, {cx, cy - r + 4}, kInk, 2);
    c.line({cx, cy}, {cx + r - 6, cy}, opaque(0xD7263D), 2);
    c.fillRect(static_cast<int>(cx - 3), static_cast<int>(cy - r - 3), 6, 3, kInk);
}

// The mark beside the colours a colour goal keeps out of its chains: a red "not" sign (a ring
// with a bar) on a pale disc, so that it reads on the dark bar above the board.
void paintNotMark(Canvas& c, int, const ArtSettingsView&) {
    const double cx = c.width() / 2.0, cy = c.height() / 2.0, r = c.width() / 2.0;
    const Rgba red = opaque(0xE0182E);
    c.fillCircle(cx, cy, r, opaque(0xFFF6DC));
    c.fillRing(cx, cy, r - 1, r - 4, red);
    const double d = (r - 2.5) * 0.7071;
    c.line({cx - d, cy - d}, {cx + d, cy + d}, red, 3);
}

// A four-pointed sparkle that grows and fades over the cells.
void paintSparkle(Canvas& c, int index, const ArtSettingsView& s) {
    const int cells = s.number("cells", 5);
    const double cx = c.width() / 2.0, cy = c.height() / 2.0;
    const double grow = 1.0 - std::abs(index - (cells - 1) / 2.0) / cells;
    const double r = c.width() / 2.0 * grow;
    const Rgba colour = s.colour("colour", opaque(0xFFF3B0));
    c.fillPolygon(starPoints(cx, cy, r, r * 0.25, 4, index * 0.2), colour);
    c.fillCircle(cx, cy, std::max(1.0, r * 0.25), opaque(0xFFFFFF));
}

void paintSpeaker(Canvas& c, int, const ArtSettingsView&) {
    const double cx = c.width() / 2.0, cy = c.height() / 2.0;
    c.outlinedPolygon({{cx - 18, cy - 7},
                       {cx - 8, cy - 7},
                       {cx + 4, cy - 17},
                       {cx + 4, cy + 17},
                       {cx - 8, cy + 7},
                       {cx - 18, cy + 7}},
                      opaque(0x2F8FD8), kInk, 2);
    for (int wave = 0; wave < 2; ++wave)
        for (int a = -50; a <= 50; a += 2) {
            const double r = 12 + wave * 8, t = a * M_PI / 180;
            c.fillCircle(cx + 4 + r * std::cos(t), cy + r * std::sin(t), 1.5, kInk);
        }
}

}  // namespace

namespace ArtPainters {

void addWidgetPainters(ArtPainterTable& table) {
    table["arrow"] = paintArrow;
    table["bar-piece"] = paintBarPiece;
    table["knob"] = paintKnob;
    table["frame-edge"] = paintFrameEdge;
    table["frame-corner"] = paintFrameCorner;
    table["ornament"] = paintOrnament;
    table["panel-piece"] = paintPanelPiece;
    table["clock"] = paintClock;
    table["not-mark"] = paintNotMark;
    table["sparkle"] = paintSparkle;
    table["speaker"] = paintSpeaker;
    table["blank"] = [](Canvas&, int, const ArtSettingsView&) {};
}

}  // namespace ArtPainters
