/*
 * Draws shapes into a row-major array of 32-bit pixels, in plain steps from rectangles and
 * ellipses up to outlined polygons. Curves, polygons and lines end in set, which clips to the
 * canvas and blends translucent colours, so those shapes may reach past the edges. Rectangles, and
 * the gradients made of them, clip in their own loops and overwrite what is there. The colour
 * helpers work on one 8-bit channel at a time.
 */
#include "Canvas.h"

#include <algorithm>
#include <cmath>

namespace {

int channel(Rgba c, int shift) {
    return static_cast<int>(c >> shift & 0xFF);
}

}  // namespace

// The sign picks white or black and the size becomes the weight in mix: a channel of 200 with
// amount -64 gives (200 * 191 + 127) / 255 = 150.
Rgba shade(Rgba colour, int amount) {
    Rgba target = amount >= 0 ? 0xFFFFFFFFu : 0xFF000000u;
    return mix(colour, target | (colour & 0xFF000000u), std::abs(amount));
}

Rgba mix(Rgba a, Rgba b, int t) {
    t = std::clamp(t, 0, 255);
    Rgba out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        // Adding 127 rounds the division to the nearest value instead of down. From 0 to 255 at t
        // = 128 this is (32640 + 127) / 255 = 128; t = 0 and t = 255 return a and b exactly.
        int v = (channel(a, shift) * (255 - t) + channel(b, shift) * t + 127) / 255;
        out |= static_cast<Rgba>(v) << shift;
    }
    return out;
}

// The width is widened to size_t before the multiplication, so the product is not computed in int.
Canvas::Canvas(int width, int height, Rgba fill)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height, fill) {}

Rgba Canvas::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    return pixels_[static_cast<size_t>(y) * width_ + x];
}

void Canvas::set(int x, int y, Rgba colour) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    Rgba& pixel = pixels_[static_cast<size_t>(y) * width_ + x];
    const int alpha = static_cast<int>(colour >> 24);
    // A translucent colour over an opaque pixel blends into it (a glow or shadow on a picture); over
    // a transparent one it stays translucent, for the game to blend when it draws the sprite.
    if (alpha > 0 && alpha < 0xFF && (pixel >> 24) == 0xFF)
        pixel = opaque(mix(pixel, colour | 0xFF000000u, alpha));
    else
        pixel = colour;
}

void Canvas::replace(int x, int y, Rgba colour) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels_[static_cast<size_t>(y) * width_ + x] = colour;
}

void Canvas::fill(Rgba colour) {
    std::fill(pixels_.begin(), pixels_.end(), colour);
}

// The loop bounds do the clipping, so the direct index stays inside the array; a zero or negative
// size draws nothing.
void Canvas::fillRect(int x, int y, int w, int h, Rgba colour) {
    for (int row = std::max(0, y); row < std::min(height_, y + h); ++row)
        for (int col = std::max(0, x); col < std::min(width_, x + w); ++col)
            pixels_[static_cast<size_t>(row) * width_ + col] = colour;
}

void Canvas::strokeRect(int x, int y, int w, int h, Rgba colour, int thickness) {
    fillRect(x, y, w, thickness, colour);
    fillRect(x, y + h - thickness, w, thickness, colour);
    fillRect(x, y, thickness, h, colour);
    fillRect(x + w - thickness, y, thickness, h, colour);
}

void Canvas::fillRoundRect(int x, int y, int w, int h, int radius, Rgba colour) {
    // Half the shorter side is the limit, so neither band below gets a negative size. A 10 by 6
    // box with radius 5 is cut to 3: the upright band is 4 wide, the other has no height, and the
    // circles form the two ends.
    radius = std::min({radius, w / 2, h / 2});
    fillRect(x + radius, y, w - 2 * radius, h, colour);
    fillRect(x, y + radius, w, h - 2 * radius, colour);
    const double r = radius;
    for (double cx : {x + r, x + w - r})
        for (double cy : {y + r, y + h - r})
            fillEllipse(cx, cy, r, r, colour);
}

void Canvas::fillEllipse(double cx, double cy, double rx, double ry, Rgba colour) {
    // This also keeps the divisions by the radii below from dividing by zero.
    if (rx <= 0 || ry <= 0) return;
    for (int y = static_cast<int>(std::floor(cy - ry)); y <= static_cast<int>(std::ceil(cy + ry)); ++y) {
        for (int x = static_cast<int>(std::floor(cx - rx)); x <= static_cast<int>(std::ceil(cx + rx)); ++x) {
            // A pixel belongs to the shape if its centre does, hence the 0.5. A circle of radius 1
            // around (1, 1) fills the 2 by 2 block from (0, 0) to (1, 1).
            const double dx = (x + 0.5 - cx) / rx;
            const double dy = (y + 0.5 - cy) / ry;
            if (dx * dx + dy * dy <= 1.0) set(x, y, colour);
        }
    }
}

void Canvas::fillRing(double cx, double cy, double outer, double inner, Rgba colour) {
    for (int y = static_cast<int>(std::floor(cy - outer)); y <= static_cast<int>(std::ceil(cy + outer));
         ++y) {
        for (int x = static_cast<int>(std::floor(cx - outer)); x <= static_cast<int>(std::ceil(cx + outer));
             ++x) {
            const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
            if (d <= outer && d >= inner) set(x, y, colour);
        }
    }
}

