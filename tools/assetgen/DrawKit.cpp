/*
 * Implements the shared drawing helpers on cairo. The shape functions only add to the current
 * path, and colouring is a separate step, so callers can join several shapes before one fill or
 * stroke. Outlined figures build on this by replaying a path callback for the ink, the shade and
 * the base colour.
 */
#include "DrawKit.h"

#include <cmath>
#include <stdexcept>

namespace assetgen::draw {

// Linear and not clamped: t of 0 gives a, 1 gives b.
Rgb mix(Rgb a, Rgb b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Canvas::Canvas(int width, int height)
    : width_(width),
      height_(height),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      cr_(cairo_create(surface_)) {
    // A context made on a failed surface is itself in error, so one check covers both.
    if (cairo_status(cr_) != CAIRO_STATUS_SUCCESS) throw std::runtime_error("cairo canvas");
    cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
}

Canvas::~Canvas() {
    if (cr_) cairo_destroy(cr_);
    if (surface_) cairo_surface_destroy(surface_);
}

cairo_surface_t* Canvas::release() {
    cairo_destroy(cr_);
    // The null pointers tell the destructor that nothing is left to free.
    cr_ = nullptr;
    cairo_surface_t* s = surface_;
    surface_ = nullptr;
    cairo_surface_flush(s);
    return s;
}

void figureSpace(cairo_t* cr, double x, double y) {
    cairo_translate(cr, x, y);
    cairo_scale(cr, 1, -1);
}

void setColor(cairo_t* cr, Rgb c, double alpha) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry, double angleDeg) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angleDeg * M_PI / 180.0);
    // A unit circle is stretched by the matrix, so neither radius may be 0. Restoring before any
    // stroke keeps the line width even; the path itself survives the restore.
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_close_path(cr);
    cairo_restore(cr);
}

// The radius should not exceed half the shorter side, or the corner arcs overlap.
void roundRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void polygon(cairo_t* cr, std::initializer_list<double> xy) {
    const double* p = xy.begin();
    // Needs at least one x, y pair; an odd value at the end is ignored.
    cairo_move_to(cr, p[0], p[1]);
    for (std::size_t i = 2; i + 1 < xy.size(); i += 2) cairo_line_to(cr, p[i], p[i + 1]);
    cairo_close_path(cr);
}

void shaded(cairo_t* cr, const PathFn& path, Rgb base, double shadeDepth) {
    cairo_save(cr);
    cairo_new_path(cr);
    path(cr);
    // Keeps the path, so the shade fills the whole shape and the clip then confines the shifted
    // copy to it.
    cairo_clip_preserve(cr);
    setColor(cr, darker(base, 0.3));
    cairo_fill(cr);
    // The base colour shifted up and to the right leaves the shade as a crescent. The shift is
    // measured in device pixels so it reads the same in y-up and y-down spaces.
    double dx = shadeDepth * 0.6, dy = -shadeDepth;
    // A depth of 4 means 2.4 device pixels right and 4 up, whatever the scale or flip.
    cairo_device_to_user_distance(cr, &dx, &dy);
    cairo_translate(cr, dx, dy);
    path(cr);
    setColor(cr, base);
    cairo_fill(cr);
    cairo_restore(cr);
}

void outlined(cairo_t* cr, const PathFn& path, Rgb base, double shadeDepth, double outline) {
    cairo_save(cr);
    cairo_new_path(cr);
    path(cr);
    setColor(cr, kInk);
    cairo_set_line_width(cr, outline);
    cairo_stroke(cr);
    cairo_restore(cr);
    // Comes after the stroke to cover its inner half, along with ink where parts of the path
    // overlap.
    shaded(cr, path, base, shadeDepth);
}

void highlight(cairo_t* cr, double cx, double cy, double rx, double ry, double angleDeg,
               double alpha) {
    cairo_new_path(cr);
    ellipse(cr, cx, cy, rx, ry, angleDeg);
    cairo_set_source_rgba(cr, 1, 1, 1, alpha);
    cairo_fill(cr);
}

void inkLine(cairo_t* cr, double width) {
    setColor(cr, kInk);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

void verticalGradient(cairo_t* cr, double top, double bottom, Rgb topColor, Rgb bottomColor) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, top, 0, bottom);
    cairo_pattern_add_color_stop_rgb(p, 0, topColor.r, topColor.g, topColor.b);
    cairo_pattern_add_color_stop_rgb(p, 1, bottomColor.r, bottomColor.g, bottomColor.b);
    cairo_set_source(cr, p);
    // Paints the whole clip and ignores the current path; beyond top and bottom the end colours
    // continue.
    cairo_paint(cr);
    cairo_pattern_destroy(p);
}

double Noise::next() {
    // A state of 0 would stay 0 for good. The low 24 bits are divided by 2^24, so the result can
    // be 0 but stays below 1.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return (state_ & 0xffffff) / double(0x1000000);
}

}  // namespace assetgen::draw
