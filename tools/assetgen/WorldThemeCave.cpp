// Cave: deep indigo to violet, slate rock with a mossy top, teal crystals and lantern glow. The
// walking surface is 9 px below the cells' top edge, among the moss tufts.
#include <cmath>

#include "DrawScenery.h"
#include "WorldScenes.h"

namespace assetgen::world {

using namespace draw;

namespace {

constexpr Rgb kRock = hex(0x5d667c);
constexpr Rgb kMoss = hex(0x6fae4e);
constexpr Rgb kCrystal = hex(0x4fd6c8);

void crystal(cairo_t* cr, double x, double y, double size, double lean) {
    outlined(
        cr,
        [=](cairo_t* k) {
            // The base sits at (x, y) and the tip rises 1.1 times the size above it, as y runs
            // down: size 18 gives a tip 19.8 px up. The lean is in radians, and the path keeps its
            // lean after the restore.
            cairo_save(k);
            cairo_translate(k, x, y);
            cairo_rotate(k, lean);
            polygon(k, {-size * 0.35, 0, -size * 0.3, -size * 0.8, 0, -size * 1.1, size * 0.3,
                        -size * 0.8, size * 0.35, 0});
            cairo_restore(k);
        },
        kCrystal, 3, 5);
}

void caveGround(cairo_t* cr, int h) {
    cairo_new_path(cr);
    cairo_rectangle(cr, 0, 12, kCellPeriod, h - 12);
    setColor(cr, kRock);
    cairo_fill(cr);
    for (int band = 0; band < 3; ++band) {
        // The cracks lie at y = 50, 84 and 118, and each ends at the height it started from, so it
        // meets its copy in the next period.
        const double y = 50 + band * 34;
        cairo_new_path(cr);
        cairo_move_to(cr, 0, y);
        cairo_curve_to(cr, 40, y - 6, 86, y + 8, kCellPeriod, y);
        setColor(cr, darker(kRock, 0.3));
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
    cairo_new_path(cr);
    ellipse(cr, 30, 80, 14, 8);
    ellipse(cr, 96, 118, 11, 6);
    setColor(cr, lighter(kRock, 0.15));
    cairo_fill(cr);
    crystal(cr, 84, 70, 18, 0.3);
    // Moss: a band with tufts poking up to the picture's top edge.
    auto moss = [](cairo_t* k) {
        cairo_move_to(k, 0, 9);
        for (int i = 0; i < 9; ++i) {
            // Nine tufts of 14 px fill the 126 px period, each rising from y = 9 to 1 and back.
            // The lower edge then runs from right to left in the same steps, so the outline closes
            // without crossing itself.
            const double x = i * kCellPeriod / 9.0;
            cairo_curve_to(k, x + 3, 9, x + 4, 1, x + 7, 1);
            cairo_curve_to(k, x + 9, 1, x + 10, 9, kCellPeriod / 9.0 * (i + 1), 9);
        }
        cairo_line_to(k, kCellPeriod, 22);
        for (int i = 8; i >= 0; --i) {
            const double x = i * kCellPeriod / 9.0;
            cairo_curve_to(k, x + 10, 30, x + 4, 30, x, 22);
        }
        cairo_close_path(k);
    };
    // The ink goes on before the fill, which covers the inner half of the 5 px stroke and leaves a
    // thin rim outside the moss.
    cairo_new_path(cr);
    moss(cr);
    setColor(cr, kInk);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    shaded(cr, moss, kMoss, 4);
}

cairo_surface_t* caveBack() {
    Canvas c(960, 640);
    cairo_t* cr = c.cr();
    verticalGradient(cr, 0, 640, hex(0x1b1640), hex(0x4d2d70));
    // All the scattered shapes below draw from this one sequence, so adding or removing a next()
    // call changes the shapes that come after it.
    Noise n(11);
    // Far wall shapes and stalactites.
    for (int layer = 0; layer < 2; ++layer) {
        const Rgb col = layer ? hex(0x2d2258) : hex(0x3a2c66);
        cairo_new_path(cr);
        cairo_move_to(cr, 0, 0);
        for (int x = 0; x <= 960; x += 48) {
            // The nearer layer is darker and hangs 30 px lower. Each step makes one spike, down at
            // x + 24 and back up at x + 48; the last runs past the right edge so that no gap shows
            // there.
            const double d = 40 + 70 * n.next() + layer * 30;
            cairo_line_to(cr, x + 24, d);
            cairo_line_to(cr, x + 48, 10 + 20 * n.next());
        }
        cairo_line_to(cr, 960, 0);
        cairo_close_path(cr);
        setColor(cr, col);
        cairo_fill(cr);
    }
    for (int i = 0; i < 5; ++i) {
        const double x = 60 + i * 200 + 40 * n.next(), y = 430 + 60 * n.next();
        cairo_new_path(cr);
        ellipse(cr, x, y + 120, 150, 70);
        setColor(cr, hex(0x251c4c));
        cairo_fill(cr);
    }
    for (int i = 0; i < 9; ++i) {
        const double x = 40 + i * 110 + 30 * n.next(), y = 470 + 90 * n.next();
        // The glow goes under both crystals, so it lights the wall without washing them out.
        glow(cr, x, y - 10, 40, kCrystal, 0.35);
        crystal(cr, x, y, 20 + 14 * n.next(), -0.3 + 0.6 * n.next());
        crystal(cr, x + 14, y + 4, 12, 0.5);
    }
    for (int i = 0; i < 3; ++i) {
        // Lanterns hang at x = 180, 480 and 780, the middle one 40 px lower. The cord stops at y -
        // 22, the top of the lantern.
        const double x = 180 + i * 300, y = 150 + 40 * (i % 2);
        glow(cr, x, y, 120, hex(0xffc65a), 0.45);
        cairo_new_path(cr);
        cairo_move_to(cr, x, 0);
        cairo_line_to(cr, x, y - 22);
        inkLine(cr, 2);
        outlined(
            cr, [x, y](cairo_t* k) { roundRect(k, x - 12, y - 22, 24, 34, 6); }, hex(0xffd36a), 4,
            5);
    }
    return c.release();
}

}  // namespace

ThemeArt caveArt() {
    // The null middle makes writeTheme leave that frame out, and 150 is the height that reaches
    // caveGround as h. Each call paints a new back picture.
    return {"cave", caveBack(), nullptr, 150, caveGround, {}};
}

}  // namespace assetgen::world
