#pragma once

// Small drawing vocabulary shared by the world recipes: colours, canvases, and the one look of
// the game (warm dark outline, flat colour with one shade and one highlight).
#include <cairo.h>

#include <functional>

namespace assetgen::draw {

struct Rgb {
    double r, g, b;
};

constexpr Rgb hex(unsigned v) {
    return {((v >> 16) & 0xff) / 255.0, ((v >> 8) & 0xff) / 255.0, (v & 0xff) / 255.0};
}

Rgb mix(Rgb a, Rgb b, double t);
inline Rgb lighter(Rgb c, double t = 0.35) {
    return mix(c, {1, 1, 1}, t);
}
inline Rgb darker(Rgb c, double t = 0.25) {
    return mix(c, hex(0x3a1f14), t);
}

constexpr Rgb kInk = hex(0x4a2a1c);  // the warm dark outline of everything
constexpr double kOutline = 7.0;     // stroke width drawn under a fill: 3.5 px shows outside

using PathFn = std::function<void(cairo_t*)>;

// An ARGB32 canvas with its cairo context; frees both when it goes.
class Canvas {
public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    cairo_t* cr() const { return cr_; }
    int width() const { return width_; }
    int height() const { return height_; }
    // Hands the surface over (the caller destroys it); the canvas stays usable for nothing else.
    cairo_surface_t* release();

private:
    int width_, height_;
    cairo_surface_t* surface_;
    cairo_t* cr_;
};

// Puts the origin at image point (x, y) with y pointing up, as in the game's own space.
void figureSpace(cairo_t* cr, double x, double y);

void setColor(cairo_t* cr, Rgb c, double alpha = 1.0);
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry, double angleDeg = 0);
void roundRect(cairo_t* cr, double x, double y, double w, double h, double r);
void polygon(cairo_t* cr, std::initializer_list<double> xy);

// Flat colour, a shade crescent along the lower left edge and nothing else.
void shaded(cairo_t* cr, const PathFn& path, Rgb base, double shadeDepth = 4.0);
// The same with the outline drawn under it.
void outlined(cairo_t* cr, const PathFn& path, Rgb base, double shadeDepth = 4.0,
              double outline = kOutline);
// A soft highlight blob clipped to nothing (the caller positions it inside the shape).
void highlight(cairo_t* cr, double cx, double cy, double rx, double ry, double angleDeg = 0,
               double alpha = 0.55);
// A line in the outline colour, round caps.
void inkLine(cairo_t* cr, double width);

// Linear vertical gradient fill of the whole clip (image space, top colour first).
void verticalGradient(cairo_t* cr, double top, double bottom, Rgb topColor, Rgb bottomColor);

// A repeatable pseudo-random sequence so that the pictures never change between builds.
class Noise {
public:
    explicit Noise(unsigned seed) : state_(seed * 2654435761u + 1u) {}
    double next();  // 0 .. 1
    double range(double lo, double hi) { return lo + (hi - lo) * next(); }

private:
    unsigned state_;
};

}  // namespace assetgen::draw
