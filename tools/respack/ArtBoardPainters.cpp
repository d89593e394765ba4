// Painters of the puzzle board: floor tiles, the four stones (each its own colour and its own shape
// with an engraved sign, so they read without colour), jokers, relics, cracking stones, gates,
// highlights, cracks, bonus items and the treasures.
#include <cmath>

#include "ArtPainters.h"

namespace {

// Stone colours by colour 1-4: red, blue, green, yellow, with a dark and a light tone each.
struct StoneColours {
    // The body tone fills a piece, dark draws its engraved sign and light its highlight. Tile
    // grooves and the joker's dots take only the body tone.
    Rgba body, dark, light;
};
// Indexed from 0, so colour 1 is entry 0. Tiles and stones share this order: tile kind 2 gets a
// green groove and stone 2 is the green piece, so reordering the entries changes both together.
const StoneColours kStones[4] = {
    {opaque(0xD7263D), opaque(0x7A0F1E), opaque(0xFF8A95)},
    {opaque(0x2F6FE0), opaque(0x13306E), opaque(0x9CC2FF)},
    {opaque(0x2E9E48), opaque(0x10502A), opaque(0x9BE3A8)},
    {opaque(0xF2C21B), opaque(0x8A6406), opaque(0xFFF0A0)},
};
// Used for outlines. Where a painter has no outlined call for a shape, it fills a slightly larger
// ink shape first and lays the coloured one over it, so the order of those pairs matters.
const Rgba kInk = opaque(0x1E1410);

// Cell variants: +offsets for the top (far) row and the right half of the board.
// The far rows stand only 38 to 40 px apart; their tiles and pieces are drawn at three quarters of
// the size, so that a gap of floor shows between those rows and each piece can be told apart.
constexpr double kFarRowScale = 0.74;
// What a cell index says about its place on the board; scale is 1.0 for near rows and kFarRowScale
// for far ones.
struct Variant {
    bool top;
    bool right;
    double scale;
};
// Each step is the length of a run of cells that share one setting, and the setting flips from run
// to run. Tiles use topStep 12 and rightStep 6, so cell 20 is far (20 % 24 = 20, at least 12) and
// right (20 % 12 = 8, at least 6). Stones use 4 and 8, the other nesting. A step of 0 switches
// that setting off and also avoids a modulo by zero.
Variant variantOf(int index, int topStep, int rightStep) {
    Variant v{false, false, 1.0};
    if (rightStep > 0 && index % (2 * rightStep) >= rightStep) v.right = true;
    if (topStep > 0 && index % (2 * topStep) >= topStep) v.top = true;
    if (v.top) v.scale = kFarRowScale;
    return v;
}

// A slab seen from above and in front: a rounded top face and a front face `depth` px deep.
void slab(Canvas& c, double cx, double cy, double w, double h, double depth, Rgba top, Rgba side, Rgba edge,
          bool right) {
    // Only the lower edge moves by this amount, so the middle of the top face lies half of it, 2
    // px, to the side of cx.
    const double lean = right ? -4 : 4;  // the side face shows towards the board's middle
    std::vector<Point> face = {{cx - w / 2, cy - h / 2},
                               {cx + w / 2, cy - h / 2},
                               {cx + w / 2 + lean, cy + h / 2},
                               {cx - w / 2 + lean, cy + h / 2}};
    // The front hangs from the lower edge of the face, so a slab reaches from cy - h / 2 down to
    // cy + h / 2 + depth. A near tile covers y 27 to 71 before its outline.
    std::vector<Point> front = {
        face[3], face[2], {face[2].x, face[2].y + depth}, {face[3].x, face[3].y + depth}};
    // The front goes first so that the top face's outline lies over the edge they share.
    c.outlinedPolygon(front, side, edge, 2);
    c.outlinedPolygon(face, top, edge, 2);
}

// The anchor point of board cells: the tile's top face centre in an 80 x 72 cell.
constexpr double kTileCx = 40, kTileCy = 44;

// Cells come in blocks of six kinds: 0 to 3 carry a groove for one stone colour, 4 stays plain and
// 5 is the joker. Blocks follow as near left, near right, far left, far right, so cell 17 is the
// joker of the far left.
void paintTile(Canvas& c, int index, const ArtSettingsView& s) {
    const int set = s.number("set", 0);
    const Variant v = variantOf(index, 12, 6);
    const int kind = index % 6;
    const Rgba stone[3] = {opaque(0xB9A58A), opaque(0x9DB0B8), opaque(0x7FA8B0)};
    // The modulo lets a set number above 2 start again at the first stone tone.
    Rgba top = stone[set % 3];
    // Darkened before the slab is drawn, because the side face and the inside of the groove are
    // derived from this tone and must follow it.
    if (v.top) top = shade(top, -30);
    const double w = 62 * v.scale, h = 34 * v.scale;
    slab(c, kTileCx, kTileCy, w, h, 10 * v.scale, top, shade(top, -70), kInk, v.right);
    if (kind < 4) {
        // A groove in the colour of the stone that belongs here.
        c.fillEllipse(kTileCx + (v.right ? -2 : 2), kTileCy, w * 0.36, h * 0.30,
                      shade(kStones[kind].body, -40));
        c.fillEllipse(kTileCx + (v.right ? -2 : 2), kTileCy, w * 0.30, h * 0.22, shade(top, -20));
    } else if (kind == 5) {
        // Joker: a four-coloured star that stands for any stone.
        const auto star = starPoints(kTileCx, kTileCy - 14 * v.scale, 22 * v.scale, 9 * v.scale, 4);
        c.outlinedPolygon(star, opaque(0xFFFFFF), kInk, 2);
        // Even entries of the star are its tips, one for each stone colour. The offsets pull each
        // dot inward from its tip: down at the top, left at the right, up at the bottom and right
        // at the left.
        for (int q = 0; q < 4; ++q)
            c.fillCircle(star[static_cast<size_t>(2 * q)].x + (q == 1   ? -5
                                                               : q == 3 ? 5
                                                                        : 0),
                         star[static_cast<size_t>(2 * q)].y + (q == 0   ? 6
                                                               : q == 2 ? -6
                                                                        : 0),
                         4 * v.scale, kStones[q].body);
        c.fillCircle(kTileCx, kTileCy - 14 * v.scale, 5 * v.scale, kInk);
        c.fillCircle(kTileCx, kTileCy - 14 * v.scale, 3 * v.scale, opaque(0xFFFFFF));
    }
}

// Floor tiles of the adventure rooms: four worn variants, + 5 for the right half (cell 4 and 9
// repeat the first variant).
void paintFloorTile(Canvas& c, int index, const ArtSettingsView& s) {
    const int set = s.number("set", 0);
    const bool right = index >= 5;
    // Folds the five cells of a half onto four variants: cells 4 and 9 both give 4 % 4 = 0.
    const int variant = index % 5 % 4;
    const Rgba stone[3] = {opaque(0xA8916F), opaque(0x8A9AA3), opaque(0x5F8C90)};
    // The variants differ in brightness by -12, -4, 4 and 12 around the set's stone tone.
    const Rgba top = shade(stone[set % 3], variant * 8 - 12);
    slab(c, kTileCx, kTileCy, 70, 36, 12, top, shade(top, -70), kInk, right);
    // The variant also sets the wear: variant 0 has one pit, variant 3 has four. The i * 7 % 12
    // term staggers them by 0, 7, 2 and 9 px, so they don't form a line.
    for (int i = 0; i <= variant; ++i)
        c.fillEllipse(kTileCx - 18 + i * 13, kTileCy - 6 + (i * 7 % 12), 4, 2, shade(top, -35));
}

// Frames the top face of the tile with the same index, so the variant steps, the 62 by 34 size and
// the lean must stay equal to those of paintTile and slab, or the glow slips off the tile's edge.
void paintHighlight(Canvas& c, int index, const ArtSettingsView& s) {
    const Variant v = variantOf(index, 12, 6);
    const Rgba glow = s.colour("glow", opaque(0xFFE45C));
    const double w = 62 * v.scale, h = 34 * v.scale;
    const double lean = v.right ? -4 : 4;
    std::vector<Point> face = {{kTileCx - w / 2, kTileCy - h / 2},
                               {kTileCx + w / 2, kTileCy - h / 2},
                               {kTileCx + w / 2 + lean, kTileCy + h / 2},
                               {kTileCx - w / 2 + lean, kTileCy + h / 2}};
    // The mask drops the alpha of the glow colour and sets it to about half. This wide soft band
    // goes under the 3 px line and shows 2 px on either side of it.
    c.polyline(face, (glow & 0xFFFFFF) | 0x80000000u, 7, true);
    c.polyline(face, glow, 3, true);
}

// Stone shapes: 1 round, 2 square, 3 triangle, 4 diamond; each with its own engraved sign.
void paintStoneShape(Canvas& c, int colour, double cx, double cy, double r, bool right) {
    const StoneColours& k = kStones[colour];
    // A share of the radius, not pixels: with r = 19 the round stone's highlight sits 6.65 px to
    // the side.
    const double hx = right ? 0.35 : -0.35;  // the highlight sits towards the light
    switch (colour) {
        case 0:
            c.fillCircle(cx, cy, r + 2, kInk);
            c.fillCircle(cx, cy, r, k.body);
            c.fillCircle(cx + hx * r, cy - 0.35 * r, r * 0.35, k.light);
            c.fillCircle(cx, cy + r * 0.1, r * 0.28, k.dark);
            break;
        case 1: {
            // The ink square is 2 px larger on each side than the body square after it, and what
            // stays visible is the outline.
            c.fillRoundRect(static_cast<int>(cx - r - 2), static_cast<int>(cy - r - 2),
                            static_cast<int>(2 * r + 4), static_cast<int>(2 * r + 4), 6, kInk);
            c.fillRoundRect(static_cast<int>(cx - r), static_cast<int>(cy - r), static_cast<int>(2 * r),
                            static_cast<int>(2 * r), 5, k.body);
            c.fillRect(static_cast<int>(cx - r + 4), static_cast<int>(cy - r + 4), static_cast<int>(r * 0.7),
                       5, k.light);
            // This bar and the next cross at the centre as a plus sign. With r = 19 each is 20 px
            // long (20.9 cut to a whole number) and 6 px thick; the thickness doesn't shrink in
            // the far rows.
            c.fillRect(static_cast<int>(cx - r * 0.55), static_cast<int>(cy - 3), static_cast<int>(r * 1.1),
                       6, k.dark);
            c.fillRect(static_cast<int>(cx - 3), static_cast<int>(cy - r * 0.55), 6,
                       static_cast<int>(r * 1.1), k.dark);
            break;
        }
        case 2: {
            const auto outer = starPoints(cx, cy + r * 0.15, r * 1.3, r * 1.3, 3);
            c.outlinedPolygon(outer, k.body, kInk, 2.5);
            c.fillPolygon(starPoints(cx + hx * 4, cy - r * 0.25, r * 0.45, r * 0.45, 3), k.light);
            c.fillPolygon(starPoints(cx, cy + r * 0.35, r * 0.38, r * 0.38, 3, M_PI), k.dark);
            break;
        }
        default: {
            // Taller than wide: 1.2 r up and down against r to the sides, so with r = 19 it spans
            // about 46 by 38 px.
            const std::vector<Point> diamond = {
                {cx, cy - r * 1.2}, {cx + r, cy}, {cx, cy + r * 1.2}, {cx - r, cy}};
            c.outlinedPolygon(diamond, k.body, kInk, 2.5);
            c.fillPolygon({{cx + hx * r * 0.6, cy - r * 0.75},
                           {cx + hx * r * 0.6 + 6, cy - r * 0.45},
                           {cx + hx * r * 0.6, cy - r * 0.2},
                           {cx + hx * r * 0.6 - 6, cy - r * 0.45}},
                          k.light);
            c.outlinedPolygon(starPoints(cx, cy + 2, r * 0.38, r * 0.16, 4), k.dark, k.dark, 1);
            break;
        }
    }
}

// Sixteen cells: four colours near left, four far left, then the same for the right half. Cell 13
// is 13 % 4 = 1, the blue square, far and right. The steps differ from the tiles' 12 and 6, so the
// two indices can't be interchanged.
void paintStone(Canvas& c, int index, const ArtSettingsView&) {
    const Variant v = variantOf(index, 4, 8);
    const int colour = index % 4;
    const double r = 19 * v.scale;
    c.fillEllipse(kTileCx, kTileCy + 2, r * 1.1, r * 0.45, 0x60000000u);  // shadow on the tile
    // Raised by 0.85 r, so a near piece is centred at about y 28 and its foot covers part of the
    // shadow, which has to be drawn before it.
    paintStoneShape(c, colour, kTileCx, kTileCy - r * 0.85, r, v.right);
}

// Cells 0 to 6 are the seven ranks for near rows and 7 to 13 the same ranks for far rows, so cell
// 9 is a small cup. The set changes only the metal, never the shape.
void paintRelic(Canvas& c, int index, const ArtSettingsView& s) {
    const int set = s.number("set", 0);
    const bool top = index >= 7;
    const int rank = index % 7;
    const double k = top ? kFarRowScale : 1.0;
    const Rgba metal[3] = {opaque(0xE8B23A), opaque(0xC9D3DC), opaque(0x4FC3A1)};
    const Rgba body = metal[set % 3], dark = shade(body, -110), light = shade(body, 140);
    // The ranks are built upwards from base, the floor line, and stand roughly 2 r tall: 36 px
    // near and about 27 px far.
    const double cx = kTileCx, base = kTileCy + 2, r = 18 * k;
    c.fillEllipse(cx, base, r * 1.1, r * 0.4, 0x60000000u);
    switch (rank) {
        case 0:  // coin with a hole
            c.fillEllipse(cx, base - r, r, r, kInk);
            c.fillEllipse(cx, base - r, r - 2, r - 2, body);
            // A dark groove 3 px wide, from radius 13 to 10 on a near coin. The insets are fixed
            // pixels, so it keeps its width in far rows.
            c.fillRing(cx, base - r, r - 5, r - 8, dark);
            c.fillRect(static_cast<int>(cx - 3), static_cast<int>(base - r - 3), 6, 6, kInk);
            break;
        case 1:  // ring with a stone
            c.fillRing(cx, base - r, r, r - 6, kInk);
            // Set in by 1 px on both edges of the ink ring, which leaves a thin outline outside
            // and inside the band.
            c.fillRing(cx, base - r, r - 1, r - 5, body);
            // The band is 6 px wide at both sizes, so 3 px below its top is the middle of the
            // band, and the stone sits right on it: for r = 18 that is base - 33.
            c.fillCircle(cx, base - 2 * r + 3, 6 * k, kInk);
            c.fillCircle(cx, base - 2 * r + 3, 4 * k, opaque(0xE0304E));
            break;
        case 2:  // cup
            c.outlinedPolygon({{cx - r, base - 2 * r},
                               {cx + r, base - 2 * r},
                               {cx + 5, base - r * 0.7},
                               {cx - 5, base - r * 0.7}},
                              body, kInk, 2);
            // The foot starts at the height where the bowl ends and is narrower there, 6 px
            // against 10, so the two parts must move together.
            c.outlinedPolygon({{cx - 3, base - r * 0.7},
                               {cx + 3, base - r * 0.7},
                               {cx + 10, base - 2},
                               {cx - 10, base - 2}},
                              body, kInk, 2);
            c.fillRect(static_cast<int>(cx - r + 4), static_cast<int>(base - 2 * r + 3),
                       static_cast<int>(2 * r - 8), 3, light);
            break;
        case 3:  // vase
            c.fillEllipse(cx, base - r * 0.9, r * 0.85 + 2, r * 0.85 + 2, kInk);
            c.fillEllipse(cx, base - r * 0.9, r * 0.85, r * 0.85, body);
            c.fillRect(static_cast<int>(cx - 6), static_cast<int>(base - 2 * r - 4), 12, 10, kInk);
            // The inner neck leaves 2 px of ink at the left, right and top but ends level with the
            // ink neck at the bottom. The neck therefore runs into the belly without a line
            // between them.
            c.fillRect(static_cast<int>(cx - 4), static_cast<int>(base - 2 * r - 2), 8, 8, body);
            c.fillRect(static_cast<int>(cx - r * 0.8), static_cast<int>(base - r), static_cast<int>(r * 1.6),
                       3, dark);
            break;
        case 4:  // mask
            c.outlinedPolygon({{cx - r, base - 2 * r},
                               {cx + r, base - 2 * r},
                               {cx + r * 0.8, base - r * 0.6},
                               {cx, base},
                               {cx - r * 0.8, base - r * 0.6}},
                              body, kInk, 2);
            c.fillEllipse(cx - r * 0.4, base - r * 1.3, 4, 3, kInk);
            c.fillEllipse(cx + r * 0.4, base - r * 1.3, 4, 3, kInk);
            c.fillRect(static_cast<int>(cx - 5), static_cast<int>(base - r * 0.6), 10, 2, dark);
            break;
        case 5:  // crown
            // The middle point rises 4 px above the outer two, and the notches between them drop
            // to 1.2 r.
            c.outlinedPolygon({{cx - r, base - 4},
                               {cx - r, base - 2 * r},
                               {cx - r / 2, base - r * 1.2},
                               {cx, base - 2 * r - 4},
                               {cx + r / 2, base - r * 1.2},
                               {cx + r, base - 2 * r},
                               {cx + r, base - 4}},
                              body, kInk, 2);
            c.fillCircle(cx, base - r * 0.6, 3, opaque(0xE0304E));
            c.fillCircle(cx - r * 0.55, base - r * 0.6, 3, opaque(0x2F6FE0));
            c.fillCircle(cx + r * 0.55, base - r * 0.6, 3, opaque(0x2E9E48));
            break;
        default:  // idol
            c.fillEllipse(cx, base - r * 1.6, r * 0.55 + 2, r * 0.55 + 2, kInk);
            c.fillEllipse(cx, base - r * 1.6, r * 0.55, r * 0.55, body);
            c.outlinedPolygon({{cx - r * 0.7, base - 2},
                               {cx - r * 0.45, base - r * 1.1},
                               {cx + r * 0.45, base - r * 1.1},
                               {cx + r * 0.7, base - 2}},
                              body, kInk, 2);
            c.fillCircle(cx - 4, base - r * 1.65, 2, kInk);
            c.fillCircle(cx + 4, base - r * 1.65, 2, kInk);
            break;
    }
    // A glint marks every relic as treasure.
    c.outlinedPolygon(starPoints(cx + r * 0.8, base - 2 * r, 5, 1.5, 4), opaque(0xFFFFFF), opaque(0xFFFFFF),
                      1);
}

// Cells 0 to 3 go from open to closed in near size and 4 to 7 repeat this in far size.
void paintGate(Canvas& c, int index, const ArtSettingsView&) {
    const bool top = index >= 4;
    const int closed = index % 4;  // 0 open .. 3 closed
    const double k = top ? kFarRowScale : 1.0;
    // Here w is half the width of the gate, measured from the centre to the outer side of a post.
    // The posts stay 8 px thick at both sizes, so only the opening narrows.
    const double cx = kTileCx, base = kTileCy + 4, w = 26 * k, h = 40 * k;
    const Rgba stone = opaque(0x8C8C99), bar = opaque(0x3B3B44);
    // Two posts and the lintel.
    c.outlinedPolygon({{cx - w, base}, {cx - w, base - h}, {cx - w + 8, base - h}, {cx - w + 8, base}}, stone,
                      kInk, 2);
    c.outlinedPolygon({{cx + w - 8, base}, {cx + w - 8, base - h}, {cx + w, base - h}, {cx + w, base}}, stone,
                      kInk, 2);
    c.outlinedPolygon({{cx - w - 3, base - h},
                       {cx - w - 3, base - h - 8},
                       {cx + w + 3, base - h - 8},
                       {cx + w + 3, base - h}},
                      stone, kInk, 2);
    // The portcullis comes down as the gate closes.
    const double drop = (h - 4) * closed / 3.0;
    if (closed > 0) {
        for (int i = 0; i < 4; ++i) {
            // Spaces four bars evenly, with the outer ones 4 px inside the posts: at near size
            // they stand at x 26, 35.3, 44.7 and 54.
            const double x = cx - w + 12 + i * (2 * w - 24) / 3.0;
            c.line({x, base - h}, {x, base - h + drop}, bar, 3);
        }
        // Ties the lower ends of the bars and moves down with them; a closed gate gets a second
        // bar at half height.
        c.line({cx - w + 8, base - h + drop}, {cx + w - 8, base - h + drop}, bar, 3);
        if (closed == 3) c.line({cx - w + 8, base - h / 2}, {cx + w - 8, base - h / 2}, bar, 3);
    } else {
        c.fillEllipse(cx, base - 4, w * 0.5, 4, opaque(0x4BD16A));  // open: a green light on the floor
    }
}

void paintCracks(Canvas& c, int index, const ArtSettingsView&) {
    // About the centre of a near stone as paintStone places it, so the cracks start from the
    // middle of the piece.
    const double cx = kTileCx, cy = kTileCy - 16;
    const Rgba ink = opaque(0x140C08);
    // Each frame draws just its own two strokes, turned by 1.3 radians and 3.5 px longer than in
    // the frame before: 8 px in frame 0, 18.5 px in frame 3. They are flattened to 0.8 in height.
    const double a = index * 1.3;
    const double r = 8 + index * 3.5;
    c.line({cx, cy}, {cx + r * std::cos(a), cy + r * std::sin(a) * 0.8}, ink, 2);
    c.line({cx, cy}, {cx - r * std::cos(a + 0.7), cy - r * std::sin(a + 0.7) * 0.8}, ink, 2);
    // From frame 3 a white spark appears, with radius 2 that grows by 1 px a frame.
    if (index >= 3) c.fillCircle(cx + r * 0.5, cy - 6, 2 + index - 3, opaque(0xFFFFFF));
}

// One cell holds one layer of the block, not a whole picture: 0 the dark slab, 1 the front, 2 the
// top and 3 the crack lines. Cells 4 to 7 are the far rows' layers, so cell 6 is the far top.
void paintCrackingStone(Canvas& c, int index, const ArtSettingsView&) {
    const bool top = index >= 4;
    const int layer = index % 4;
    const double k = top ? kFarRowScale : 1.0;
    const Rgba rock = opaque(0x9A8F84);
    switch (layer) {
        case 0:
            slab(c, kTileCx, kTileCy, 62 * k, 34 * k, 10 * k, shade(rock, -60), shade(rock, -100), kInk,
                 false);
            break;
        case 1:
            c.outlinedPolygon({{kTileCx - 24 * k, kTileCy + 6},
                               {kTileCx - 24 * k, kTileCy - 22 * k},
                               {kTileCx + 24 * k, kTileCy - 22 * k},
                               {kTileCx + 24 * k, kTileCy + 6}},
                              rock, kInk, 2);
            break;
        case 2:
            // The lower edge matches the upper edge of layer 1, from -24 k to 24 k at -22 k, so
            // that front and top join when laid over each other. Change both layers together.
            c.outlinedPolygon({{kTileCx - 24 * k, kTileCy - 22 * k},
                               {kTileCx - 16 * k, kTileCy - 34 * k},
                               {kTileCx + 30 * k, kTileCy - 34 * k},
                               {kTileCx + 24 * k, kTileCy - 22 * k}},
                              shade(rock, 60), kInk, 2);
            break;
        default:
            c.line({kTileCx - 10, kTileCy - 20}, {kTileCx - 2, kTileCy - 8}, kInk, 2);
            c.line({kTileCx - 2, kTileCy - 8}, {kTileCx - 8, kTileCy + 2}, kInk, 2);
            c.line({kTileCx + 12, kTileCy - 22}, {kTileCx + 6, kTileCy - 10}, kInk, 2);
            break;
    }
}

// The index ranges choose the item: 0 to 2 keys, 3 to 5 hourglass, 6 lightning, 7 star, 8 and up
// the ring. Positions are taken from the canvas centre, not from the tile anchor.
void paintBonusItem(Canvas& c, int index, const ArtSettingsView&) {
    const double cx = c.width() / 2.0, cy = c.height() / 2.0;
    if (index < 3) {  // a key, one metal per location
        const Rgba metal[3] = {opaque(0xE8B23A), opaque(0xC9D3DC), opaque(0x4FC3A1)};
        c.fillRing(cx - 8, cy - 6, 10, 4, kInk);
        c.fillRing(cx - 8, cy - 6, 8.5, 5.5, metal[index]);
        c.line({cx - 1, cy + 1}, {cx + 14, cy + 16}, kInk, 6);
        c.line({cx - 1, cy + 1}, {cx + 14, cy + 16}, metal[index], 3);
        c.line({cx + 8, cy + 10}, {cx + 3, cy + 15}, metal[index], 3);
    } else if (index < 6) {  // hourglass: more time, pulsing
        // Gives sizes of 0.85, 0.95 and 1.05 for the three pulse frames.
        const double k = 0.85 + 0.1 * (index - 3);
        // The outline passes through the centre twice, which pinches it into two triangles that
        // meet at a point.
        c.outlinedPolygon({{cx - 12 * k, cy - 16 * k},
                           {cx + 12 * k, cy - 16 * k},
                           {cx, cy},
                           {cx + 12 * k, cy + 16 * k},
                           {cx - 12 * k, cy + 16 * k},
                           {cx, cy}},
                          opaque(0xBFE9FF), kInk, 2);
        c.fillPolygon({{cx - 7 * k, cy + 14 * k}, {cx + 7 * k, cy + 14 * k}, {cx, cy + 5 * k}},
                      opaque(0xF2C21B));
        c.fillRect(static_cast<int>(cx - 14 * k), static_cast<int>(cy - 19 * k), static_cast<int>(28 * k), 4,
                   opaque(0x8A5A2B));
        c.fillRect(static_cast<int>(cx - 14 * k), static_cast<int>(cy + 16 * k), static_cast<int>(28 * k), 4,
                   opaque(0x8A5A2B));
    } else if (index == 6) {  // lightning: clears a row
        c.outlinedPolygon({{cx + 4, cy - 18},
                           {cx - 10, cy + 2},
                           {cx - 1, cy + 2},
                           {cx - 6, cy + 18},
                           {cx + 10, cy - 4},
                           {cx + 1, cy - 4}},
                          opaque(0xFFE45C), kInk, 2);
    } else if (index == 7) {  // star: points
        c.outlinedPolygon(starPoints(cx, cy, 18, 8, 5), opaque(0xFFB020), kInk, 2);
    } else {  // a sparkle ring
        // The ring keeps a width of 3 px while its outer radius runs 12, 13, 14, 15, and then
        // starts again at index 12.
        c.fillRing(cx, cy, 12 + (index - 8) % 4, 9 + (index - 8) % 4, opaque(0xFFF3B0));
    }
}

void paintTreasure(Canvas& c, int index, const ArtSettingsView&) {
    const double cx = c.width() / 2.0, cy = c.height() / 2.0;
    // Indices 1 and 2 give silver and green; anything else falls back to gold.
    const Rgba wood = opaque(0x8A4B22), band = index == 1   ? opaque(0xC9D3DC)
                                               : index == 2 ? opaque(0x4FC3A1)
                                                            : opaque(0xE8B23A);
    c.outlinedPolygon({{cx - 18, cy - 2}, {cx + 18, cy - 2}, {cx + 18, cy + 16}, {cx - 18, cy + 16}}, wood,
                      kInk, 2);
    // The lid overlaps the upper part of the box, and the metal band comes after both to cover the
    // place where they meet.
    c.fillEllipse(cx, cy - 4, 19, 11, kInk);
    c.fillEllipse(cx, cy - 4, 17, 9, shade(wood, 30));
    c.fillRect(static_cast<int>(cx - 18), static_cast<int>(cy - 2), 36, 4, band);
    c.fillRect(static_cast<int>(cx - 3), static_cast<int>(cy - 2), 6, 10, band);
    c.fillRect(static_cast<int>(cx - 1), static_cast<int>(cy + 2), 2, 3, kInk);
    c.outlinedPolygon(starPoints(cx + 14, cy - 12, 6, 2, 4), opaque(0xFFFFFF), opaque(0xFFFFFF), 1);
}

// The wandering treasure and the scenes' event figure: a chest on little legs, eight steps per
// facing (up, right, down, left).
void paintCritter(Canvas& c, int index, const ArtSettingsView&) {
    // Cell 10 gives facing 1 and step 2. After 32 cells the facings start again.
    const int facing = index / 8 % 4;
    const int step = index % 8;
    const double cx = c.width() / 2.0, cy = c.height() / 2.0 + 4;
    // One full stride in eight steps: the legs hang straight at steps 0 and 4 and are furthest
    // apart, 4 px each way, at 2 and 6. The opposite signs below move them against each other.
    const double swing = std::sin(step * M_PI / 4) * 4;
    const Rgba wood = opaque(0x8A4B22), gold = opaque(0xE8B23A);
    c.line({cx - 8, cy + 10}, {cx - 8 + swing, cy + 20}, kInk, 4);
    c.line({cx + 8, cy + 10}, {cx + 8 - swing, cy + 20}, kInk, 4);
    // The body rises twice per stride, by 2 px at most. Its lower edge is then at cy + 10, just
    // where the legs begin, so a larger rise would open a gap above the legs.
    const double bob = std::abs(swing) / 2;
    c.outlinedPolygon({{cx - 16, cy - 4 - bob},
                       {cx + 16, cy - 4 - bob},
                       {cx + 16, cy + 12 - bob},
                       {cx - 16, cy + 12 - bob}},
                      wood, kInk, 2);
    c.fillEllipse(cx, cy - 6 - bob, 17, 9, kInk);
    c.fillEllipse(cx, cy - 6 - bob, 15, 7, shade(wood, 30));
    c.fillRect(static_cast<int>(cx - 16), static_cast<int>(cy - 4 - bob), 32, 3, gold);
    if (facing != 0) {  // eyes show unless it walks away
        // Shifts both eyes 5 px towards the walking side. The pupils move 1.3 times as far, 6.5
        // px, and so look ahead while still touching the inside of the white.
        const double eye = facing == 1 ? 5 : facing == 3 ? -5 : 0;
        c.fillCircle(cx - 5 + eye, cy + 3 - bob, 3, opaque(0xFFFFFF));
        c.fillCircle(cx + 5 + eye, cy + 3 - bob, 3, opaque(0xFFFFFF));
        c.fillCircle(cx - 5 + eye * 1.3, cy + 3 - bob, 1.5, kInk);
        c.fillCircle(cx + 5 + eye * 1.3, cy + 3 - bob, 1.5, kInk);
    }
}

}  // namespace

