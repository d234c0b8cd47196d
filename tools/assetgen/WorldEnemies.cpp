// Everything that ends a run on contact: spikes, the missile and the walkers (with colour
// variants for the rows the generator does not place).
#include <cmath>

#include "DrawKit.h"
#include "SheetPacker.h"
#include "World.h"

namespace assetgen::world {

using namespace draw;

namespace {

// Draws the blade, a light strip on it and then the base plate. The plate comes last because it
// spans y -16 to -10 and so covers the blade's lower edge at -11.
cairo_surface_t* spike() {
    // 30 wide so that a row of them every 30 px joins up; the base plate fills the bottom so a
    // spike sunk a few pixels into the ground still looks planted.
    Canvas c(30, 34);
    cairo_t* cr = c.cr();
    figureSpace(cr, 15, 17);
    outlined(
        cr,
        [](cairo_t* k) {
            polygon(k, {-11, -11, 11, -11, 1.5, 14, -1.5, 14});
        },
        hex(0xb8c2cc), 4, 5);
    cairo_new_path(cr);
    polygon(cr, {0, 14, 4, -11, 1, -11});
    setColor(cr, hex(0xeef3f6));
    cairo_fill(cr);
    outlined(
        cr, [](cairo_t* k) { roundRect(k, -14, -16, 28, 6, 2); }, hex(0x7a6a62), 2, 4);
    return c.release();
}

cairo_surface_t* missile(int frame) {
    Canvas c(112, 40);
    cairo_t* cr = c.cr();
    figureSpace(cr, 56, 20);
    // Flame at the tail (right: it flies left).
    const double f = 10 + 5 * std::sin(frame * M_PI / 2);
    // Over the four frames f is 10, 15, 10 and 5 and moves the flame's far end; its root stays at
    // x 36, where the hull painted later covers the join.
    cairo_new_path(cr);
    cairo_move_to(cr, 36, 7);
    cairo_curve_to(cr, 40 + f, 8, 44 + f, 2, 46 + f * 1.2, 0);
    cairo_curve_to(cr, 44 + f, -2, 40 + f, -8, 36, -7);
    cairo_close_path(cr);
    setColor(cr, hex(0xffb13b));
    cairo_fill_preserve(cr);
    inkLine(cr, 2);
    ellipse(cr, 40 + f * 0.4, 0, 4 + f * 0.2, 3);
    setColor(cr, hex(0xfff2a8));
    cairo_fill(cr);
    // The fins start at y 6 and -6, inside the hull's half height of 9, so the hull drawn after
    // them hides their roots.
    outlined(
        cr,
        [](cairo_t* k) {
            polygon(k, {24, 6, 36, 16, 38, 6});
        },
        hex(0xd8433a), 2, 5);
    outlined(
        cr,
        [](cairo_t* k) {
            polygon(k, {24, -6, 36, -16, 38, -6});
        },
        hex(0xd8433a), 2, 5);
    outlined(
        cr,
        [](cairo_t* k) {
            cairo_move_to(k, 36, 9);
            cairo_line_to(k, -30, 9);
            cairo_curve_to(k, -42, 9, -50, 4, -52, 0);
            cairo_curve_to(k, -50, -4, -42, -9, -30, -9);
            cairo_line_to(k, 36, -9);
            cairo_close_path(k);
        },
        hex(0xe6e2dc), 4);
    // Repeats the hull's nose curve point for point, so a change to one has to be made in the
    // other. Closing the path adds the straight edge at x -30 where the red ends.
    cairo_new_path(cr);
    cairo_move_to(cr, -30, 9);
    cairo_curve_to(cr, -42, 9, -50, 4, -52, 0);
    cairo_curve_to(cr, -50, -4, -42, -9, -30, -9);
    cairo_close_path(cr);
    setColor(cr, hex(0xd8433a));
    cairo_fill(cr);
    ellipse(cr, -14, 1, 4, 4);
    setColor(cr, hex(0x6fc3e0));
    cairo_fill_preserve(cr);
    inkLine(cr, 2);
    highlight(cr, 0, 5, 20, 2, 0, 0.6);
    return c.release();
}

// The colours that differ between variants of a walker. What accent paints depends on the animal:
// the hedgehog's legs, the toad's spots, the beetle's dots and the bird's tail.
struct Palette {
    Rgb body, belly, accent;
};

// Scales the whole eye from r. The pupil's centre sits 0.35 r to the left and its half width is
// 0.5 r, so it ends at 0.85 r and stays inside the white.
void eye(cairo_t* cr, double x, double y, double r) {
    cairo_new_path(cr);
    ellipse(cr, x, y, r, r * 1.1);
    setColor(cr, {1, 1, 1});
    cairo_fill_preserve(cr);
    inkLine(cr, 1.5);
    ellipse(cr, x - r * 0.35, y, r * 0.5, r * 0.6);
    setColor(cr, kInk);
    cairo_fill(cr);
}

// An angry-eyed hedgehog walking left (its face on the left).
cairo_surface_t* hedgehog(int frame, const Palette& pal) {
    Canvas c(72, 60);
    cairo_t* cr = c.cr();
    figureSpace(cr, 36, 30);
    const double t = frame * M_PI / 2;
    for (int leg = 0; leg < 2; ++leg) {
        // The half turn between the legs makes them step in opposition: in frame 0 they stand at x
        // -5 and 3, in frame 2 at -15 and 13.
        const double x = (leg ? 8 : -10) + 5 * std::cos(t + leg * M_PI);
        outlined(
            cr, [x](cairo_t* k) { ellipse(k, x, -26, 7, 4); }, pal.accent, 2, 5);
    }
    // The absolute value gives two small hops per cycle, 0, 1.5, 0, 1.5, one for each step. The
    // move comes after the legs are drawn so that the feet stay on the ground.
    const double bob = 1.5 * std::fabs(std::sin(t));
    cairo_translate(cr, 0, bob);
    outlined(
        cr,
        [](cairo_t* k) {
            cairo_move_to(k, -22, -20);
            // Nine points sweep from 171 degrees down to 0 over the back, even ones at radius 30
            // and odd ones at 22, which makes five spines with four notches between them.
            for (int i = 0; i <= 8; ++i) {
                const double a = M_PI * 0.95 - i * M_PI * 0.95 / 8;
                const double r = i % 2 ? 22 : 30;
                cairo_line_to(k, 4 + r * std::cos(a), -14 + r * std::sin(a));
            }
            cairo_line_to(k, 30, -20);
            cairo_close_path(k);
        },
        pal.body, 5, 6);
    outlined(
        cr, [](cairo_t* k) { ellipse(k, -16, -10, 14, 12); }, pal.belly, 3, 6);
    outlined(
        cr, [](cairo_t* k) { ellipse(k, -30, -12, 4, 3.5); }, kInk, 1, 3);
    eye(cr, -18, -4, 4);
    cairo_move_to(cr, -24, 3);
    cairo_line_to(cr, -13, 0);
    inkLine(cr, 2.5);
    return c.release();
}

// A round toad that sits still and puffs its throat.
cairo_surface_t* toad(int frame, const Palette& pal) {
    Canvas c(64, 60);
    cairo_t* cr = c.cr();
    figureSpace(cr, 32, 30);
    // Puff runs 0, 2, 0, -2. The body's half height grows by half of it and its centre rises by
    // 0.3 of it, so the underside shifts by 0.4 at most while the top moves by 1.6: the toad
    // swells without leaving the ground.
    const double puff = 2 * std::sin(frame * M_PI / 2);
    outlined(
        cr, [](cairo_t* k) { ellipse(k, -14, -25, 10, 5); }, pal.body, 2, 5);
    outlined(
        cr, [](cairo_t* k) { ellipse(k, 14, -25, 10, 5); }, pal.body, 2, 5);
    outlined(
        cr, [puff](cairo_t* k) { ellipse(k, 0, -8 + puff * 0.3, 26, 20 + puff * 0.5); }, pal.body,
        5);
    outlined(
        cr, [puff](cairo_t* k) { ellipse(k, -6, -14, 13 + puff, 9 + puff); }, pal.belly, 3);
    eye(cr, -14, 12, 6);
    eye(cr, 6, 13, 6);
    cairo_new_path(cr);
    cairo_move_to(cr, -20, -2);
    cairo_curve_to(cr, -12, -6, -2, -6, 6, -2);
    inkLine(cr, 2.5);
    for (int i = 0; i < 3; ++i) {
        cairo_new_path(cr);
        ellipse(cr, 8 + i * 5, 2 - i * 4, 2, 2);
        setColor(cr, pal.accent);
        cairo_fill(cr);
    }
    return c.release();
}

// A quick beetle scuttling left.
cairo_surface_t* beetle(int frame, const Palette& pal) {
    Canvas c(72, 52);
    cairo_t* cr = c.cr();
    figureSpace(cr, 36, 26);
    const double t = frame * M_PI / 2;
    for (int leg = 0; leg < 3; ++leg) {
        // The legs are 2.1 radians apart, about a third of a turn, so no two swing together. Only
        // the foot moves; the top at y -10 lies under the body drawn next.
        const double x = -14 + leg * 13, swing = 5 * std::sin(t + leg * 2.1);
        cairo_new_path(cr);
        cairo_move_to(cr, x, -10);
        cairo_line_to(cr, x + swing, -24);
        inkLine(cr, 3.5);
    }
    outlined(
        cr, [](cairo_t* k) { ellipse(k, 4, -4, 28, 16); }, pal.body, 5);
    cairo_new_path(cr);
    cairo_move_to(cr, 6, 12);
    cairo_line_to(cr, 6, -19);
    inkLine(cr, 2);
    for (double x : {-6.0, 16.0}) {
        cairo_new_path(cr);
        ellipse(cr, x, 0, 4, 4);
        setColor(cr, pal.accent);
        cairo_fill(cr);
    }
    highlight(cr, 10, 6, 8, 3, 0, 0.5);
    outlined(
        cr, [](cairo_t* k) { ellipse(k, -24, -4, 10, 9); }, pal.belly, 3);
    eye(cr, -27, -1, 3.5);
    cairo_new_path(cr);
    cairo_move_to(cr, -28, 6);
    cairo_curve_to(cr, -32, 12, -36, 14, -40, 12);
    inkLine(cr, 2);
    return c.release();
}

// A bird flapping to the right.
cairo_surface_t* bird(int frame, const Palette& pal) {
    Canvas c(64, 56);
    cairo_t* cr = c.cr();
    figureSpace(cr, 32, 28);
    // Flap runs 0, 14, 0, -14 and reaches the wing's tip at 0.8 of that, so the tip stands at y
    // 14, 25.2, 14 and 2.8. The two root points at y 2 do not move.
    const double flap = 14 * std::sin(frame * M_PI / 2);
    outlined(
        cr,
        [](cairo_t* k) {
            polygon(k, {-20, -2, -30, 6, -30, -10});
        },
        pal.accent, 2, 5);
    outlined(
        cr, [](cairo_t* k) { ellipse(k, 0, -4, 20, 14); }, pal.body, 4);
    outlined(
        cr, [](cairo_t* k) { ellipse(k, 4, -8, 11, 7); }, pal.belly, 3);
    outlined(
        cr,
        [](cairo_t* k) {
            polygon(k, {18, 0, 28, -3, 18, -7});
        },
        hex(0xf0a23a), 2, 5);
    eye(cr, 12, 3, 3.5);
    outlined(
        cr,
        [flap](cairo_t* k) {
            cairo_move_to(k, -10, 2);
            cairo_curve_to(k, -14, 10 + flap, -4, 18 + flap, 4, 14 + flap * 0.8);
            cairo_curve_to(k, 2, 8, 4, 4, 2, 2);
            cairo_close_path(k);
        },
        darker(pal.body, 0.1), 3, 5);
    return c.release();
}

// Pairs a drawing function with one set of colours. Rows may share a function, but each name must
// differ because the frame names start with it.
struct Walker {
    std::string name;
    cairo_surface_t* (*draw)(int, const Palette&);
    Palette palette;
};

}  // namespace

void writeEnemySheet(GenContext& ctx) {
    SheetPacker sheet("Animation/enemies");
    sheet.add("spike_1.png", spike());
    for (int i = 0; i < 4; ++i) sheet.add("missile_" + std::to_string(i + 1) + ".png", missile(i));
    // A new colour variant needs only a row here, with its colours in the order body, belly,
    // accent. Nine rows of four frames give 36 pictures.
    const Walker walkers[] = {
        {"hedgehog", hedgehog, {hex(0x8a5a3c), hex(0xf2d2a6), hex(0x5e3a26)}},
        {"toad", toad, {hex(0x6cb45a), hex(0xe9efb0), hex(0x3f7d38)}},
        {"beetle", beetle, {hex(0x4c5fc4), hex(0x9aa6e6), hex(0xf2c230)}},
        {"bird", bird, {hex(0xe4584a), hex(0xfbd9b4), hex(0xa73a30)}},
        {"hedgehog_blue", hedgehog, {hex(0x4c6a9a), hex(0xd6e2f2), hex(0x2e4466)}},
        {"beetle_green", beetle, {hex(0x3e9a5c), hex(0xb2e6c0), hex(0xe4584a)}},
        {"toad_purple", toad, {hex(0x9a6ac4), hex(0xeedcf6), hex(0x6a3e94)}},
        {"hedgehog_red", hedgehog, {hex(0xb0443a), hex(0xf6d0b8), hex(0x7a2a22)}},
        {"beetle_gold", beetle, {hex(0xd9a21e), hex(0xf6e2a0), hex(0x8a4c1e)}},
    };
    for (const Walker& w : walkers) {
        for (int i = 0; i < 4; ++i) {
            sheet.add(w.name + "_" + std::to_string(i + 1) + ".png", w.draw(i, w.palette));
        }
    }
    sheet.write(ctx);
}

}  // namespace assetgen::world