void Canvas::fillPolygon(const std::vector<Point>& points, Rgba colour) {
    if (points.size() < 3) return;
    double top = points[0].y, bottom = points[0].y;
    for (const Point& p : points) {
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    for (int y = std::max(0, static_cast<int>(std::floor(top)));
         y <= std::min(height_ - 1, static_cast<int>(std::ceil(bottom))); ++y) {
        const double sy = y + 0.5;
        std::vector<double> crossings;
        for (size_t i = 0; i < points.size(); ++i) {
            const Point& a = points[i];
            const Point& b = points[(i + 1) % points.size()];
            // One end of the edge counts and the other does not, so a corner exactly on the
            // scanline is not counted twice where the outline passes through it. Level edges never
            // match, which also keeps b.y - a.y from being zero.
            if ((a.y <= sy && b.y > sy) || (b.y <= sy && a.y > sy))
                crossings.push_back(a.x + (sy - a.y) * (b.x - a.x) / (b.y - a.y));
        }
        std::sort(crossings.begin(), crossings.end());
        for (size_t i = 0; i + 1 < crossings.size(); i += 2) {
            // The span takes the pixels whose centres lie between the two crossings: 2.2 and 5.7
            // give columns 2 to 5, with centres 2.5 to 5.5.
            const int from = static_cast<int>(std::ceil(crossings[i] - 0.5));
            const int to = static_cast<int>(std::floor(crossings[i + 1] - 0.5));
            for (int x = from; x <= to; ++x)
                set(x, y, colour);
        }
    }
}

void Canvas::outlinedPolygon(const std::vector<Point>& points, Rgba fillColour, Rgba edge, double thickness) {
    fillPolygon(points, fillColour);
    polyline(points, edge, thickness, true);
}

void Canvas::line(Point a, Point b, Rgba colour, double thickness) {
    const double length = std::hypot(b.x - a.x, b.y - a.y);
    // Samples lie at most half a pixel apart, so the line has no gaps; a length of 5 gives 10
    // steps. At least one step is needed, or two equal points would divide by zero.
    const int steps = std::max(1, static_cast<int>(std::ceil(length * 2)));
    const double r = thickness / 2;
    for (int i = 0; i <= steps; ++i) {
        const double t = static_cast<double>(i) / steps;
        const double x = a.x + (b.x - a.x) * t;
        const double y = a.y + (b.y - a.y) * t;
        if (thickness <= 1.0)
            set(static_cast<int>(std::floor(x)), static_cast<int>(std::floor(y)), colour);
        else
            fillEllipse(x, y, r, r, colour);
    }
}

void Canvas::polyline(const std::vector<Point>& points, Rgba colour, double thickness, bool closed) {
    for (size_t i = 0; i + 1 < points.size(); ++i)
        line(points[i], points[i + 1], colour, thickness);
    // With two points the closing line would only retrace the first one.
    if (closed && points.size() > 2) line(points.back(), points.front(), colour, thickness);
}

void Canvas::verticalGradient(int x, int y, int w, int h, Rgba top, Rgba bottom, int steps) {
    steps = std::max(1, steps);
    for (int row = 0; row < h; ++row) {
        // For h = 10 and 4 steps, rows 0-2, 3-4, 5-7 and 8-9 form the bands, with t = 0, 85, 170
        // and 255. The last band reaches the bottom colour exactly when h is at least steps; a
        // single step uses the top colour throughout.
        const int band = row * steps / std::max(1, h);
        const int t = steps == 1 ? 0 : band * 255 / (steps - 1);
        fillRect(x, y + row, w, 1, mix(top, bottom, t));
    }
}

void Canvas::outlineInside(Rgba colour) {
    // Neighbours are tested on the picture as it was, so pixels recoloured in this pass cannot
    // change the result for later ones.
    std::vector<Rgba> copy = pixels_;
    auto clear = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= width_ || y >= height_) return true;
        return (copy[static_cast<size_t>(y) * width_ + x] >> 24) == 0;
    };
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            if (clear(x, y)) continue;
            if (clear(x - 1, y) || clear(x + 1, y) || clear(x, y - 1) || clear(x, y + 1)) set(x, y, colour);
        }
    }
}

void Canvas::draw(const Canvas& source, int x, int y) {
    for (int row = 0; row < source.height(); ++row)
        for (int col = 0; col < source.width(); ++col) {
            Rgba p = source.at(col, row);
            if ((p >> 24) != 0) set(x + col, y + row, p);
        }
}

Canvas Canvas::mirrored() const {
    Canvas out(width_, height_);
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x)
            out.set(width_ - 1 - x, y, at(x, y));
    return out;
}

std::vector<Point> starPoints(double cx, double cy, double outer, double inner, int corners, double turn) {
    std::vector<Point> points;
    const bool star = inner != outer;
    const int count = star ? corners * 2 : corners;
    for (int i = 0; i < count; ++i) {
        const double r = star && i % 2 == 1 ? inner : outer;
        // Angle 0 points up because y grows downwards, and the points run clockwise on screen. A
        // five-pointed star has 10 points 36 degrees apart, with odd ones on the inner radius; a
        // pentagon has 5, 72 degrees apart.
        const double angle = turn + 2 * M_PI * i / count;
        points.push_back({cx + r * std::sin(angle), cy - r * std::cos(angle)});
    }
    return points;
}
