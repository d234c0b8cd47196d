/*
 * Draws the costume overlays as cairo recipes and lists them with their ids and offsets in one
 * table. Each recipe moves into the space of the body part it belongs to, head, chest or whole
 * figure, paints there and restores the context, so the costume follows the pose. Moving parts
 * take their swing from the pose's scarfPhase and keep no state of their own. The sheet writer
 * walks the table, runs the front and back recipes for each pose and asks this code for the
 * frame's name.
 */
#include "WorldCostumes.h"

#include <cmath>

#include "DrawKit.h"

namespace assetgen::world {

using namespace draw;

namespace {

constexpr Rgb kGold = hex(0xf2c230);
constexpr Rgb kRed = hex(0xd8433a);
constexpr Rgb kPurple = hex(0x7b4bb3);
constexpr Rgb kCream = hex(0xfbf1d6);
constexpr Rgb kBlack = hex(0x2f2b3a);
constexpr Rgb kBrown = hex(0x9a6236);
constexpr Rgb kGreen = hex(0x3fa45b);
constexpr Rgb kBlue = hex(0x3c6fd1);
constexpr Rgb kPumpkin = hex(0xf08a24);
constexpr Rgb kPumpkinShade = hex(0xc8641a);

// A strip streaming back from (0, 0) to the left, waving with the run.
PathFn tails(double phase, double length, double width) {
    return [=](cairo_t* cr) {
        // The swing reaches at most 5 units either way and is added to the tip but not to the two
        // points at x 0, so the strip stays fixed where it is tied. With phase pi/2, length 26 and
        // width 9 the upper tip corner lies at (-26, 7.7).
        const double w = 5 * std::sin(phase);
        cairo_move_to(cr, 0, width / 2);
        cairo_curve_to(cr, -length * 0.35, width / 2 + w, -length * 0.7, -w, -length,
                       width * 0.3 + w);
        cairo_line_to(cr, -length * 0.92, -width * 0.6 + w);
        cairo_curve_to(cr, -length * 0.65, -width - w, -length * 0.3, -width / 2 + w, 0,
                       -width / 2);
        cairo_close_path(cr);
    };
}

// --- headphone -----------------------------------------------------------------------------
void headphoneFront(cairo_t* cr, const Pose& p) {
    cairo_save(cr);
    applyHead(cr, p);
    outlined(
        cr,
        [](cairo_t* c) {
            // The outer arc runs over the top of the head from 36 to 189 degrees and the inner one
            // comes back the same way, so closing the path gives a band 5 units thick.
            cairo_arc(c, 0, 0, 23, M_PI * 0.2, M_PI * 1.05);
            cairo_arc_negative(c, 0, 0, 18, M_PI * 1.05, M_PI * 0.2);
            cairo_close_path(c);
        },
        hex(0x8f96a8), 2, 5);
    outlined(
        cr, [](cairo_t* c) { ellipse(c, -8, -2, 8, 10, 10); }, kRed, 3, 6);
    highlight(cr, -6, 2, 3, 4, 10);
    cairo_restore(cr);
}

// --- crown ---------------------------------------------------------------------------------
void crownFront(cairo_t* cr, const Pose& p) {
    cairo_save(cr);
    applyHead(cr, p);
    cairo_translate(cr, 3, 16);
    cairo_rotate(cr, 0.15);
    outlined(
        cr,
        [](cairo_t* c) {
            polygon(c, {-13, 0, 13, 0, 15, 15, 8, 7, 0, 18, -8, 7, -15, 15});
        },
        kGold, 3, 6);
    outlined(
        cr, [](cairo_t* c) { ellipse(c, 0, 5, 3, 3); }, kRed, 1.5, 3);
    // The balls sit one unit above the tips of the polygon: the middle tip is at 18 and its ball
    // at 19, the outer ones at 15 and 16. Move both together.
    for (double x : {-15.0, 0.0, 15.0}) {
        outlined(
            cr, [x](cairo_t* c) { ellipse(c, x, x == 0 ? 19 : 16, 2.5, 2.5); }, kCream, 1, 3);
    }
    highlight(cr, -6, 4, 4, 1.5);
    cairo_restore(cr);
}

// --- aladdin -------------------------------------------------------------------------------
void aladdinFront(cairo_t* cr, const Pose& p) {
    cairo_save(cr);
    applyChest(cr, p);
    outlined(
        cr,
        [](cairo_t* c) {
            cairo_move_to(c, -10, 12);
            cairo_curve_to(c, -18, 0, -16, -14, -8, -18);
            cairo_line_to(c, 2, -14);
            cairo_curve_to(c, -2, -4, 0, 6, 4, 12);
            cairo_close_path(c);
        },
        kPurple, 3, 6);
    cairo_move_to(cr, -12, 6);
    cairo_line_to(cr, -4, -14);
    setColor(cr, kGold);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_restore(cr);

    // The head has its own transform, so the chest's is dropped before the head's is set. Without
    // the restore the two would add up.
    cairo_save(cr);
    applyHead(cr, p);
    outlined(
        cr, [](cairo_t* c) { ellipse(c, -1, 13, 22, 11, 8); }, kCream, 3, 6);
    for (double x : {-12.0, -2.0, 8.0}) {
        cairo_move_to(cr, x - 4, 5);
        cairo_curve_to(cr, x, 14, x + 2, 18, x + 6, 22);
        setColor(cr, darker(kCream, 0.35));
        cairo_set_line_width(cr, 1.6);
        cairo_stroke(cr);
    }
    outlined(
        cr, [](cairo_t* c) { ellipse(c, 16, 12, 4.5, 5.5); }, kRed, 1.5, 4);
    highlight(cr, 17, 14, 1.5, 2);
    outlined(
        cr,
        [](cairo_t* c) {
            cairo_move_to(c, 14, 16);
            cairo_curve_to(c, 10, 26, 4, 32, -2, 34);
            cairo_curve_to(c, 6, 28, 10, 22, 17, 16);
            cairo_close_path(c);
        },
        hex(0x4fb8a8), 1.5, 4);
    cairo_restore(cr);
}

void aladdinBack(cairo_t* cr, const Pose& p) {
    cairo_save(cr);
    applyFigure(cr, p);
    cairo_translate(cr, -18, -22);
    outlined(cr, tails(p.scarfPhase + 0.8, 26, 9), hex(0xe0a23a), 3, 6);
    cairo_restore(cr);
}

// --- ninja ---------------------------------------------------------------------------------
void ninjaFront(cairo_t* cr, const Pose& p) {
    cairo_save(cr);
    applyHead(cr, p);
    auto hood = [](cairo_t* c) {
        ellipse(c, 1, 0, 22, 20);
        cairo_new_sub_path(c);
        roundRect(c, 2, -1, 21, 10, 4);
    };
    // Under the even-odd rule the rounded rectangle laid over the ellipse becomes an opening for
    // the face instead of more cloth. The rule belongs to the saved state, so the restore at the
    // end drops it for later recipes.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_new_path(cr);
    hood(cr);
    setColor(cr, kInk);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    shaded(cr, hood, kBlack, 4);
    cairo_new_path(cr);
    roundRect(cr, -21, 9, 44, 6, 3);
    setColor(cr, kRed);
    cairo_fill_preserve(cr);
    inkLine(cr, 2);
    highlight(cr, -6, 10, 6, 3, 0, 0.25);
    cairo_restore(cr);
}

void ninjaBack(cairo_t* cr, const Pose& p) {
    cairo_save(cr);
    applyHead(cr, p);
    cairo_translate(cr, -20, 12);
    cairo_rotate(cr, -0.25);
    outlined(cr, tails(p.scarfPhase, 30, 7), kRed, 2, 6);
    // Rotations add up, so the second strip hangs at -0.6 radians, not -0.35. With y pointing up,
    // a negative turn lifts a strip that points left, which fans the two apart.
    cairo_rotate(cr, -0.35);
    outlined(cr, tails(p.scarfPhase + 1.4, 26, 6), kRed, 2, 6);
    cairo_restore(cr);
}

// --- christmas -----------------------------------------------------------------------------
void christmasFront(cairo_t* cr, const Pose& p) {
    cairo_save(cr);
    applyHead(cr, p);
    // The tip of the cap and the ball on it share this value, so the ball stays on the tip while
    // both move up to 3 units; its centre ranges from x -31 to -25.
    const double sway = 3 * std::sin(p.scarfPhase);
    outlined(
        cr,
        [sway](cairo_t* c) {
            cairo_move_to(c, -18, 12);
            cairo_curve_to(c, -14, 30, -6, 36, -26 + sway, 34);
            cairo_curve_to(c, -10, 40, 10, 32, 18, 14);
            cairo_close_path(c);
        },
        kRed, 4, 6);
    outlined(
        cr, [](cairo_t* c) { roundRect(c, -21, 8, 42, 9, 4.5); }, kCream, 2, 6);
    outlined(
        cr, [sway](cairo_t* c) { ellipse(c, -28 + sway, 32, 5.5, 5.5); }, kCream, 2, 5);
    highlight(cr, 0, 26, 5, 3, -20, 0.35);
    cairo_restore(cr);
}

void christmasBack(cairo_t* cr, const Pose& p) {
    cairo_save(cr);
    applyFigure(cr, p);
    cairo_translate(cr, -24, -6);
    cairo_rotate(cr, 0.2 + 0.04 * std::sin(p.scarfPhase));
    outlined(
        cr,
        [](cairo_t* c) {
            cairo_move_to(c, -4, 12);
            cairo_curve_to(c, -18, 10, -20, -16, -4, -18);
            cairo_curve_to(c, 12, -18, 12, 8, 4, 12);
            cairo_close_path(c);
        },
        kBrown, 4, 6);
    cairo_move_to(cr, -7, 12);
    cairo_line_to(cr, 6, 14);
    setColor(cr, kGreen);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// --- halloween -----------------------------------------------------------------------------
// A carved pumpkin worn on the head like a hat, as on the costume's portrait.
void halloweenFront(cairo_t* cr, const Pose& p) {
    cairo_save(cr);
    applyHead(cr, p);
    // The sine is raised by 1, so the pumpkin bobs between 0 and 2 units up and does not sink into
    // the head.
    cairo_translate(cr, -1, 1 + std::sin(p.scarfPhase));
    outlined(
        cr, [](cairo_t* c) { ellipse(c, 0, 20, 21, 13); }, kPumpkin, 3, 6);
    for (int side : {-1, 1}) {
        cairo_new_path(cr);
        cairo_move_to(cr, side * 7, 31);
        cairo_curve_to(cr, side * 12, 25, side * 12, 15, side * 7, 8);
        setColor(cr, kPumpkinShade);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
    outlined(
        cr, [](cairo_t* c) { roundRect(c, -3, 31, 6, 8, 2); }, kGreen, 2, 4);
    for (int side : {-1, 1}) {
        cairo_new_path(cr);
        polygon(cr, {side * 9.0, 25.0, side * 4.0, 18.0, side * 14.0, 18.0});
        setColor(cr, kInk);
        cairo_fill(cr);
    }
    highlight(cr, -9, 27, 4, 3, -20, 0.35);
    cairo_restore(cr);
}

void halloweenBack(cairo_t* cr, const Pose& p) {
    cairo_save(cr);
    applyFigure(cr, p);
    cairo_translate(cr, 0, -2);
    // The flap moves only the outer edge, by up to 4 units. The points nearer the body, (2, 2),
    // (-24, -22) and (-10, -26), have no flap in them and hold the wing in place.
    const double flap = 4 * std::sin(p.scarfPhase);
    outlined(
        cr,
        [flap](cairo_t* c) {
            cairo_move_to(c, 2, 2);
            cairo_curve_to(c, -16, 6 + flap, -30, 8 + flap, -42, 4 + flap);
            cairo_curve_to(c, -38, -2, -40, -8, -36, -14 + flap);
            cairo_curve_to(c, -32, -10, -28, -16, -24, -22);
            cairo_curve_to(c, -20, -18, -14, -20, -10, -26);
            cairo_curve_to(c, -6, -16, 0, -10, 2, 2);
            cairo_close_path(c);
        },
        kBlack, 4, 6);
    cairo_restore(cr);
}

// --- superman ------------------------------------------------------------------------------
void supermanFront(cairo_t* cr, const Pose& p) {
    cairo_save(cr);
    applyChest(cr, p);
    cairo_translate(cr, 2, -2);
    outlined(
        cr,
        [](cairo_t* c) {
            polygon(c, {-8, 6, 8, 6, 10, 1, 0, -10, -10, 1});
        },
        kRed, 2, 5);
    outlined(
        cr,
        [](cairo_t* c) {
            polygon(c, {0, 5,    1.6,  1.2, 5.4,  1.2,  2.4,  -1.2, 3.4,  -5,
                        0, -2.8, -3.4, -5,  -2.4, -1.2, -5.4, 1.2,  -1.6, 1.2});
        },
        kGold, 1, 2);
    cairo_restore(cr);

    cairo_save(cr);
    applyHead(cr, p);
    // The rule has to be set before outlined paints the mask: the ellipse then cuts the eye hole
    // out of the rounded rectangle.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    auto mask = [](cairo_t* c) {
        roundRect(c, 0, -1, 24, 10, 5);
        cairo_new_sub_path(c);
        ellipse(c, 8, 3, 3.6, 4.6);
    };
    outlined(cr, mask, kBlue, 2, 5);
    cairo_restore(cr);
}

void supermanBack(cairo_t* cr, const Pose& p) {
    cairo_save(cr);
    applyFigure(cr, p);
    cairo_translate(cr, 2, -2);
    // Two waves 1.3 radians apart move the far corners separately, so the cape twists rather than
    // shifting as a block. At phase 0, w is 0 and w2 about 5.8, which puts the upper corner at y
    // 13.8 while the lower ones stay at -16 and -22.
    const double w = 6 * std::sin(p.scarfPhase), w2 = 6 * std::sin(p.scarfPhase + 1.3);
    outlined(
        cr,
        [w, w2](cairo_t* c) {
            cairo_move_to(c, 4, 4);
            cairo_curve_to(c, -16, 10 + w, -34, 6 + w2, -52, 8 + w2);
            cairo_line_to(c, -48, -4 + w2);
            cairo_line_to(c, -52, -16 + w);
            cairo_line_to(c, -44, -22 + w);
            cairo_curve_to(c, -30, -26, -14, -22, 0, -10);
            cairo_close_path(c);
        },
        kRed, 5, 6);
    cairo_restore(cr);
}

// --- rimbo ---------------------------------------------------------------------------------
void rimboFront(cairo_t* cr, const Pose& p) {
    cairo_save(cr);
    applyChest(cr, p);
    cairo_new_path(cr);
    cairo_move_to(cr, -14, 10);
    cairo_line_to(cr, 10, -14);
    // The same line is stroked twice, 9 wide in ink and then 5 wide in brown, which leaves 2 units
    // of ink on each side. The first stroke has to preserve the path for the second.
    setColor(cr, kInk);
    cairo_set_line_width(cr, 9);
    cairo_stroke_preserve(cr);
    setColor(cr, kBrown);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    for (int i = 0; i < 4; ++i) {
        // Spaces four pieces along the strap, which runs from (-14, 10) by (24, -24): t is 0.15,
        // 0.37, 0.59 and 0.81, so the first lands at (-10.4, 6.4).
        const double t = 0.15 + 0.22 * i;
        const double x = -14 + 24 * t, y = 10 - 24 * t;
        outlined(
            cr, [x, y](cairo_t* c) { roundRect(c, x - 1.8, y - 4, 3.6, 7, 1.5); }, kGold, 1, 2.5);
    }
    cairo_restore(cr);

    cairo_save(cr);
    applyHead(cr, p);
    outlined(
        cr,
        [](cairo_t* c) {
            cairo_move_to(c, -21, 8);
            cairo_curve_to(c, -8, 13, 8, 13, 20, 9);
            cairo_line_to(c, 19, 3);
            cairo_curve_to(c, 8, 7, -8, 7, -21, 2);
            cairo_close_path(c);
        },
        kRed, 2, 5);
    cairo_restore(cr);
}

void rimboBack(cairo_t* cr, const Pose& p) {
    cairo_save(cr);
    applyHead(cr, p);
    // The strips are tied at the middle of the headband's left end, which spans y 2 to 8 in
    // rimboFront; a change to one needs the other.
    cairo_translate(cr, -20, 5);
    cairo_rotate(cr, -0.2);
    outlined(cr, tails(p.scarfPhase + 0.5, 34, 6), kRed, 2, 6);
    cairo_rotate(cr, -0.4);
    outlined(cr, tails(p.scarfPhase + 2, 28, 5), kRed, 2, 6);
    cairo_restore(cr);
}

}  // namespace

// Built on the first call and shared after that, so the returned reference stays valid while the
// program runs. writeCostumeSheets undoes the offsets when it places the drawing's origin:
// superman's -25 moves it 25 units right. A null back recipe gives an empty back frame there, not
// a missing one.
const std::vector<Costume>& costumes() {
    static const std::vector<Costume> all = {
        {18, "headphone", 2, -1, true, headphoneFront, nullptr},
        {19, "crown", 20, 15, true, crownFront, nullptr},
        {20, "aladdin", 8, -3, false, aladdinFront, aladdinBack},
        {21, "ninja", -12, -1, false, ninjaFront, ninjaBack},
        {22, "christmas", 7, 0, false, christmasFront, christmasBack},
        {23, "halloween", 5, 2, false, halloweenFront, halloweenBack},
        {24, "superman", -25, 3, false, supermanFront, supermanBack},
        {25, "rimbo", -25, 3, false, rimboFront, rimboBack},
    };
    return all;
}

// The caller passes an index that counts from 1. A state named run with index 2 on the crown's
// back layer would give avatar_crown_run_2_5_line.png.
std::string costumeFrameName(const Costume& c, const std::string& state, int index, bool line) {
    return "avatar_" + c.name + "_" + state + "_" + std::to_string(index) +
           (c.fiveSuffix ? "_5" : "") + (line ? "_line" : "") + ".png";
}

}  // namespace assetgen::world
