/*
 * Draws reusable scenery pieces from the basic shapes, colours and ellipses of the drawing kit.
 * Each call paints straight onto the given context, and the repeat helper can wrap any such
 * drawing for tiles that join at the sides.
 */
#include "DrawScenery.h"

#include <cmath>

namespace assetgen::draw {

void cloud(cairo_t* cr, double x, double y, double size, Rgb color) {
    auto shape = [=](cairo_t* k) {
        ellipse(k, x, y, size, size * 0.55);
        ellipse(k, x - size * 0.55, y + size * 0.1, size * 0.5, size * 0.4);
        ellipse(k, x + size * 0.6, y + size * 0.12, size * 0.45, size * 0.35);
        ellipse(k, x - size * 0.1, y - size * 0.3, size * 0.5, size * 0.45);
        ellipse(k, x + size * 0.3, y - size * 0.25, size * 0.45, size * 0.4);
    };
    cairo_save(cr);
    cairo_new_path(cr);
    shape(cr);
    setColor(cr, darker(color, 0.35));
    cairo_set_line_width(cr, 5);
    // The ink comes before the fill, which hides the lines where the five ellipses overlap and
    // leaves about 2.5 units around the cloud.
    cairo_stroke(cr);
    cairo_new_path(cr);
    shape(cr);
    setColor(cr, color);
    cairo_fill(cr);
    highlight(cr, x - size * 0.2, y - size * 0.35, size * 0.45, size * 0.18, 0, 0.6);
    cairo_restore(cr);
}

void periodic(cairo_t* cr, double period, const PathFn& content) {
    // Copies at -period, 0 and +period carry whatever crosses one side over to the other. With a
    // period of 960, a shape spanning 920 to 980 also appears at -40 to 20.
    for (int k = -1; k <= 1; ++k) {
        cairo_save(cr);
        cairo_translate(cr, k * period, 0);
        content(cr);
        cairo_restore(cr);
    }
}

void glow(cairo_t* cr, double x, double y, double radius, Rgb color, double alpha) {
    cairo_pattern_t* p = cairo_pattern_create_radial(x, y, 0, x, y, radius);
    cairo_pattern_add_color_stop_rgba(p, 0, color.r, color.g, color.b, alpha);
    // Same colour with zero alpha, so the disc fades out without a visible rim.
    cairo_pattern_add_color_stop_rgba(p, 1, color.r, color.g, color.b, 0);
    cairo_set_source(cr, p);
    cairo_new_path(cr);
    cairo_arc(cr, x, y, radius, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void flower(cairo_t* cr, double x, double y, double r, Rgb petal, Rgb centre) {
    cairo_new_path(cr);
    for (int i = 0; i < 5; ++i) {
        // Petals stand 72 degrees apart, the first towards negative y. With r 10 their centres lie
        // 7 out and they reach 12.5.
        const double a = i * 2 * M_PI / 5 - M_PI / 2;
        ellipse(cr, x + r * 0.7 * std::cos(a), y + r * 0.7 * std::sin(a), r * 0.55, r * 0.55);
    }
    setColor(cr, kInk);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke_preserve(cr);
    setColor(cr, petal);
    cairo_fill(cr);
    cairo_new_path(cr);
    ellipse(cr, x, y, r * 0.4, r * 0.4);
    setColor(cr, centre);
    cairo_fill(cr);
}

}  // namespace assetgen::draw
