// Palace: crimson drapes with gold trim, a colonnade, chequered tiles on red brick, chandeliers,
// banners and vases. The walking surface is 8 px above the cells' top edge; every decoration
// stands on a strip of carpet whose top is that surface, so the rabbit runs on the carpet.
#include <cmath>

#include "DrawScenery.h"
#include "WorldScenes.h"

namespace assetgen::world {

using namespace draw;

namespace {

// Draws the palace theme and returns it through palaceArt as a ThemeArt. The back and middle
// layers and the decorations are rendered on the spot; palaceGround is passed along as a function
// and gets its context and height later. Decorations go through deco, which lays the carpet and
// then lifts the origin onto it, so the art callbacks treat y = 0 as the walking surface. In that
// space y grows upward, whereas the ground and the layers count it downward.
constexpr Rgb kBrick = hex(0xa9463a);
constexpr Rgb kCrimson = hex(0xa3203a);
constexpr Rgb kGold = hex(0xf0c040);
constexpr Rgb kMarble = hex(0xf4ead6);
constexpr double kCarpet = 15 + 8;  // hidden behind the cells, then up to the surface

void palaceGround(cairo_t* cr, int h) {
    cairo_new_path(cr);
    cairo_rectangle(cr, 0, 0, kCellPeriod, h);
    setColor(cr, kBrick);
    cairo_fill(cr);
    // Courses continue for as long as their top line lies above h: h = 100 gives lines at 40, 62
    // and 84. The lowest bricks may run past h. Starting at 40 keeps them clear of the ink line at
    // 33.
    for (int row = 0; row * 22 + 40 < h; ++row) {
        const double y = 40 + row * 22;
        cairo_new_path(cr);
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, kCellPeriod, y);
        for (int i = 0; i < 3; ++i) {
            // Odd courses move by half a brick, giving joints at 21, 63 and 105 instead of 0, 42
            // and 84.
            const double x = i * 42 + (row % 2) * 21;
            cairo_move_to(cr, x, y);
            cairo_line_to(cr, x, y + 22);
        }
        setColor(cr, darker(kBrick, 0.35));
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
    }
    // Chequered tiles: 7 per period (18 px each).
    for (int i = 0; i < 7; ++i) {
        for (int r = 0; r < 2; ++r) {
            cairo_new_path(cr);
            cairo_rectangle(cr, i * 18, 4 + r * 14, 18, 14);
            setColor(cr, (i + r) % 2 ? hex(0x5a1e2a) : kMarble);
            cairo_fill(cr);
        }
    }
    // Laid over the tiles, whose top is at 4, so the gold hides their upper edge; the ink line at
    // 33 does the same for their lower edge at 32.
    cairo_new_path(cr);
    cairo_rectangle(cr, 0, 0, kCellPeriod, 5);
    setColor(cr, kGold);
    cairo_fill(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, 0, 33);
    cairo_line_to(cr, kCellPeriod, 33);
    inkLine(cr, 4);
    cairo_new_path(cr);
    // A 3 px line centred on 1.5 fills 0 to 3 and loses nothing to the top edge. That leaves 3 to
    // 5 of the gold band in view.
    cairo_move_to(cr, 0, 1.5);
    cairo_line_to(cr, kCellPeriod, 1.5);
    inkLine(cr, 3);
}

cairo_surface_t* palaceBack() {
    Canvas c(960, 640);
    cairo_t* cr = c.cr();
    verticalGradient(cr, 0, 640, hex(0x6e1026), hex(0x8a1a30));
    for (int i = 0; i < 16; ++i) {
        const double x = i * 60;
        // One fold per 60 px strip, dark at both sides and clear in the middle, where the gradient
        // below shows. Equal end stops let strip meet strip without a step, also where x = 960
        // meets x = 0.
        cairo_pattern_t* p = cairo_pattern_create_linear(x, 0, x + 60, 0);
        cairo_pattern_add_color_stop_rgba(p, 0, 0.35, 0.03, 0.1, 0.6);
        cairo_pattern_add_color_stop_rgba(p, 0.5, kCrimson.r, kCrimson.g, kCrimson.b, 0.0);
        cairo_pattern_add_color_stop_rgba(p, 1, 0.35, 0.03, 0.1, 0.6);
        cairo_set_source(cr, p);
        cairo_rectangle(cr, x, 0, 60, 640);
        cairo_fill(cr);
        // The context holds its own reference to its source pattern; this drops the one from
        // create, which would otherwise leak on each turn.
        cairo_pattern_destroy(p);
    }
    // Valance with gold trim and tassels along the top.
    cairo_new_path(cr);
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, 960, 0);
    cairo_line_to(cr, 960, 60);
    // Twelve scallops of 80 px, drawn right to left to carry on from (960, 60). They hang to 60 +
    // 0.75 * 40 = 90, and the kept path lets the gold stroke follow the same edge.
    for (int i = 11; i >= 0; --i)
        cairo_curve_to(cr, i * 80 + 60, 100, i * 80 + 20, 100, i * 80, 60);
    cairo_close_path(cr);
    setColor(cr, kCrimson);
    cairo_fill_preserve(cr);
    setColor(cr, kGold);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    for (int i = 0; i < 3; ++i) {
        // A spacing of 320 is a third of the width, so the gap from the last chandelier (800)
        // round to the first (160) is the same as the others.
        const double x = 160 + i * 320, y = 170;
        cairo_new_path(cr);
        cairo_move_to(cr, x, 0);
        cairo_line_to(cr, x, y - 30);
        inkLine(cr, 3);
        glow(cr, x, y, 110, hex(0xffe08a), 0.35);
        outlined(
            cr,
            [x, y](cairo_t* k) {
                cairo_move_to(k, x - 60, y);
                cairo_curve_to(k, x - 50, y + 30, x + 50, y + 30, x + 60, y);
                cairo_curve_to(k, x + 30, y - 10, x - 30, y - 10, x - 60, y);
                cairo_close_path(k);
            },
            kGold, 4, 5);
        for (int k = -2; k <= 2; ++k) {
            // The callback names its context q because it captures the loop's int k. Candles stand
            // at offsets -48 to 48, inside the bowl's half width of 60.
            outlined(
                cr, [x, y, k](cairo_t* q) { roundRect(q, x + k * 24 - 4, y - 22, 8, 16, 3); },
                hex(0xfff6e0), 2, 4);
            glow(cr, x + k * 24, y - 28, 14, hex(0xfff0a0), 0.9);
        }
    }
    return c.release();
}

