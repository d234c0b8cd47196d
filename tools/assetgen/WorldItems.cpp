// Things the rabbit collects: coins, tickets, prop boxes, the spare gem and the plain sparkle.
#include <cmath>

#include "DrawKit.h"
#include "SheetPacker.h"
#include "World.h"

namespace assetgen::world {

using namespace draw;

namespace {

constexpr Rgb kGold = hex(0xf6c431);
constexpr Rgb kDeepGold = hex(0xd99a1e);

// A coin turning about its vertical axis: `turn` 0 faces the viewer, 1 shows the edge.
cairo_surface_t* coin(double turn) {
    Canvas c(44, 44);
    cairo_t* cr = c.cr();
    figureSpace(cr, 22, 22);
    // The width follows the cosine of the angle: turn 1/3 gives 30 degrees and 0.87 of the full
    // width, while turn 1 gives 0, which the floor raises to 0.18 so that the edge-on coin is
    // still a sliver about 6 px wide.
    const double sx = std::max(0.18, std::fabs(std::cos(turn * M_PI / 2)));
    outlined(
        cr, [sx](cairo_t* k) { ellipse(k, 0, 0, 17 * sx, 17); }, kGold, 4);
    cairo_new_path(cr);
    ellipse(cr, 0, 0, 11 * sx, 11);
    setColor(cr, kDeepGold);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    if (sx > 0.5) {
        // A little carrot stamped on the face.
        cairo_save(cr);
        // Squeezing the stamp by the same factor keeps it flat on the turning face; the saved
        // state stops the highlight below from being squeezed twice.
        cairo_scale(cr, sx, 1);
        polygon(cr, {-3, 5, 3, 5, 0, -7});
        setColor(cr, kDeepGold);
        cairo_fill(cr);
        polygon(cr, {-1, 5, -3, 9, 0, 7, 3, 9, 1, 5});
        cairo_fill(cr);
        cairo_restore(cr);
    }
    highlight(cr, -6 * sx, 7, 4 * sx, 5, 0, 0.7);
    return c.release();
}

cairo_surface_t* ticket(int frame) {
    Canvas c(56, 40);
    cairo_t* cr = c.cr();
    figureSpace(cr, 28, 20);
    // Over four frames the sine gives 0, 1, 0, -1, so the ticket rocks by 0.08 radians, about 4.6
    // degrees, either way through level.
    cairo_rotate(cr, 0.08 * std::sin(frame * M_PI / 2));
    auto shape = [](cairo_t* k) {
        cairo_move_to(k, -22, 12);
        cairo_line_to(k, 22, 12);
        cairo_arc_negative(k, 22, 0, 4, M_PI / 2, -M_PI / 2);
        cairo_line_to(k, 22, -12);
        cairo_line_to(k, -22, -12);
        cairo_arc_negative(k, -22, 0, 4, -M_PI / 2, M_PI / 2);
        cairo_close_path(k);
    };
    outlined(cr, shape, hex(0xffd95a), 3);
    cairo_new_path(cr);
    cairo_move_to(cr, 10, 10);
    cairo_line_to(cr, 10, -10);
    static const double kDash[] = {2.5, 2.5};
    cairo_set_dash(cr, kDash, 2, 0);
    setColor(cr, hex(0xc9772a));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // The dash pattern belongs to the context and outlives the stroke, so it is cleared before
    // anything else is drawn.
    cairo_set_dash(cr, nullptr, 0, 0);
    // Star on the stub side.
    cairo_new_path(cr);
    for (int i = 0; i < 10; ++i) {
        const double a = M_PI / 2 + i * M_PI / 5, r = i % 2 ? 3.5 : 8;
        const double x = -6 + r * std::cos(a), y = r * std::sin(a);
        i ? cairo_line_to(cr, x, y) : cairo_move_to(cr, x, y);
    }
    cairo_close_path(cr);
    setColor(cr, hex(0xe0513a));
    cairo_fill(cr);
    // A glint sweeping across.
    const double gx = -24 + frame * 16;
    cairo_save(cr);
    cairo_new_path(cr);
    shape(cr);
    // Reusing the outline's shape as the clip cuts the slanted stripe off at the ticket's border.
    // A clip can only shrink, so the surrounding save and restore are what lift it again.
    cairo_clip(cr);
    polygon(cr, {gx, 14, gx + 6, 14, gx - 2, -14, gx - 8, -14});
    cairo_set_source_rgba(cr, 1, 1, 1, 0.55);
    cairo_fill(cr);
    cairo_restore(cr);
    return c.release();
}

// A glass-fronted box with gold corners; the prop icon is added inside by the game.
cairo_surface_t* propBox(int frame) {
    Canvas c(64, 64);
    cairo_t* cr = c.cr();
    figureSpace(cr, 32, 32);
    const double s = 1 + 0.03 * std::sin(frame * M_PI / 2);
    cairo_scale(cr, s, s);
    outlined(
        cr, [](cairo_t* k) { roundRect(k, -27, -27, 54, 54, 10); }, hex(0x9fdcf2), 4);
    cairo_new_path(cr);
    roundRect(cr, -21, -21, 42, 42, 7);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
    cairo_fill(cr);
    for (int i = 0; i < 4; ++i) {
        const double x = i % 2 ? 20 : -20, y = i / 2 ? 20 : -20;
        outlined(
            cr, [x, y](cairo_t* k) { ellipse(k, x, y, 6, 6); }, kGold, 2, 4);
    }
    const double g = -18 + frame * 9;
    cairo_new_path(cr);
    polygon(cr, {g, 22, g + 7, 22, g - 5, -22, g - 12, -22});
    cairo_set_source_rgba(cr, 1, 1, 1, 0.4);
    cairo_fill(cr);
    return c.release();
}

cairo_surface_t* gem(int frame) {
    Canvas c(40, 40);
    cairo_t* cr = c.cr();
    figureSpace(cr, 20, 20);
    cairo_translate(cr, 0, 2 * std::sin(frame * M_PI / 2));
    outlined(
        cr,
        [](cairo_t* k) {
            polygon(k, {-13, 5, -7, 13, 7, 13, 13, 5, 0, -14});
        },
        hex(0x5ad1c4), 4);
    cairo_new_path(cr);
    // Shares the outline's two side corners and bottom tip, so the darker facet fits exactly and
    // leaves a lighter crown from y = 5 to 13.
    polygon(cr, {-13, 5, 13, 5, 0, -14});
    setColor(cr, hex(0x36a79c));
    cairo_fill(cr);
    highlight(cr, -4, 9, 3, 2, 0, 0.8);
    return c.release();
}

cairo_surface_t* sparkle(int frame) {
    Canvas c(40, 40);
    cairo_t* cr = c.cr();
    figureSpace(cr, 20, 20);
    // The four frames give r = 10, 15, 10, 5 while the inner corners stay at 3. At r = 5 the line
    // between two tips passes through (2.5, 2.5), inside the corner at (3, 3), so the star shrinks
    // to a blunt octagon there.
    const double r = 10 + 5 * std::sin(frame * M_PI / 2);
    cairo_rotate(cr, frame * 0.2);
    outlined(
        cr,
        [r](cairo_t* k) {
            polygon(k, {0, r, 3, 3, r, 0, 3, -3, 0, -r, -3, -3, -r, 0, -3, 3});
        },
        hex(0xfff0a0), 2, 4);
    return c.release();
}

}  // namespace

void writeItemSheet(GenContext& ctx) {
    SheetPacker sheet("Animation/items");
    // Dividing by 3.0 keeps the fraction: the turns are 0, 1/3, 2/3, 1, 4/3 and 5/3, and turn 2
    // would only repeat the first frame.
    for (int i = 0; i < 6; ++i) sheet.add("coin_" + std::to_string(i + 1) + ".png", coin(i / 3.0));
    for (int i = 0; i < 4; ++i) {
        const std::string n = std::to_string(i + 1);
        sheet.add("ticket_" + n + ".png", ticket(i));
        sheet.add("prop_box_" + n + ".png", propBox(i));
        sheet.add("gem_" + n + ".png", gem(i));
        sheet.add("sparkle_" + n + ".png", sparkle(i));
    }
    sheet.write(ctx);
}

}  // namespace assetgen::world
