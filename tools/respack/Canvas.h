// A small drawing toolkit for the content compiler's art: an RGBA pixel canvas with filled shapes,
// outlines, gradients and copies. Shapes are drawn without anti-aliasing so that a picture keeps
// few colours and fits a palette PNG; soft edges come from explicit outline colours instead.
#pragma once

#include <cstdint>
#include <vector>

// 0xAARRGGBB; alpha 0 is transparent.
using Rgba = uint32_t;

constexpr Rgba opaque(uint32_t rgb) {
    return 0xFF000000u | (rgb & 0xFFFFFFu);
}
// The colour moved towards white (amount > 0) or black (amount < 0), amount in -255..255.
Rgba shade(Rgba colour, int amount);
// The colour part of the way from a to b (t in 0..255).
Rgba mix(Rgba a, Rgba b, int t);

struct Point {
    double x = 0;
    double y = 0;
};

class Canvas {
public:
    Canvas(int width, int height, Rgba fill = 0);

    int width() const { return width_; }
    int height() const { return height_; }
    Rgba at(int x, int y) const;
    const std::vector<Rgba>& pixels() const { return pixels_; }

    void set(int x, int y, Rgba colour);
    // Stores the colour as it is, translucent or not, without blending it into the pixel there.
    void replace(int x, int y, Rgba colour);
    void fill(Rgba colour);
    void fillRect(int x, int y, int w, int h, Rgba colour);
    void strokeRect(int x, int y, int w, int h, Rgba colour, int thickness = 1);
    // A rectangle with rounded corners of the given radius.
    void fillRoundRect(int x, int y, int w, int h, int radius, Rgba colour);
    void fillEllipse(double cx, double cy, double rx, double ry, Rgba colour);
    void fillCircle(double cx, double cy, double r, Rgba colour) { fillEllipse(cx, cy, r, r, colour); }
    // A ring between the radii.
    void fillRing(double cx, double cy, double outer, double inner, Rgba colour);
    // Even-odd scanline fill of a closed polygon.
    void fillPolygon(const std::vector<Point>& points, Rgba colour);
    // A polygon filled, then its edge drawn `thickness` pixels wide.
    void outlinedPolygon(const std::vector<Point>& points, Rgba fillColour, Rgba edge, double thickness);
    void line(Point a, Point b, Rgba colour, double thickness = 1);
    void polyline(const std::vector<Point>& points, Rgba colour, double thickness, bool closed);
    // Vertical gradient from top to bottom colour in `steps` flat bands (few colours, clean banding).
    void verticalGradient(int x, int y, int w, int h, Rgba top, Rgba bottom, int steps);
    // Every opaque pixel next to a transparent one (or the edge) gets the colour: a 1-px outline
    // inside the shape.
    void outlineInside(Rgba colour);
    // Draws `source` with its top left at (x, y); transparent source pixels leave the canvas as is.
    void draw(const Canvas& source, int x, int y);
    Canvas mirrored() const;

private:
    int width_;
    int height_;
    std::vector<Rgba> pixels_;
};

// Regular star / polygon points around a centre: `corners` outer points, inner radius for stars
// (inner == outer gives a regular polygon); the first point straight up, turned by `turn` radians.
std::vector<Point> starPoints(double cx, double cy, double outer, double inner, int corners, double turn = 0);