cairo_surface_t* palaceMiddle() {
    Canvas c(961, 640);
    cairo_t* cr = c.cr();
    periodic(cr, 960, [](cairo_t* k) {
        for (int i = 0; i < 6; ++i) {
            const double x = i * 160 + 80;
            outlined(
                k, [x](cairo_t* q) { cairo_rectangle(q, x - 22, 150, 44, 520); }, kMarble, 8, 5);
            for (int f = -1; f <= 1; ++f) {
                cairo_new_path(k);
                cairo_move_to(k, x + f * 11, 160);
                cairo_line_to(k, x + f * 11, 640);
                setColor(k, darker(kMarble, 0.2));
                cairo_set_line_width(k, 2);
                cairo_stroke(k);
            }
            // Painted after the shaft so that the capital, from 132 to 152, covers the shaft's top
            // edge at 150.
            outlined(
                k, [x](cairo_t* q) { roundRect(q, x - 32, 132, 64, 20, 6); }, kGold, 4, 5);
            // The arch to the next column.
            outlined(
                k,
                [x](cairo_t* q) {
                    // The lower curve runs right and the upper one returns left, 20 px higher at
                    // every point. The arch from the last column spans 880 to 1040, so the part
                    // past 960 relies on periodic to appear at the left.
                    cairo_move_to(q, x, 132);
                    cairo_curve_to(q, x + 30, 40, x + 130, 40, x + 160, 132);
                    cairo_line_to(q, x + 160, 112);
                    cairo_curve_to(q, x + 130, 20, x + 30, 20, x, 112);
                    cairo_close_path(q);
                },
                kMarble, 4, 5);
        }
    });
    return c.release();
}

