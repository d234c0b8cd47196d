// Forest: morning blue to pale gold sky, a blue-green far tree line, earth with a grass lip,
// mushrooms, ferns and flowers along the foot of the blocks.
#include <cmath>

#include "DrawScenery.h"
#include "WorldScenes.h"

namespace assetgen::world {

using namespace draw;

namespace {

// Draws the forest theme with cairo and bundles it as one ThemeArt. forestArt is the way in: it
// renders the back layer, the middle layer and the decorations at once, but passes forestGround on
// as a function to be called later with a context and a height. Ground and layers count y
// downward, while deco moves the origin to the foot line and lets y grow upward for the art
// callback it runs. Colours and the random seed are fixed, so repeated runs give the same
// pictures.
constexpr Rgb kEarth = hex(0x8d5b3b);
constexpr Rgb kGrass = hex(0x70c24c);

// Paints one period of ground that has to join itself left to right. Only the base rectangle
// follows h; the wavy lines and stones sit at fixed heights, so a taller h just adds plain earth
// below them.
void forestGround(cairo_t* cr, int h) {
    cairo_new_path(cr);
    cairo_rectangle(cr, 0, 0, kCellPeriod, h);
    setColor(cr, kEarth);
    cairo_fill(cr);
    for (int band = 0; band < 8; ++band) {
        const double y = 60 + band * 44;
        cairo_new_path(cr);
        cairo_move_to(cr, 0, y);
        // Equal y at both ends lets the line meet itself at the seam, while the control points
        // bend it down and then up in between. The last band lies at 60 + 7 * 44 = 368.
        cairo_curve_to(cr, 42, y + 8, 84, y - 8, kCellPeriod, y);
        setColor(cr, darker(kEarth, 0.25));
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
    }
    for (int i = 0; i < 4; ++i) {
        const double x = 20 + i * 30, y = 80 + i * 80;
        outlined(
            cr, [x, y](cairo_t* k) { ellipse(k, x, y, 10, 7); }, hex(0xb9a592), 2, 4);
    }
    // Only appends to the path, so the caller has to clear it first. The loop walks leftward from
    // the right edge in sixths of the period and returns to y = 18 after each tuft, which keeps
    // both edges at one height. With a period of 126, i = 5 goes from (126, 18) through (113, 26)
    // to (105, 18).
    auto grass = [](cairo_t* k) {
        cairo_move_to(k, 0, 0);
        cairo_line_to(k, kCellPeriod, 0);
        cairo_line_to(k, kCellPeriod, 18);
        for (int i = 6; i >= 0; --i) {
            const double x = i * kCellPeriod / 6.0;
            cairo_curve_to(k, x + 14, 18, x + 12, 28, x + 8, 26);
            cairo_curve_to(k, x + 4, 24, x + 3, 18, x, 18);
        }
        cairo_close_path(k);
    };
    // Ink goes first: the 5 px stroke is centred on the path, so the grass painted next hides its
    // inner half and 2.5 px stay visible under the tufts.
    cairo_new_path(cr);
    grass(cr);
    setColor(cr, kInk);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    shaded(cr, grass, kGrass, 5);
    highlight(cr, 63, 5, 50, 2, 0, 0.4);
}

cairo_surface_t* forestBack() {
    Canvas c(960, 640);
    cairo_t* cr = c.cr();
    verticalGradient(cr, 128, 560, hex(0x8cc7ef), hex(0xf6e4a6));
    glow(cr, 760, 250, 130, hex(0xfff3b0), 0.8);
    outlined(
        cr, [](cairo_t* k) { ellipse(k, 760, 250, 42, 42); }, hex(0xffe278), 4, 5);
    cloud(cr, 200, 230, 60, hex(0xffffff));
    cloud(cr, 520, 180, 45, hex(0xfdfbf2));
    cloud(cr, 880, 340, 40, hex(0xffffff));
    // Hills 260 px apart with a half width of 220 overlap and leave no gap at the bottom; their
    // tops reach y = 600 - 130 = 470.
    for (int i = 0; i < 4; ++i) {
        cairo_new_path(cr);
        ellipse(cr, 120 + i * 260, 600, 220, 130);
        setColor(cr, mix(hex(0x9fcfb0), hex(0xf6e4a6), 0.3));
        cairo_fill(cr);
    }
    return c.release();
}

cairo_surface_t* forestMiddle() {
    Canvas c(961, 384);
    cairo_t* cr = c.cr();
    const Rgb far = hex(0x4f9f95), nearer = hex(0x3d8a80);
    periodic(cr, 960, [&](cairo_t* k) {
        // Seeded inside the callback so that each call replays the same trees; a generator living
        // outside would make repeated copies differ. Every tree takes three values in a fixed
        // order (x, top, r), so one more draw would shift all the trees after it.
        Noise n(5);
        for (int row = 0; row < 2; ++row) {
            for (int i = 0; i < 12; ++i) {
                const double x = i * 80 + row * 40 + 10 * n.next();
                const double top = 60 + row * 50 + 40 * n.next(), r = 46 + 12 * n.next();
                const Rgb col = row ? nearer : far;
                cairo_new_path(k);
                // The trunk starts inside the crown, which is painted afterwards and hides its
                // upper end. For top = 60 and r = 46 it begins at 83, while the crown covers 60 to
                // 152.
                cairo_rectangle(k, x - 6, top + r * 0.5, 12, 384);
                setColor(k, darker(col, 0.4));
                cairo_fill(k);
                outlined(
                    k,
                    [=](cairo_t* q) {
                        ellipse(q, x, top + r, r, r);
                        ellipse(q, x - r * 0.5, top + r * 1.4, r * 0.7, r * 0.6);
                        ellipse(q, x + r * 0.5, top + r * 1.4, r * 0.7, r * 0.6);
                    },
                    col, 6, 5);
                highlight(k, x + r * 0.3, top + r * 0.6, r * 0.35, r * 0.18, -20, 0.25);
            }
        }
    });
    // Painted after the trees to bury their trunks from y = 190 down to the bottom edge, 190 + 194
    // = 384.
    cairo_new_path(cr);
    cairo_rectangle(cr, 0, 190, 961, 194);
    setColor(cr, darker(nearer, 0.2));
    cairo_fill(cr);
    return c.release();
}

cairo_surface_t* deco(int w, int h, const PathFn& art) {
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    figureSpace(cr, w / 2.0, h - kDecorationFoot);
    art(cr);
    return c.release();
}

std::vector<Decoration> forestDecorations() {
    std::vector<Decoration> d;
    d.push_back({"forest_deco_bush.png", deco(130, 80, [](cairo_t* cr) {
                     outlined(
                         cr,
                         [](cairo_t* k) {
                             // The two lower lobes reach y = -4 (22 - 26 and 28 - 32), so the bush
                             // sinks slightly below the foot line instead of balancing on a curve.
                             ellipse(k, -30, 22, 32, 26);
                             ellipse(k, 20, 28, 38, 32);
                             ellipse(k, 0, 46, 28, 20);
                         },
                         hex(0x4fa24a), 6);
                     flower(cr, -28, 34, 6, hex(0xfff6f0), hex(0xf2c230));
                     flower(cr, 26, 44, 6, hex(0xfff6f0), hex(0xf2c230));
                 })});
    d.push_back({"forest_deco_flowers.png", deco(110, 64, [](cairo_t* cr) {
                     for (int i = 0; i < 5; ++i) {
                         const double x = -44 + i * 22, top = 22 + (i % 2) * 14;
                         cairo_new_path(cr);
                         cairo_move_to(cr, x, 0);
                         cairo_line_to(cr, x, top);
                         setColor(cr, kInk);
                         cairo_set_line_width(cr, 5);
                         // The path is kept for the second, narrower stroke, which leaves (5 -
                         // 2.5) / 2 = 1.25 px of ink on either side of the green.
                         cairo_stroke_preserve(cr);
                         setColor(cr, hex(0x4f9a3a));
                         cairo_set_line_width(cr, 2.5);
                         cairo_stroke(cr);
                         flower(cr, x, top, 9, i % 2 ? hex(0xf6a6c0) : hex(0xfff07a),
                                hex(0xe0713a));
                     }
                 })});
    d.push_back({"forest_deco_fern.png", deco(90, 76, [](cairo_t* cr) {
                     for (int f = -1; f <= 1; ++f) {
                         outlined(
                             cr,
                             [f](cairo_t* k) {
                                 cairo_move_to(k, f * 4, 0);
                                 // f leans the frond left, upright or right; f * f lowers both
                                 // outer tips alike, to 56 against 60 in the middle.
                                 cairo_curve_to(k, f * 20, 30, f * 34 + 4, 50, f * 40,
                                                60 - f * f * 4);
                                 cairo_curve_to(k, f * 26, 40, f * 12, 26, f * 4 + 8, 0);
                                 cairo_close_path(k);
                             },
                             hex(0x5fb54a), 3, 5);
                     }
                 })});
    d.push_back({"forest_deco_mushroom.png", deco(70, 74, [](cairo_t* cr) {
                     outlined(
                         cr, [](cairo_t* k) { roundRect(k, -8, 0, 16, 30, 6); }, hex(0xf6ead2), 3);
                     outlined(
                         cr,
                         [](cairo_t* k) {
                             // The cap starts at 26, below the stem's top at 30, so no gap opens
                             // between them. The curve peaks at 26 + 0.75 * 40 = 56, not at its
                             // control height of 66.
                             cairo_move_to(k, -30, 26);
                             cairo_curve_to(k, -30, 66, 30, 66, 30, 26);
                             cairo_close_path(k);
                         },
                         hex(0xe0483c), 5);
                     for (double x : {-14.0, 4.0, 18.0}) {
                         cairo_new_path(cr);
                         ellipse(cr, x, 40 + std::fabs(x) * 0.3, 4.5, 3.5);
                         setColor(cr, hex(0xfff6e6));
                         cairo_fill(cr);
                     }
                 })});
    d.push_back({"forest_deco_stump.png", deco(60, 56, [](cairo_t* cr) {
                     outlined(
                         cr,
                         [](cairo_t* k) {
                             cairo_move_to(k, -22, 0);
                             cairo_line_to(k, -18, 34);
                             cairo_line_to(k, 18, 34);
                             cairo_line_to(k, 22, 0);
                             cairo_close_path(k);
                         },
                         hex(0xa06a40), 4);
                     outlined(
                         cr, [](cairo_t* k) { ellipse(k, 0, 34, 18, 6); }, hex(0xe8c890), 2, 4);
                 })});
    return d;
}

}  // namespace

ThemeArt forestArt() {
    return {"forest", forestBack(), forestMiddle(), 400, forestGround, forestDecorations()};
}

}  // namespace assetgen::world
