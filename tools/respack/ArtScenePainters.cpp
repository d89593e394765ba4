// Painters of the scenes: the key gem board (gems, cells, border and corner pieces), the play
// screen's scenery (header pictures, side pillars, bottom edge), the menu backdrop (tile, corners,
// edges, the main menu picture), the three location pictures and the small scene objects.
#include <cmath>

#include "ArtPainters.h"

namespace {

const Rgba kInk = opaque(0x1E1410);

// Location looks: 0 sun-baked ruins, 1 cold caves, 2 the sunken halls.
struct LocationLook {
    Rgba sky, skyLow, ground, stone, accent;
};
const LocationLook kLocations[3] = {
    {opaque(0xF6C66B), opaque(0xFBE6B0), opaque(0xD9A760), opaque(0xB98C5A), opaque(0xE8B23A)},
    {opaque(0x5E7FA8), opaque(0xB7CCE0), opaque(0x6E7C8C), opaque(0x8D9BAA), opaque(0xC9D3DC)},
    {opaque(0x0B4F6C), opaque(0x2C8FA0), opaque(0x1E5A5E), opaque(0x3E7F80), opaque(0x4FC3A1)},
};

// Key gem kinds 1-5: each its own colour and shape.
const Rgba kGemColours[5] = {opaque(0xD7263D), opaque(0x2F6FE0), opaque(0x2E9E48), opaque(0xF2C21B),
                             opaque(0x9B4FD0)};

void gemShape(Canvas& c, int kind, double cx, double cy, double r) {
    const Rgba body = kGemColours[kind], light = shade(body, 150), dark = shade(body, -110);
    std::vector<Point> outline;
    switch (kind) {
        case 0:
            outline = starPoints(cx, cy, r, r, 16);
            break;  // round
        case 1:
            outline = starPoints(cx, cy, r * 1.2, r * 1.2, 4, M_PI / 4);
            break;  // square
        case 2:
            outline = starPoints(cx, cy + r * 0.2, r * 1.25, r * 1.25, 3);
            break;  // triangle
        case 3:
            outline = {{cx, cy - r * 1.2}, {cx + r, cy}, {cx, cy + r * 1.2}, {cx - r, cy}};
            break;  // diamond
        default:
            outline = starPoints(cx, cy, r * 1.15, r * 0.55, 5);
            break;  // star
    }
    c.outlinedPolygon(outline, body, kInk, std::max(1.5, r / 8));
    c.fillPolygon(starPoints(cx - r * 0.3, cy - r * 0.3, r * 0.28, r * 0.1, 4), light);
    c.fillCircle(cx + r * 0.15, cy + r * 0.25, r * 0.18, dark);
}

void paintGem(Canvas& c, int index, const ArtSettingsView&) {
    const double cx = c.width() / 2.0, cy = c.height() / 2.0, r = c.width() * 0.3;
    if (index < 5) {
        gemShape(c, index, cx, cy, r);
    } else {  // glow: a faint halo, drawn many times over for strength
        const Rgba glow = kGemColours[index - 5];
        c.fillCircle(cx, cy, r * 1.55, (glow & 0xFFFFFF) | 0x18000000u);
        c.fillCircle(cx, cy, r * 1.2, (mix(glow, opaque(0xFFFFFF), 120) & 0xFFFFFF) | 0x20000000u);
    }
}

// Gem board cells: 2 x location plain, 2 x location + 1 open slot, 6 + location blocked.
void paintGemCell(Canvas& c, int index, const ArtSettingsView&) {
    const int location = index < 6 ? index / 2 : index - 6;
    const LocationLook& look = kLocations[location];
    const int w = c.width(), h = c.height();
    const int bevel = std::max(1, w / 16);
    c.fillRect(0, 0, w, h, shade(look.stone, -60));
    c.fillRect(bevel / 2, bevel / 2, w - bevel, h - bevel, look.stone);
    c.fillRect(bevel, bevel, w - 2 * bevel, h - 2 * bevel, shade(look.stone, 40));
    if (index >= 6) {  // blocked: a dark cross-hatched slab
        c.fillRect(bevel, bevel, w - 2 * bevel, h - 2 * bevel, shade(look.stone, -90));
        c.line({bevel * 2.0, bevel * 2.0}, {w - bevel * 2.0, h - bevel * 2.0}, kInk, std::max(1.0, w / 12.0));
        c.line({w - bevel * 2.0, bevel * 2.0}, {bevel * 2.0, h - bevel * 2.0}, kInk, std::max(1.0, w / 12.0));
    } else if (index % 2 == 1) {  // open slot: a lit hollow
        c.fillCircle(w / 2.0, h / 2.0, w * 0.32, shade(look.accent, -60));
        c.fillCircle(w / 2.0, h / 2.0, w * 0.26, opaque(0xFFF7C8));
    }
}

// Border pieces: 0, 1 top halves; 2, 3 right (upper, lower); 4, 5 bottom (right, left halves);
// 6, 7 left (lower, upper). Turned cells are the vertical ones.
void paintBorderPiece(Canvas& c, int index, const ArtSettingsView& s) {
    const LocationLook& look = kLocations[s.number("location", 0) % 3];
    const int w = c.width(), h = c.height();
    const bool vertical = h > w;
    const int t = vertical ? w : h;
    c.fillRect(0, 0, w, h, shade(look.stone, -70));
    if (vertical)
        c.fillRect(1, 0, std::max(1, t - 2), h, look.accent);
    else
        c.fillRect(0, 1, w, std::max(1, t - 2), look.accent);
    const int length = vertical ? h : w;
    for (int p = (index % 2 == 0 ? length - t / 2 - 1 : t / 2); p > 0 && p < length;
         p += index % 2 == 0 ? -t * 3 : t * 3) {
        if (vertical)
            c.fillCircle(t / 2.0, p, t / 4.0, shade(look.accent, -80));
        else
            c.fillCircle(p, t / 2.0, t / 4.0, shade(look.accent, -80));
    }
}

// Cut corners of the third location's board: 0 top left, 1 top right, 2 bottom right, 3 bottom left.
// Each covers its whole cell (the board's white backing lies under it): the border's dark stone on
// the outer half, the cell stone on the inner half, and a gold edge along the cut.
void paintBoardCorner(Canvas& c, int index, const ArtSettingsView&) {
    const LocationLook& look = kLocations[2];
    const double w = c.width(), h = c.height();
    // The inner half of each corner, towards the board's middle.
    const std::vector<Point> inner[4] = {{{w, 0}, {w, h}, {0, h}},
                                         {{0, 0}, {w, h}, {0, h}},
                                         {{0, 0}, {w, 0}, {0, h}},
                                         {{0, 0}, {w, 0}, {w, h}}};
    const Point cut[4][2] = {{{w, 0}, {0, h}}, {{0, 0}, {w, h}}, {{w, 0}, {0, h}}, {{0, 0}, {w, h}}};
    const int corner = index % 4;
    c.fillRect(0, 0, c.width(), c.height(), shade(look.stone, -70));
    c.fillPolygon(inner[corner], shade(look.stone, -20));
    c.line(cut[corner][0], cut[corner][1], look.accent, std::max(2.0, w / 10));
}

// The header pictures above the board and behind the rooms: eight motifs, two variants each.
void paintBackdropPicture(Canvas& c, int index, const ArtSettingsView& s) {
    const int style = s.number("style", 0);
    const int w = c.width(), h = c.height();
    const Rgba stone = style < 3 ? opaque(0x8A6A4A) : style < 6 ? opaque(0x6F7A86) : opaque(0x2F6A70);
    const Rgba dark = shade(stone, -70), light = shade(stone, 60);
    const bool rich = index % 2 == 1;
    c.fillRect(0, h - 10, w, 10, dark);
    switch (style % 4) {
        case 0:  // arches
            for (int i = 0; i < 3; ++i) {
                const int x = w / 6 + i * w / 3;
                c.fillRect(x - 44, h - 110, 88, 100, stone);
                c.fillEllipse(x, h - 110, 44, 30, stone);
                c.fillRect(x - 28, h - 100, 56, 90, dark);
                c.fillEllipse(x, h - 100, 28, 20, dark);
            }
            break;
        case 1:  // columns under a beam
            c.fillRect(10, h - 130, w - 20, 16, light);
            for (int x = 30; x < w - 20; x += 60) {
                c.fillRect(x, h - 114, 22, 104, stone);
                c.fillRect(x + 4, h - 114, 4, 104, light);
            }
            break;
        case 2:  // a stepped pyramid
            for (int step = 0; step < 5; ++step)
                c.fillRect(w / 2 - 150 + step * 28, h - 10 - (step + 1) * 22, 300 - step * 56, 22,
                           step % 2 ? stone : light);
            c.fillRect(w / 2 - 12, h - 50, 24, 40, dark);
            break;
        default:  // towers
            for (int i = 0; i < 4; ++i) {
                const int x = 40 + i * (w - 80) / 3, th = 70 + (i % 2) * 40;
                c.fillRect(x - 20, h - 10 - th, 40, th, i % 2 ? stone : light);
                c.fillPolygon({{x - 26.0, h - 10.0 - th},
                               {x + 26.0, h - 10.0 - th},
                               {static_cast<double>(x), h - 40.0 - th}},
                              dark);
            }
            break;
    }
    if (rich || style >= 4) {  // vines and glyphs
        for (int x = 16; x < w; x += 46)
            c.fillEllipse(x, h - 14 - (x * 7 % 30), 8, 4, opaque(0x3F8A3A));
    }
    if (style >= 4) {
        const Rgba glyph = style >= 6 ? opaque(0x4FC3A1) : opaque(0xE8B23A);
        for (int i = 0; i < 5; ++i)
            c.fillPolygon(starPoints(40 + i * (w - 80) / 4.0, 20, 8, 3, 4 + i % 3), glyph);
    }
}

// Side pillars beside the board: six styles, two decorations.
void paintSidePiece(Canvas& c, int index, const ArtSettingsView& s) {
    const int style = s.number("style", 0);
    const int w = c.width(), h = c.height();
    const Rgba stone = style % 3 == 0   ? opaque(0x8A6A4A)
                       : style % 3 == 1 ? opaque(0x6F7A86)
                                        : opaque(0x2F6A70);
    // The game places the same piece left of the board at x - 7/16 of its width and right of it at
    // 11/16 of the board's width: a pillar two thirds across the piece stands symmetrically on both.
    const int cx = w * 2 / 3, pw = 44 + (style % 2) * 12;
    c.fillRect(cx - pw / 2 - 8, 0, pw + 16, 18, shade(stone, 40));
    c.fillRect(cx - pw / 2, 18, pw, h - 36, stone);
    c.fillRect(cx - pw / 2 + 6, 18, 6, h - 36, shade(stone, 50));
    c.fillRect(cx + pw / 2 - 10, 18, 6, h - 36, shade(stone, -50));
    c.fillRect(cx - pw / 2 - 8, h - 18, pw + 16, 18, shade(stone, 40));
    if (index % 2 == 1) {
        for (int y = 24; y < h - 24; y += 10) {
            const double x = cx + std::sin(y / 18.0 + style) * (pw / 2.0);
            c.fillEllipse(x, y, 6, 3, opaque(0x3F8A3A));
        }
    }
    for (int y = 60; y < h - 40; y += 90)
        c.fillPolygon(starPoints(cx, y, 9, 4, 4 + style % 3), opaque(0xE8B23A));
}

void paintEdgeTile(Canvas& c, int, const ArtSettingsView& s) {
    const LocationLook& look = kLocations[s.number("set", 0) % 3];
    const int w = c.width(), h = c.height();
    c.fillRect(0, 0, w, h, shade(look.stone, -50));
    c.fillRect(0, 0, w, 5, look.accent);
    c.fillRect(0, 5, w, 2, shade(look.accent, -90));
    for (int x = 0; x < w; x += 22)
        c.fillRect(x, 10, 1, h - 10, shade(look.stone, -90));
    c.fillRect(0, h / 2 + 4, w, 1, shade(look.stone, -90));
}

void paintEdgeCorner(Canvas& c, int index, const ArtSettingsView& s) {
    const LocationLook& look = kLocations[s.number("set", 0) % 3];
    const double cx = c.width() / 2.0;
    c.fillRect(static_cast<int>(cx - 14), 0, 28, c.height(), shade(look.stone, -30));
    c.fillRect(static_cast<int>(cx - 20), 0, 40, 8, look.accent);
    if (index % 2 == 1)
        c.fillPolygon(starPoints(cx, 24, 9, 4, 4), look.accent);
    else
        c.fillCircle(cx, 24, 7, look.accent);
}

void paintBoulder(Canvas& c, int index, const ArtSettingsView&) {
    const double cx = c.width() / 2.0, cy = c.height() / 2.0, r = c.width() / 2.0 - 3;
    c.fillCircle(cx, cy, r + 2, kInk);
    c.fillCircle(cx, cy, r, opaque(0x8D7F72));
    c.fillCircle(cx - r * 0.3, cy - r * 0.3, r * 0.35, opaque(0xAFA294));
    const double a = index * M_PI / 4;
    c.line({cx + std::cos(a) * r * 0.8, cy + std::sin(a) * r * 0.8},
           {cx - std::cos(a) * r * 0.2, cy - std::sin(a) * r * 0.2}, kInk, 2);
    c.fillCircle(cx + std::cos(a + 2) * r * 0.5, cy + std::sin(a + 2) * r * 0.5, 3, opaque(0x6A5E52));
}

void paintCoin(Canvas& c, int index, const ArtSettingsView&) {
    const double cx = c.width() / 2.0, cy = c.height() / 2.0, r = c.width() / 2.0 - 2;
    const double squeeze = std::abs(std::cos(index * M_PI / 4));
    c.fillEllipse(cx, cy, std::max(1.5, r * squeeze) + 1, r + 1, kInk);
    c.fillEllipse(cx, cy, std::max(1.0, r * squeeze), r, opaque(0xF2C21B));
    if (squeeze > 0.5) c.fillEllipse(cx, cy, r * squeeze * 0.5, r * 0.5, opaque(0xFFE98A));
}

void paintShadow(Canvas& c, int index, const ArtSettingsView&) {
    const double k = 0.4 + 0.2 * index;
    c.fillEllipse(c.width() / 2.0, c.height() / 2.0, c.width() / 2.0 * k, c.height() / 2.0 * k, 0x70000000u);
}

// The menus' backdrop tile: a wall of square sandstone tiles, 48 px apart, set in gilded joints.
// The gold (0xFFDA75, the panels' gold) is the colour of the thin lines that the loading screens
// draw over this wall every 288 px from (48, 96): every such line falls on a joint, as 288, 48 and
// 96 are multiples of 48 and the tile, 240 px, is one too, so the lines are the joints' own gilding.
// The tiles are pale, so that the menus' dark text reads wherever it stands on the wall, and unlike
// the gold panels, so that those stand out from the wall.
void paintBackdropTile(Canvas& c, int, const ArtSettingsView&) {
    constexpr int kStep = 48;
    const Rgba gilding = opaque(0xFFDA75), groove = opaque(0x8C6A3E), stone = opaque(0xD6BC92);
    c.fill(groove);
    for (int row = 0; row * kStep < c.height(); ++row) {
        for (int column = 0; column * kStep < c.width(); ++column) {
            const int x = column * kStep, y = row * kStep;
            // Each tile its own shade of the stone, a lit upper left edge and a shaded lower right.
            const unsigned seed = static_cast<unsigned>(row * 7 + column * 13);
            const Rgba face = shade(stone, static_cast<int>(seed * 2654435761u >> 29) * 5 - 16);
            c.fillRect(x + 2, y + 2, kStep - 3, kStep - 3, shade(face, -34));
            c.fillRect(x + 2, y + 2, kStep - 4, kStep - 4, shade(face, 40));
            c.fillRect(x + 3, y + 3, kStep - 5, kStep - 5, face);
            for (int k = 0; k < 4; ++k) {
                const unsigned h = (seed + 1 + k * 2654435761u) ^ (seed >> 2);
                c.fillRect(x + 6 + static_cast<int>(h % 34), y + 6 + static_cast<int>((h >> 8) % 34), 2, 1,
                           shade(face, -22));
            }
        }
    }
    for (int at = 0; at < c.width(); at += kStep)
        c.fillRect(at, 0, 1, c.height(), gilding);
    for (int at = 0; at < c.height(); at += kStep)
        c.fillRect(0, at, c.width(), 1, gilding);
}

// Backdrop border: corners (0 top left .. 3 bottom left) and edges (0 top, 1 right, 2 bottom, 3 left),
// each a 240 px square whose decoration hugs the named sides.
// The band is narrow and the corner studs small, so that the soft-key labels in the bottom corners
// stand clear of them.
void paintBackdropBorder(Canvas& c, int index, const ArtSettingsView& s) {
    const bool corner = s.text("part", "edge") == "corner";
    const int w = c.width(), h = c.height();
    const Rgba gold = opaque(0xD9A441), deep = opaque(0x5A3A1E);
    constexpr int band = 12;
    auto side = [&](int which) {
        const bool horizontal = which == 0 || which == 2;
        const int at = which == 0 || which == 3 ? 0 : (horizontal ? h : w) - band;
        if (horizontal) {
            c.fillRect(0, at, w, band, deep);
            c.fillRect(0, at + (which == 0 ? band - 4 : 1), w, 3, gold);
            for (int x = 20; x < w; x += 40)
                c.fillCircle(x, at + 4 + (which == 0 ? -1 : 2), 2, gold);
        } else {
            c.fillRect(at, 0, band, h, deep);
            c.fillRect(at + (which == 3 ? band - 4 : 1), 0, 3, h, gold);
            for (int y = 20; y < h; y += 40)
                c.fillCircle(at + 4 + (which == 3 ? -1 : 2), y, 2, gold);
        }
    };
    if (!corner) {
        side(index % 4);
        return;
    }
    const int vertical = index == 0 || index == 3 ? 3 : 1;
    const int horizontal = index < 2 ? 0 : 2;
    side(vertical);
    side(horizontal);
    const double cx = vertical == 3 ? 6 : w - 6, cy = horizontal == 0 ? 6 : h - 6;
    c.fillCircle(cx, cy, 15, deep);
    c.fillCircle(cx, cy, 11, gold);
    c.fillPolygon(starPoints(cx, cy, 9, 4, 4, M_PI / 4), deep);
}

// The large location pictures (640 x 640): sky, far scenery, ground and a landmark.
void paintLocationPicture(Canvas& c, int, const ArtSettingsView& s) {
    const int location = s.number("location", 0) % 3;
    const LocationLook& look = kLocations[location];
    const int w = c.width(), h = c.height();
    c.verticalGradient(0, 0, w, h * 5 / 8, look.sky, look.skyLow, 10);
    if (location == 0) {
        c.fillCircle(w * 0.78, h * 0.18, 46, opaque(0xFFF3C4));
        for (int i = 0; i < 4; ++i)
            c.fillEllipse(i * w / 3.0, h * 0.62, w / 3.0, 70, shade(look.ground, 20 - i * 8));
        // A temple on the dunes.
        const double tx = w * 0.5, ty = h * 0.56;
        for (int step = 0; step < 4; ++step)
            c.fillRect(static_cast<int>(tx - 150 + step * 30), static_cast<int>(ty - step * 34),
                       300 - step * 60, 34, shade(look.stone, step % 2 ? -20 : 10));
        c.fillRect(static_cast<int>(tx - 16), static_cast<int>(ty - 30), 32, 64, opaque(0x3A2414));
    } else if (location == 1) {
        for (int i = 0; i < 5; ++i) {
            const double x = i * w / 4.0;
            c.fillPolygon({{x - 170, h * 0.62}, {x, h * (0.18 + 0.06 * (i % 2))}, {x + 170, h * 0.62}},
                          shade(look.stone, -10 - i * 6));
            c.fillPolygon({{x - 40, h * 0.28 + 20 * (i % 2)},
                           {x, h * (0.18 + 0.06 * (i % 2))},
                           {x + 40, h * 0.28 + 20 * (i % 2)}},
                          opaque(0xF2F6FA));
        }
        c.fillEllipse(w * 0.5, h * 0.6, 90, 110, opaque(0x22262E));  // the cave mouth
    } else {
        // Light shafts through the water and drowned columns.
        for (int i = 0; i < 5; ++i)
            c.fillPolygon({{i * 150.0 + 20, 0},
                           {i * 150.0 + 70, 0},
                           {i * 150.0 + 10, h * 0.62},
                           {i * 150.0 - 60, h * 0.62}},
                          (opaque(0xBFF3FF) & 0xFFFFFF) | 0x30000000u);
        for (int i = 0; i < 6; ++i) {
            const int x = 40 + i * 110, top = static_cast<int>(h * (0.25 + 0.05 * (i % 3)));
            c.fillRect(x, top, 34, h * 5 / 8 - top, shade(look.stone, (i % 2) * 20));
            c.fillRect(x - 6, top, 46, 10, shade(look.stone, 40));
        }
        for (int i = 0; i < 30; ++i)
            c.fillCircle((i * 97) % w, (i * 53) % (h / 2), 2 + i % 3,
                         (opaque(0xE0FAFF) & 0xFFFFFF) | 0x90000000u);
    }
    c.verticalGradient(0, h * 5 / 8, w, h - h * 5 / 8, look.ground, shade(look.ground, -80), 8);
    for (int i = 0; i < 12; ++i)
        c.fillEllipse((i * 151) % w, h * 0.7 + (i * 37) % (h / 4), 16 + i % 4 * 6, 6 + i % 3 * 2,
                      shade(look.ground, -40));
}

// The main menu's picture: a stone gate whose doorway holds a parchment on which the menu's rows
// are read. The game places it at the top middle of a portrait screen (cell 0) and high up right of
// the middle of a landscape one (cell 1); each cell puts the gate where the list stands on that
// screen, so that every row, the selection bar and the page arrows lie on the parchment: the doorway
// is 360 px wide (the rows are 308) and runs from below the lintel to the floor.
struct GatePlacement {
    double centreX;  // the middle of the list, in the cell
    double top;      // the lintel's top edge
    double lintel;   // the lintel's height
    double floor;    // the doorway's foot
};

void paintMenuPicture(Canvas& c, int index, const ArtSettingsView&) {
    // Portrait: the cell's left edge lies 120 px left of the screen and its top at y 80; the row
    // area runs from y 104 to 690, and nine rows, centred in it, from y 127. Landscape: left edge
    // at x 110, top at y -40, the rows from y 108 to 368.
    const GatePlacement place =
        index % 2 == 0 ? GatePlacement{360, 0, 46, 626} : GatePlacement{290, 40, 60, 484};
    const double cx = place.centreX, half = 180, pier = 50;
    const double inner = place.top + place.lintel;
    const Rgba stone = opaque(0xB98C5A), stoneLight = opaque(0xCFA574), parchment = opaque(0xF4E6C2);
    const Rgba glyphs[4] = {opaque(0xD7263D), opaque(0x2F6FE0), opaque(0x2E9E48), opaque(0xF2C21B)};
    c.fillEllipse(cx, place.floor + 10, half + pier + 24, 26, 0x60000000u);
    // The doorway's parchment, with the riddle stone faint behind the rows.
    c.fillRect(static_cast<int>(cx - half), static_cast<int>(inner), static_cast<int>(2 * half),
               static_cast<int>(place.floor - inner), parchment);
    const double middle = (inner + place.floor) / 2;
    c.fillCircle(cx, middle, 70, (opaque(0xFFE45C) & 0xFFFFFF) | 0x30000000u);
    c.fillPolygon(starPoints(cx, middle, 38, 38, 6), (opaque(0xE8C86A) & 0xFFFFFF) | 0x50000000u);
    // The two piers, in blocks, a glyph stone set into every other block.
    const int blocks = 6;
    const double blockHeight = (place.floor - inner) / blocks;
    for (int side = -1; side <= 1; side += 2) {
        const double x0 = side < 0 ? cx - half - pier : cx + half, x1 = x0 + pier;
        for (int b = 0; b < blocks; ++b) {
            const double y0 = inner + b * blockHeight, y1 = y0 + blockHeight;
            c.outlinedPolygon({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, b % 2 ? stone : stoneLight, kInk, 3);
            if (b % 2 == 0)
                c.fillPolygon(starPoints((x0 + x1) / 2, (y0 + y1) / 2, 11, b % 4 ? 11 : 5, 3 + b % 3),
                              glyphs[(b / 2 + (side > 0 ? 2 : 0)) % 4]);
        }
    }
    // The lintel over both piers: a row of blocks with the four glyph stones and a keystone.
    const double l0 = cx - half - pier - 16, l1 = cx + half + pier + 16;
    const int lintelBlocks = 5;
    const double lintelStep = (l1 - l0) / lintelBlocks;
    for (int b = 0; b < lintelBlocks; ++b) {
        const double x0 = l0 + b * lintelStep, x1 = x0 + lintelStep;
        const bool key = b == lintelBlocks / 2;
        const double y0 = key ? place.top : place.top + 8;
        c.outlinedPolygon({{x0, y0}, {x1, y0}, {x1, inner}, {x0, inner}}, key ? stoneLight : stone, kInk, 3);
        const double gx = (x0 + x1) / 2, gy = (y0 + inner) / 2;
        if (key)
            c.fillPolygon(starPoints(gx, gy, 18, 18, 6), opaque(0xF2C21B));
        else
            c.fillPolygon(starPoints(gx, gy, 13, b % 2 ? 13 : 6, 3 + b % 3), glyphs[b % 4]);
    }
}

}  // namespace

namespace ArtPainters {

void addScenePainters(ArtPainterTable& table) {
    table["gem"] = paintGem;
    table["gem-cell"] = paintGemCell;
    table["border-piece"] = paintBorderPiece;
    table["board-corner"] = paintBoardCorner;
    table["backdrop-picture"] = paintBackdropPicture;
    table["side-piece"] = paintSidePiece;
    table["edge-tile"] = paintEdgeTile;
    table["edge-corner"] = paintEdgeCorner;
    table["boulder"] = paintBoulder;
    table["coin"] = paintCoin;
    table["shadow"] = paintShadow;
    table["backdrop-tile"] = paintBackdropTile;
    table["backdrop-border"] = paintBackdropBorder;
    table["location-picture"] = paintLocationPicture;
    table["menu-picture"] = paintMenuPicture;
}

}  // namespace ArtPainters
