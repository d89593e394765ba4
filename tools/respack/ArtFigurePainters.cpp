// The player's figure, an explorer in a wide hat, in two layers drawn one over the other: the
// lower part (legs) and the upper part (body, arms, head). Frames follow the game's figure
// animations: standing (frames 0-3), walking (4-27), short hop (28-51) and the long swing on the
// rope (52-111), each grouped by facing up, right, down, left.
#include <cmath>

#include "ArtPainters.h"

namespace {

const Rgba kInk = opaque(0x1E1410);
const Rgba kSkin = opaque(0xF0B98A);
const Rgba kShirt = opaque(0x1F8A8A);
const Rgba kTrousers = opaque(0xB89560);
const Rgba kBoots = opaque(0x5A3418);
const Rgba kHat = opaque(0x7A4A22);
constexpr Rgba kSeeThrough = 0x99000000u;  // the alpha of the upper body's colours
constexpr int kFigureFrames = 112;         // the frames of the figure's animations

struct Pose {
    int facing = 2;       // 0 up, 1 right, 2 down, 3 left
    double swing = 0;     // leg and arm swing, -1..1
    double lift = 0;      // pixels above the ground
    bool armsUp = false;  // holding the rope
};

Pose poseOf(int frame) {
    Pose p;
    if (frame < 4) {
        p.facing = frame;
    } else if (frame < 28) {
        p.facing = (frame - 4) / 6;
        p.swing = std::sin((frame - 4) % 6 * 2 * M_PI / 6);
    } else if (frame < 52) {
        p.facing = (frame - 28) / 6;
        const int step = (frame - 28) % 6;
        p.lift = std::sin(step * M_PI / 5) * 14;
        p.swing = step < 3 ? 0.6 : -0.3;
    } else {
        p.facing = (frame - 52) / 15 % 4;
        const int step = (frame - 52) % 15;
        p.lift = std::sin(step * M_PI / 14) * 22;
        p.armsUp = step >= 2 && step <= 12;
        p.swing = std::sin(step * M_PI / 7) * 0.7;
    }
    return p;
}

// The figure stands with its feet at the cell's bottom middle.
void paintLegs(Canvas& c, const Pose& p) {
    const double cx = c.width() / 2.0, ground = c.height() - 3 - p.lift;
    const bool side = p.facing == 1 || p.facing == 3;
    const double dir = p.facing == 3 ? -1 : 1;
    c.fillEllipse(cx, c.height() - 3, 14 - p.lift / 4, 3, 0x50000000u);
    for (int leg = -1; leg <= 1; leg += 2) {
        const double hipX = cx + (side ? 0 : leg * 6);
        const double footX = side ? cx + leg * p.swing * 9 * dir : hipX + leg * std::abs(p.swing) * 2;
        const double footY = ground - (side ? 0 : (leg * p.swing > 0 ? 4 : 0));
        c.line({hipX, ground - 30}, {footX, footY - 4}, kInk, 9);
        c.line({hipX, ground - 30}, {footX, footY - 4}, kTrousers, 6);
        c.fillEllipse(footX + (side ? 3 * dir : 0), footY - 2, side ? 7 : 5, 4, kInk);
        c.fillEllipse(footX + (side ? 3 * dir : 0), footY - 2, side ? 5.5 : 3.5, 2.8, kBoots);
    }
}

void paintUpper(Canvas& c, const Pose& p) {
    const double cx = c.width() / 2.0, ground = c.height() - 3 - p.lift;
    const double waist = ground - 30, shoulder = ground - 56;
    const bool side = p.facing == 1 || p.facing == 3;
    const double dir = p.facing == 3 ? -1 : 1;
    // Arms behind the body first when seen from the side.
    auto arm = [&](double from, double swing) {
        const double handX = p.armsUp ? from + 2 * dir : from + swing * 10 * dir;
        const double handY = p.armsUp ? shoulder - 20 : waist - 2;
        c.line({from, shoulder + 4}, {handX, handY}, kInk, 8);
        c.line({from, shoulder + 4}, {handX, handY}, kShirt, 5);
        c.fillCircle(handX, handY, 3.5, kInk);
        c.fillCircle(handX, handY, 2.5, kSkin);
    };
    if (side) arm(cx - 2 * dir, -p.swing);
    // Body with a belt and a satchel strap.
    c.outlinedPolygon({{cx - 10, shoulder}, {cx + 10, shoulder}, {cx + 9, waist + 2}, {cx - 9, waist + 2}},
                      kShirt, kInk, 2);
    c.fillRect(static_cast<int>(cx - 9), static_cast<int>(waist - 3), 18, 4, kBoots);
    if (p.facing != 0) c.line({cx - 8, shoulder + 2}, {cx + 8, waist - 4}, opaque(0x6B3F1D), 2);
    if (side) {
        arm(cx + 2 * dir, p.swing);
    } else {
        arm(cx - 12, p.swing);
        arm(cx + 12, -p.swing);
    }
    // Head and hat.
    const double headY = shoulder - 10;
    c.fillCircle(cx + (side ? 2 * dir : 0), headY, 10, kInk);
    c.fillCircle(cx + (side ? 2 * dir : 0), headY, 8.5, p.facing == 0 ? opaque(0x6B3F1D) : kSkin);
    if (p.facing == 2) {
        c.fillCircle(cx - 3.5, headY + 1, 1.6, kInk);
        c.fillCircle(cx + 3.5, headY + 1, 1.6, kInk);
        c.line({cx - 3, headY + 5}, {cx + 3, headY + 5}, opaque(0x9A4A3A), 1);
    } else if (side) {
        c.fillCircle(cx + 6 * dir, headY + 1, 1.6, kInk);
    }
    c.fillEllipse(cx, headY - 6, 17, 4.5, kInk);
    c.fillEllipse(cx, headY - 6, 15.5, 3.2, kHat);
    c.fillRoundRect(static_cast<int>(cx - 9), static_cast<int>(headY - 17), 18, 12, 4, kInk);
    c.fillRoundRect(static_cast<int>(cx - 7.5), static_cast<int>(headY - 15.5), 15, 10, 3, kHat);
    c.fillRect(static_cast<int>(cx - 7), static_cast<int>(headY - 9), 14, 2, opaque(0xD9A441));
}

}  // namespace

namespace ArtPainters {

void addFigurePainters(ArtPainterTable& table) {
    table["figure-lower"] = [](Canvas& c, int index, const ArtSettingsView&) { paintLegs(c, poseOf(index)); };
    // The upper body, see-through but for its dark outline and features in the figure's frames
    // (on the board it stands in front of the row behind the figure's cell, and the piece there
    // must show through it), solid in the copies after them (the adventure room's hero).
    table["figure-upper"] = [](Canvas& c, int index, const ArtSettingsView&) {
        paintUpper(c, poseOf(index % kFigureFrames));
        if (index >= kFigureFrames) return;
        for (int y = 0; y < c.height(); ++y) {
            for (int x = 0; x < c.width(); ++x) {
                const Rgba pixel = c.at(x, y);
                if ((pixel >> 24) == 0xFF && pixel != kInk)
                    c.replace(x, y, (pixel & 0xFFFFFFu) | kSeeThrough);
            }
        }
    };
    // Walking legs of the adventure room: three steps to the right, then three to the left.
    table["figure-walk"] = [](Canvas& c, int index, const ArtSettingsView&) {
        Pose p;
        p.facing = index < 3 ? 1 : 3;
        p.swing = std::sin(index % 3 * 2 * M_PI / 3);
        paintLegs(c, p);
    };
}

}  // namespace ArtPainters