// A strip of carpet along the bottom of every palace decoration.
void carpet(cairo_t* cr, double w) {
    cairo_new_path(cr);
    // Needs the origin still at the foot line: the strip starts at the image's bottom edge,
    // -kDecorationFoot, and rises by kCarpet. The gold trim takes the top 3 px of that height
    // rather than adding to it.
    cairo_rectangle(cr, -w / 2, -kDecorationFoot, w, kCarpet);
    setColor(cr, hex(0xb4283c));
    cairo_fill(cr);
    cairo_new_path(cr);
    cairo_rectangle(cr, -w / 2, kCarpet - kDecorationFoot - 3, w, 3);
    setColor(cr, kGold);
    cairo_fill(cr);
}

cairo_surface_t* deco(int w, int h, const PathFn& art) {
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    figureSpace(cr, w / 2.0, h - kDecorationFoot);
    carpet(cr, w);
    // Has to follow carpet and precede art. Done earlier it would raise the carpet as well; left
    // out, the figures would stand at the foot line instead of on the carpet's top.
    cairo_translate(cr, 0, kCarpet - kDecorationFoot);
    art(cr);
    return c.release();
}

std::vector<Decoration> palaceDecorations() {
    std::vector<Decoration> d;
    d.push_back({"palace_deco_banner.png", deco(100, 160, [](cairo_t* cr) {
                     outlined(
                         cr, [](cairo_t* k) { roundRect(k, -3, 0, 6, 128, 2); }, kGold, 1, 5);
                     outlined(
                         cr,
                         [](cairo_t* k) {
                             // Flat x, y pairs. The point (24, 72) between two corners at 60 cuts
                             // the swallowtail, and 24 is also the middle of the cloth, from 4 to
                             // 44, where the emblem goes.
                             polygon(k, {4, 120, 44, 120, 44, 60, 24, 72, 4, 60});
                         },
                         hex(0x3c5cc0), 5, 5);
                     outlined(
                         cr, [](cairo_t* k) { ellipse(k, 24, 100, 8, 8); }, kGold, 2, 4);
                 })});
    d.push_back({"palace_deco_vase.png", deco(80, 96, [](cairo_t* cr) {
                     outlined(
                         cr,
                         [](cairo_t* k) {
                             cairo_move_to(k, -12, 0);
                             cairo_curve_to(k, -34, 20, -30, 44, -10, 52);
                             cairo_line_to(k, -12, 62);
                             cairo_line_to(k, 12, 62);
                             cairo_line_to(k, 10, 52);
                             cairo_curve_to(k, 30, 44, 34, 20, 12, 0);
                             cairo_close_path(k);
                         },
                         hex(0x4f8fd8), 5);
                     cairo_new_path(cr);
                     // The belly is about 26.8 wide on either side at this height, so a band
                     // ending at 26 stays within the vase.
                     cairo_move_to(cr, -26, 26);
                     cairo_curve_to(cr, -10, 34, 10, 34, 26, 26);
                     setColor(cr, kGold);
                     cairo_set_line_width(cr, 4);
                     cairo_stroke(cr);
                 })});
    d.push_back({"palace_deco_candle.png", deco(64, 124, [](cairo_t* cr) {
                     outlined(
                         cr,
                         [](cairo_t* k) {
                             polygon(k, {-14, 0, 14, 0, 4, 10, 4, 80, -4, 80, -4, 10});
                         },
                         kGold, 2, 5);
                     outlined(
                         cr, [](cairo_t* k) { roundRect(k, -6, 80, 12, 16, 3); }, hex(0xfff6e0), 2,
                         4);
                     // The glow comes before the flame so as not to wash it out. The flame spans
                     // 102 - 6 = 96 to 108 and so touches the candle's top at 80 + 16 = 96.
                     glow(cr, 0, 104, 18, hex(0xffe08a), 0.9);
                     outlined(
                         cr, [](cairo_t* k) { ellipse(k, 0, 102, 3.5, 6); }, hex(0xffb13b), 1, 3);
                 })});
    // The art is empty because deco has already painted the carpet. The height is 23 + 2 = 25, the
    // strip and 2 clear pixels above it.
    d.push_back({"palace_deco_carpet.png", deco(48, int(kCarpet) + 2, [](cairo_t*) {})});
    return d;
}

}  // namespace

ThemeArt palaceArt() {
    return {"palace", palaceBack(), palaceMiddle(), 500, palaceGround, palaceDecorations()};
}

}  // namespace assetgen::world