namespace ArtPainters {

// Recipes pick a painter by a name of this kind, so changing a key here means changing the recipes
// that use it.
void addBoardPainters(ArtPainterTable& table) {
    table["tile"] = paintTile;
    table["floor-tile"] = paintFloorTile;
    table["highlight"] = paintHighlight;
    table["stone"] = paintStone;
    table["relic"] = paintRelic;
    table["gate"] = paintGate;
    table["cracks"] = paintCracks;
    table["cracking-stone"] = paintCrackingStone;
    table["bonus-item"] = paintBonusItem;
    table["treasure"] = paintTreasure;
    table["critter"] = paintCritter;
    // The goal panel's stone icons, each on a pale round token so that every colour stands out
    // from the dark bar above the board; frame 4 is grey: any or no colour.
    table["stone-icon"] = [](Canvas& c, int index, const ArtSettingsView&) {
        // The token fills the width of the cell, and the piece takes 0.52 of its radius, so even
        // the tall diamond, at 1.2 r, stays inside: 1.2 * 0.52 = 0.62.
        const double cx = c.width() / 2.0, cy = c.height() / 2.0, token = c.width() / 2.0;
        c.fillCircle(cx, cy, token, opaque(0xF4E6C2));
        const double r = token * 0.52;
        // Also keeps the index within kStones, which has no grey entry.
        if (index < 4) {
            paintStoneShape(c, index, cx, cy, r, false);
        } else {
            c.fillCircle(cx, cy, r + 2, kInk);
            c.fillCircle(cx, cy, r, opaque(0x8A8A8A));
        }
    };
}

}  // namespace ArtPainters
