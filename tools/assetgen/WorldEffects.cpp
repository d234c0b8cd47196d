// Pictures drawn on or around the rabbit: the destroy burst, the ghost cat, the revival wings,
// the falling-over rabbit and the two rocket rides.
#include <cmath>

#include "DrawKit.h"
#include "SheetPacker.h"
#include "World.h"
#include "WorldRabbit.h"

namespace assetgen::world {

using namespace draw;

namespace {

// Only builds the path; the caller fills or strokes it. Ten corners lie 36 degrees apart, the even
// ones at radius r and the odd ones at 0.45 r, so r 5 gives notches at 2.25. With turn 0 the first
// tip points straight up.
void star(cairo_t* cr, double x, double y, double r, double turn) {
    cairo_new_path(cr);
    for (int i = 0; i < 10; ++i) {
        const double a = M_PI / 2 + turn + i * M_PI / 5, rr = i % 2 ? r * 0.45 : r;
        const double px = x + rr * std::cos(a), py = y + rr * std::sin(a);
        i ? cairo_line_to(cr, px, py) : cairo_move_to(cr, px, py);
    }
    cairo_close_path(cr);
}

// Frame 0 is the pop, the last frame is empty: the effect stays on its last frame.
cairo_surface_t* destroyBurst(int frame, int frames) {
    Canvas c(100, 100);
    cairo_t* cr = c.cr();
    figureSpace(cr, 50, 50);
    // The empty canvas is still returned, so the last frame gets its own entry on the sheet.
    // Leaving here also keeps the division below from meeting frames - 1 equal to 0.
    if (frame == frames - 1) return c.release();
    // Progress t places the pieces, and its cube keeps them nearly solid early on. With 6 frames,
    // frame 0 has t 0.2 and fade 0.992, frame 3 has t 0.8 and fade 0.488.
    const double t = (frame + 1.0) / (frames - 1);
    const double fade = 1 - std::pow(t, 3);
    for (int i = 0; i < 6; ++i) {
        const double a = i * M_PI / 3 + 0.3, d = 10 + 30 * t;
        cairo_new_path(cr);
        ellipse(cr, d * std::cos(a), d * std::sin(a), 12 * (1 - 0.5 * t), 12 * (1 - 0.5 * t));
        cairo_set_source_rgba(cr, 1, 0.97, 0.88, 0.9 * fade);
        cairo_fill_preserve(cr);
        setColor(cr, kInk, 0.8 * fade);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
    for (int i = 0; i < 5; ++i) {
        const double a = i * 2 * M_PI / 5 + 0.9, d = 14 + 34 * t;
        star(cr, d * std::cos(a), d * std::sin(a), 7, t * 2);
        setColor(cr, hex(0xffd23e), fade);
        cairo_fill_preserve(cr);
        setColor(cr, kInk, fade);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
    return c.release();
}

// A big translucent cat spirit streaming back from the rabbit; its head sits over the rabbit,
// which the game places 95 px right of this picture's centre.
cairo_surface_t* ghostCat(int frame) {
    Canvas c(300, 150);
    cairo_t* cr = c.cr();
    figureSpace(cr, 150, 75);
    // The four frames give 0, 8, 0 and -8, a full wave that closes when they repeat. The body's
    // right end has no w in it, so the tail sways while the part behind the head keeps still.
    const double w = 8 * std::sin(frame * M_PI / 2);
    auto body = [w](cairo_t* k) {
        cairo_move_to(k, 60, 40);
        cairo_curve_to(k, 20, 52, -40, 40 + w, -110, 20 + w * 1.5);
        cairo_curve_to(k, -90, 8, -100, -6 + w, -112, -16 + w);
        cairo_curve_to(k, -60, -20, -10, -50, 60, -42);
        cairo_close_path(k);
    };
    // Body and head are painted solid into a group and faded once as a whole. Painting each at
    // 0.78 would let the body show through the head.
    cairo_push_group(cr);
    outlined(cr, body, hex(0xb49cf0), 8);
    cairo_translate(cr, 95, -20);
    outlined(
        cr,
        [](cairo_t* k) {
            cairo_move_to(k, -30, 20);
            cairo_line_to(k, -26, 50);
            cairo_line_to(k, -8, 34);
            cairo_line_to(k, 8, 34);
            cairo_line_to(k, 26, 50);
            cairo_line_to(k, 30, 20);
            cairo_curve_to(k, 40, -10, 20, -36, 0, -36);
            cairo_curve_to(k, -20, -36, -40, -10, -30, 20);
            cairo_close_path(k);
        },
        hex(0xc9b6ff), 6);
    for (double x : {-12.0, 12.0}) {
        cairo_new_path(cr);
        ellipse(cr, x, 8, 6, 8);
        setColor(cr, hex(0xfff27a));
        cairo_fill_preserve(cr);
        inkLine(cr, 2);
        ellipse(cr, x, 8, 2, 6);
        setColor(cr, kInk);
        cairo_fill(cr);
    }
    // Popping the group also restores the state saved when it was pushed, so the move by (95, -20)
    // is gone and the stars below count from the picture's centre again.
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, 0.78);
    for (int i = 0; i < 3; ++i) {
        star(cr, -70 + i * 40, 30 - i * 12 + w, 5, frame);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.8);
        cairo_fill(cr);
    }
    return c.release();
}

// Wings and a halo around the empty middle where the rabbit reappears.
cairo_surface_t* revival(int frame) {
    Canvas c(200, 170);
    cairo_t* cr = c.cr();
    figureSpace(cr, 100, 85);
    const double flap = 0.18 * std::sin(frame * M_PI / 2);
    for (int side : {-1, 1}) {
        cairo_save(cr);
        cairo_translate(cr, side * 40, 10);
        // The mirror comes before the rotation, so the flap is mirrored too and both wings rise
        // together. Swapped, one would rise while the other fell.
        cairo_scale(cr, side, 1);
        cairo_rotate(cr, flap);
        for (int f = 0; f < 3; ++f) {
            outlined(
                cr,
                [f](cairo_t* k) {
                    const double y = 22 - f * 16;
                    cairo_move_to(k, 0, y);
                    cairo_curve_to(k, 20, y + 18, 44, y + 16, 56 - f * 6, y + 4);
                    cairo_curve_to(k, 40, y - 4, 20, y - 10, 0, y - 12);
                    cairo_close_path(k);
                },
                hex(0xfffaf0), 3, 5);
        }
        cairo_restore(cr);
    }
    cairo_new_path(cr);
    ellipse(cr, 0, 62, 26, 7);
    setColor(cr, kInk);
    cairo_set_line_width(cr, 9);
    cairo_stroke_preserve(cr);
    setColor(cr, hex(0xffd54a));
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    for (int i = 0; i < 4; ++i) {
        // Each frame turns the ring of sparkles by 0.4 radians. Four frames make 1.6, close to the
        // quarter turn between neighbours, so a repeat runs on almost evenly.
        const double a = frame * 0.4 + i * M_PI / 2;
        star(cr, 62 * std::cos(a), 50 * std::sin(a) - 10, 5, a);
        setColor(cr, hex(0xfff4b0), 0.9);
        cairo_fill(cr);
    }
    return c.release();
}

// Raises the tilt by 25 in each frame, to 20, 45, 70 and 95 for the four that are written, then
// sends three stars round a flat ellipse. The stars come last so that they lie over the rabbit.
cairo_surface_t* death(int frame) {
    Canvas c(kRabbitW, kRabbitH);
    cairo_t* cr = c.cr();
    figureSpace(cr, kRabbitW / 2.0, kRabbitH / 2.0);
    Pose p;
    p.eyes = Pose::Eyes::Cross;
    p.earBack = 70;
    p.tilt = 20 + frame * 25;
    p.nearHandY = -10;
    p.farHandY = -8;
    drawWholeRabbit(cr, p);
    for (int i = 0; i < 3; ++i) {
        const double a = frame * 0.8 + i * 2 * M_PI / 3;
        star(cr, 20 + 18 * std::cos(a), 44 + 6 * std::sin(a), 5, a);
        setColor(cr, hex(0xffd23e));
        cairo_fill_preserve(cr);
        inkLine(cr, 1.5);
    }
    return c.release();
}

// The rabbit standing on a rocket with a flame trailing left; `rabbitX` is the rabbit's centre
// from the picture's centre, where the game keeps the hidden rabbit.
cairo_surface_t* rocket(int frame, int width, int height, double rabbitX, Rgb hull) {
    Canvas c(width, height);
    cairo_t* cr = c.cr();
    figureSpace(cr, width / 2.0, height / 2.0);
    // The hull is 24 units high around y -56, so its top at -44 lies just under the feet, set to
    // -42 in the pose further down. Change these together.
    const double rocketY = -46 - 10;
    const double tail = rabbitX - 60, nose = rabbitX + 50;
    const double flick = 10 * std::sin(frame * M_PI / 2);
    // The flame reaches for the picture's left edge, so a wider picture gives a longer one. In
    // frame 0 the low rocket's runs from 40 to -142 and the high rocket's from 90 to -192.
    const double flameEnd = -width / 2.0 + 8 + flick;
    cairo_new_path(cr);
    cairo_move_to(cr, tail, rocketY + 12);
    cairo_curve_to(cr, (tail + flameEnd) / 2, rocketY + 20, flameEnd + 20, rocketY + 8, flameEnd,
                   rocketY);
    cairo_curve_to(cr, flameEnd + 20, rocketY - 8, (tail + flameEnd) / 2, rocketY - 20, tail,
                   rocketY - 12);
    cairo_close_path(cr);
    setColor(cr, hex(0xff9a2e));
    cairo_fill_preserve(cr);
    inkLine(cr, 3);
    cairo_new_path(cr);
    ellipse(cr, tail - 30, rocketY, 30, 6);
    setColor(cr, hex(0xfff0a0));
    cairo_fill(cr);
    outlined(
        cr,
        [=](cairo_t* k) {
            cairo_move_to(k, tail, rocketY + 12);
            cairo_line_to(k, nose - 20, rocketY + 12);
            cairo_curve_to(k, nose - 6, rocketY + 12, nose, rocketY + 4, nose, rocketY);
            cairo_curve_to(k, nose, rocketY - 4, nose - 6, rocketY - 12, nose - 20, rocketY - 12);
            cairo_line_to(k, tail, rocketY - 12);
            cairo_close_path(k);
        },
        hull, 4);
    outlined(
        cr,
        [=](cairo_t* k) {
            polygon(k, {tail, rocketY + 10, tail - 8, rocketY + 24, tail + 16, rocketY + 10});
        },
        hex(0x3d84d6), 2, 5);
    highlight(cr, (tail + nose) / 2, rocketY + 6, (nose - tail) / 3, 2.5, 0, 0.6);
    Pose p;
    p.tilt = -6;
    p.earBack = 70;
    p.nearFootY = p.farFootY = -42;
    p.nearHandX = 24;
    p.nearHandY = -14;
    p.scarfPhase = frame * 1.5;
    // Only the rabbit needs this shift, since the rocket's points already contain rabbitX. It is
    // drawn last so that it stands in front of the hull.
    cairo_translate(cr, rabbitX, 0);
    drawWholeRabbit(cr, p);
    return c.release();
}

}  // namespace

void writeEffectSheet(GenContext& ctx) {
    SheetPacker sheet("Animation/effects");
    constexpr int kBurstFrames = 6;
    for (int i = 0; i < kBurstFrames; ++i) {
        sheet.add("destroy_" + std::to_string(i + 1) + ".png", destroyBurst(i, kBurstFrames));
    }
    // The cat, the wings and the rocket flames step their waves by a quarter turn per frame, so
    // four frames make one full cycle; another count would need another step. Names count from 1,
    // frames from 0.
    for (int i = 0; i < 4; ++i) {
        const std::string n = std::to_string(i + 1);
        sheet.add("transform_cat_part2_" + n + ".png", ghostCat(i));
        sheet.add("player_relive_" + n + ".png", revival(i));
        sheet.add("pibo_death_" + n + ".png", death(i));
        sheet.add("low_rocket_" + n + ".png", rocket(i, 300, 150, 100, hex(0xe6e2dc)));
        sheet.add("high_rocket_" + n + ".png", rocket(i, 400, 160, 150, hex(0xf2c230)));
    }
    sheet.write(ctx);
}

}  // namespace assetgen::world
