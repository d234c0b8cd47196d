// Garden: light sky with puffy clouds, pink rose hedges, hedge-topped soil, roses, topiary and
// little fences.
#include <cmath>

#include "DrawScenery.h"
#include "WorldScenes.h"

namespace assetgen::world {

using namespace draw;

namespace {

// Draws the garden theme and returns it through gardenArt as a ThemeArt: two finished background
// layers, a list of finished decorations, and gardenGround as a function that runs only when its
// receiver calls it. Shapes are handed to the drawing helpers as callbacks that build a path, and
// later shapes cover earlier ones, so the order of calls is the stacking order. The ground and
// layers count y downward from the top, the decorations upward from the foot line set in deco.
constexpr Rgb kSoil = hex(0x9c6c45);
constexpr Rgb kHedge = hex(0x4f9d48);
constexpr Rgb kRose = hex(0xf07aa0);

void gardenGround(cairo_t* cr, int h) {
    cairo_new_path(cr);
    cairo_rectangle(cr, 0, 0, kCellPeriod, h);
    setColor(cr, kSoil);
    cairo_fill(cr);
    for (int row = 0; row < 7; ++row) {
        for (int i = 0; i < 3; ++i) {
            // Odd rows shift by 21, half the 42 px step, to stagger the specks: row 0 starts at x
            // = 20, row 1 at 41. The rows end at y = 70 + 6 * 40 = 310 whatever h is.
            const double x = 20 + i * 42 + (row % 2) * 21, y = 70 + row * 40;
            cairo_new_path(cr);
            ellipse(cr, x, y, 6, 4);
            setColor(cr, darker(kSoil, 0.25));
            cairo_fill(cr);
        }
    }
    auto hedge = [](cairo_t* k) {
        cairo_move_to(k, 0, 0);
        cairo_line_to(k, kCellPeriod, 0);
        cairo_line_to(k, kCellPeriod, 30);
        for (int i = 4; i >= 0; --i) {
            // Dividing by 4.0 keeps the fraction, 31.5 px per lobe for a period of 126. Each lobe
            // dips to 40 and comes back to 30, so the left and right ends match when the ground
            // repeats.
            const double x = i * kCellPeriod / 4.0;
            cairo_curve_to(k, x + 30, 30, x + 26, 42, x + 16, 40);
            cairo_curve_to(k, x + 6, 38, x + 4, 30, x, 30);
        }
        cairo_close_path(k);
    };
    cairo_new_path(cr);
    hedge(cr);
    setColor(cr, kInk);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    shaded(cr, hedge, kHedge, 6);
    for (int i = 0; i < 3; ++i) {
        // The middle flower sits 6 px lower; with its centre at 24 and a size of 5 it ends at 29,
        // just above the hedge's base line at 30.
        flower(cr, 22 + i * 42, 18 + (i % 2) * 6, 5, hex(0xfff2f6), hex(0xf2c230));
    }
    highlight(cr, 63, 5, 52, 2, 0, 0.35);
}

cairo_surface_t* gardenBack() {
    Canvas c(960, 640);
    cairo_t* cr = c.cr();
    verticalGradient(cr, 123, 640, hex(0xa8dcff), hex(0xeaf8ff));
    cloud(cr, 160, 220, 70, hex(0xffffff));
    cloud(cr, 470, 300, 50, hex(0xffffff));
    cloud(cr, 760, 200, 80, hex(0xffffff));
    cloud(cr, 900, 420, 40, hex(0xffffff));
    cloud(cr, 330, 460, 36, hex(0xffffff));
    return c.release();
}

cairo_surface_t* gardenMiddle() {
    Canvas c(961, 200);
    cairo_t* cr = c.cr();
    periodic(cr, 960, [](cairo_t* k) {
        for (int i = 0; i < 8; ++i) {
            // Bushes are 132 wide on a 120 px step, so neighbours overlap by 12 px. The last one
            // spans 834 to 966 and crosses the 960 px period, which is why this is drawn through
            // periodic. Heights cycle through 30, 42 and 54, and the eighth (42) still differs
            // from the first (30) across the seam.
            const double x = i * 120 + 60, top = 30 + (i % 3) * 12;
            outlined(
                k, [=](cairo_t* q) { roundRect(q, x - 66, top, 132, 200, 40); }, hex(0x5aa85a), 6,
                5);
            // A seed per bush keeps its roses independent: changing the number of roses on one
            // bush leaves the others as they were.
            Noise n(i + 3);
            for (int r = 0; r < 7; ++r) {
                const double rx = x - 44 + 88 * n.next(), ry = top + 16 + 60 * n.next();
                flower(k, rx, ry, 7, kRose, hex(0xc0406a));
            }
        }
    });
    return c.release();
}

cairo_surface_t* deco(int w, int h, const PathFn& art) {
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    figureSpace(cr, w / 2.0, h - kDecorationFoot);
    art(cr);
    return c.release();
}

// Works in the upward space of deco, from the foot line to top. The blossom has to be drawn after
// it to cover the stem's blunt end.
void stem(cairo_t* cr, double x, double top) {
    cairo_new_path(cr);
    cairo_move_to(cr, x, 0);
    cairo_line_to(cr, x, top);
    setColor(cr, kInk);
    cairo_set_line_width(cr, 5);
    cairo_stroke_preserve(cr);
    setColor(cr, hex(0x4f9a3a));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
}

std::vector<Decoration> gardenDecorations() {
    std::vector<Decoration> d;
    d.push_back({"garden_deco_fence.png", deco(120, 60, [](cairo_t* cr) {
                     outlined(
                         cr,
                         [](cairo_t* k) {
                             // The rails come first so that the posts stand in front. They reach x
                             // = 58, 4 px beyond the outer posts, whose edges are at 48 + 6 = 54.
                             roundRect(k, -58, 12, 116, 7, 2);
                             roundRect(k, -58, 30, 116, 7, 2);
                         },
                         hex(0xfaf6ee), 2, 5);
                     for (int i = 0; i < 5; ++i) {
                         const double x = -48 + i * 24;
                         outlined(
                             cr,
                             [x](cairo_t* k) {
                                 polygon(k, {x - 6, 0, x + 6, 0, x + 6, 38, x, 46, x - 6, 38});
                             },
                             hex(0xfaf6ee), 3, 5);
                     }
                 })});
    d.push_back({"garden_deco_roses.png", deco(100, 74, [](cairo_t* cr) {
                     outlined(
                         cr,
                         [](cairo_t* k) {
                             ellipse(k, -18, 20, 28, 22);
                             ellipse(k, 18, 24, 30, 26);
                         },
                         kHedge, 5);
                     flower(cr, -22, 28, 8, kRose, hex(0xc0406a));
                     flower(cr, 10, 38, 8, hex(0xfff0f4), hex(0xf2c230));
                     flower(cr, 28, 20, 8, kRose, hex(0xc0406a));
                 })});
    d.push_back({"garden_deco_topiary.png", deco(80, 110, [](cairo_t* cr) {
                     outlined(
                         cr,
                         [](cairo_t* k) {
                             polygon(k, {-16, 0, 16, 0, 12, 18, -12, 18});
                         },
                         hex(0xd86a3e), 3);
                     outlined(
                         cr, [](cairo_t* k) { roundRect(k, -3, 18, 6, 20, 2); }, hex(0x8a5a3a), 1,
                         4);
                     // The ball spans 62 - 28 = 34 to 90 and so overlaps the trunk, which ends at
                     // 38; painting it last hides the joint.
                     outlined(
                         cr, [](cairo_t* k) { ellipse(k, 0, 62, 28, 28); }, kHedge, 6);
                     highlight(cr, 8, 74, 9, 5, -20, 0.35);
                 })});
    d.push_back({"garden_deco_tulips.png", deco(60, 56, [](cairo_t* cr) {
                     for (int i = 0; i < 3; ++i) {
                         const double x = -18 + i * 18, top = 26 + (i % 2) * 8;
                         stem(cr, x, top);
                         outlined(
                             cr,
                             [x, top](cairo_t* k) {
                                 // A flat list of x, y pairs tracing a three-pointed cup. Its base
                                 // is at top, where the stem ends; for the middle tulip that is
                                 // 34, with the highest point at 46.
                                 polygon(k,
                                         {x - 7, top + 10, x - 3.5, top + 5, x, top + 12, x + 3.5,
                                          top + 5, x + 7, top + 10, x + 6, top, x - 6, top});
                             },
                             i == 1 ? hex(0xf2c230) : hex(0xe8504a), 2, 5);
                     }
                 })});
    return d;
}

}  // namespace

ThemeArt gardenArt() {
    return {"garden", gardenBack(), gardenMiddle(), 350, gardenGround, gardenDecorations()};
}

}  // namespace assetgen::world
