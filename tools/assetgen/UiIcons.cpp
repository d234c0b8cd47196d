/*
 * Draws the interface's icons as cairo vector shapes, placed round a centre (cx, cy) and scaled by
 * a size s, with y pointing down. Shapes are mostly lambdas that append a path, which the
 * outlining, filling and stroking helpers then paint; later pieces cover earlier ones, so the
 * order of calls is part of each picture. The props and start items go through a switch to private
 * drawing functions, while the other icons are called directly. The cairo context is the shared
 * state: colour, line width and path carry over between calls, and code that turns, scales or
 * clips saves and restores it.
 */
#include "UiIcons.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "UiKit.h"

namespace assetgen::ui {

using namespace draw;

namespace {

// Outline width for an icon of size s: 7.5 percent of it, held between 3 and 7. Size 24 gives 3
// instead of 1.8, size 48 gives 3.6 and size 100 gives 7 instead of 7.5, so small icons keep a
// visible border and large ones don't get a heavy one.
double ink(double s) {
    return std::clamp(s * 0.075, 3.0, 7.0);
}

// Clears the current path first, because cairo would otherwise fill whatever an earlier call left
// there along with the new shape. The colour stays set afterwards.
void fillWith(cairo_t* cr, const PathFn& path, Rgb color, double alpha = 1) {
    cairo_new_path(cr);
    path(cr);
    setColor(cr, color, alpha);
    cairo_fill(cr);
}

// The width is measured in the transform active at the call, so a scaled context also scales the
// line.
void strokeWith(cairo_t* cr, const PathFn& path, Rgb color, double width) {
    cairo_new_path(cr);
    path(cr);
    setColor(cr, color);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

// The horseshoe is built as a U that opens upwards and is then turned half round, so its poles
// point down. For s = 100 the centre line has radius 30 and the bar is 17 thick, which gives an
// outer radius of 38.5 and an inner one of 21.5.
void magnet(cairo_t* cr, double cx, double cy, double s) {
    const double r = s * 0.3, t = s * 0.17, legs = s * 0.2;
    auto body = [=](cairo_t* c) {
        cairo_move_to(c, cx - r - t / 2, cy - legs);
        // The outer arc runs backwards from pi to 0 and so passes below the centre; the inner arc
        // returns forwards from 0 to pi along the same side. Swapping either direction would send
        // that edge over the top.
        cairo_arc_negative(c, cx, cy - legs + r * 0.0 + s * 0.18, r + t / 2, M_PI, 0);
        cairo_line_to(c, cx + r + t / 2, cy - legs);
        cairo_line_to(c, cx + r - t / 2, cy - legs);
        cairo_arc(c, cx, cy - legs + s * 0.18, r - t / 2, 0, M_PI);
        cairo_close_path(c);
    };
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, M_PI);
    // This shift is applied before the half turn, so it moves the finished magnet up on the screen
    // by 0.06 s, not down.
    cairo_translate(cr, -cx, -cy + s * 0.06);
    outlined(cr, body, kRed, 3, ink(s));
    // The steel tips overlap the ends of the legs by 0.01 s, which closes the seam between the
    // two.
    for (int side : {-1, 1}) {
        const double x = cx + side * r - t / 2;
        outlined(
            cr, [=](cairo_t* c) { cairo_rectangle(c, x, cy - legs - s * 0.16, t, s * 0.17); },
            hex(0xd8dde6), 2, ink(s));
    }
    cairo_restore(cr);
}

void capsule(cairo_t* cr, double cx, double cy, double s) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // A negative angle turns anticlockwise on the screen, so the white right half points up and
    // the blue left half down.
    cairo_rotate(cr, -M_PI / 4);
    const double w = s * 0.78, h = s * 0.38;
    auto whole = [=](cairo_t* c) { roundRect(c, -w / 2, -h / 2, w, h, h / 2); };
    // The border is stroked before the halves are filled. The fills cover its inner half, leaving
    // about half of ink(s) visible round the outside.
    cairo_new_path(cr);
    whole(cr);
    setColor(cr, kInk);
    cairo_set_line_width(cr, ink(s));
    cairo_stroke(cr);
    // The clip lets the halves and the shade be plain rectangles, cut to the rounded outline. This
    // inner save exists to drop the clip again while keeping the tilt for the dividing line and
    // the highlight.
    cairo_save(cr);
    cairo_new_path(cr);
    whole(cr);
    cairo_clip(cr);
    fillWith(
        cr, [=](cairo_t* c) { cairo_rectangle(c, -w / 2, -h / 2, w / 2, h); }, kBlue);
    fillWith(
        cr, [=](cairo_t* c) { cairo_rectangle(c, 0, -h / 2, w / 2, h); }, kWhite);
    // The shade strip begins a little below the middle and runs past the lower edge, where the
    // clip cuts it.
    fillWith(
        cr, [=](cairo_t* c) { cairo_rectangle(c, -w / 2, h * 0.15, w, h); }, kInk, 0.15);
    cairo_restore(cr);
    strokeWith(
        cr,
        [=](cairo_t* c) {
            cairo_move_to(c, 0, -h / 2);
            cairo_line_to(c, 0, h / 2);
        },
        kInk, ink(s) * 0.5);
    highlight(cr, -w * 0.18, -h * 0.22, w * 0.16, h * 0.08, 0, 0.7);
    cairo_restore(cr);
    // A tiny snail shell says "slow".
    const double sx = cx + s * 0.24, sy = cy + s * 0.24, sr = s * 0.12;
    outlined(
        cr, [=](cairo_t* c) { ellipse(c, sx, sy, sr, sr); }, kOrange, 1.5, ink(s) * 0.6);
    strokeWith(
        cr, [=](cairo_t* c) { cairo_arc(c, sx, sy, sr * 0.45, 0, 1.6 * M_PI); }, kInk,
        ink(s) * 0.35);
}

void cape(cairo_t* cr, double cx, double cy, double s) {
    // The right half repeats the left one's points with the sign of x changed and in reverse
    // order. A change to one side needs the same change on the other to keep the cape even.
    auto cloth = [=](cairo_t* c) {
        cairo_move_to(c, cx - s * 0.16, cy - s * 0.36);
        cairo_curve_to(c, cx - s * 0.3, cy - s * 0.05, cx - s * 0.42, cy + s * 0.2, cx - s * 0.4,
                       cy + s * 0.38);
        cairo_curve_to(c, cx - s * 0.2, cy + s * 0.3, cx - s * 0.1, cy + s * 0.42, cx,
                       cy + s * 0.34);
        cairo_curve_to(c, cx + s * 0.1, cy + s * 0.42, cx + s * 0.2, cy + s * 0.3, cx + s * 0.4,
                       cy + s * 0.38);
        cairo_curve_to(c, cx + s * 0.42, cy + s * 0.2, cx + s * 0.3, cy - s * 0.05, cx + s * 0.16,
                       cy - s * 0.36);
        cairo_close_path(c);
    };
    outlined(cr, cloth, hex(0xd83b4a), 4, ink(s));
    // The collar covers cy - 0.44 s to cy - 0.32 s and so hides the cloth's straight top edge at
    // cy - 0.36 s.
    outlined(
        cr, [=](cairo_t* c) { roundRect(c, cx - s * 0.22, cy - s * 0.44, s * 0.44, s * 0.12, 4); },
        kGold, 2, ink(s) * 0.8);
    // Both folds are one path with two starting points, so a single stroke paints them.
    strokeWith(
        cr,
        [=](cairo_t* c) {
            cairo_move_to(c, cx - s * 0.06, cy - s * 0.2);
            cairo_curve_to(c, cx - s * 0.12, cy, cx - s * 0.12, cy + s * 0.15, cx - s * 0.15,
                           cy + s * 0.3);
            cairo_move_to(c, cx + s * 0.08, cy - s * 0.2);
            cairo_curve_to(c, cx + s * 0.12, cy, cx + s * 0.14, cy + s * 0.15, cx + s * 0.17,
                           cy + s * 0.3);
        },
        darker(hex(0xd83b4a), 0.35), ink(s) * 0.45);
}

void ironShoes(cairo_t* cr, double cx, double cy, double s) {
    auto boot = [=](cairo_t* c) {
        cairo_move_to(c, cx - s * 0.2, cy - s * 0.38);
        cairo_line_to(c, cx + s * 0.08, cy - s * 0.38);
        cairo_line_to(c, cx + s * 0.08, cy + s * 0.02);
        cairo_curve_to(c, cx + s * 0.3, cy + s * 0.04, cx + s * 0.42, cy + s * 0.12, cx + s * 0.42,
                       cy + s * 0.28);
        cairo_line_to(c, cx - s * 0.26, cy + s * 0.28);
        cairo_close_path(c);
    };
    outlined(cr, boot, hex(0x9aa3b2), 4, ink(s));
    // The sole starts 0.02 s above the boot's lower edge to cover it, and sticks out 0.04 s at
    // heel and toe.
    outlined(
        cr,
        [=](cairo_t* c) { cairo_rectangle(c, cx - s * 0.3, cy + s * 0.26, s * 0.76, s * 0.12); },
        hex(0x5b6272), 2, ink(s));
    // Three rivets 0.14 s apart, on the sole's middle line: 0.26 s + 0.12 s / 2 = 0.32 s below the
    // centre.
    for (int i = 0; i < 3; ++i) {
        fillWith(
            cr,
            [=](cairo_t* c) {
                ellipse(c, cx - s * 0.1 + i * s * 0.14, cy + s * 0.32, s * 0.025, s * 0.025);
            },
            hex(0xe6e9ef));
    }
    highlight(cr, cx - s * 0.1, cy - s * 0.2, s * 0.05, s * 0.14, 0, 0.55);
}

void ghost(cairo_t* cr, double cx, double cy, double s) {
    auto sheet = [=](cairo_t* c) {
        cairo_move_to(c, cx - s * 0.34, cy + s * 0.38);
        cairo_line_to(c, cx - s * 0.34, cy - s * 0.06);
        cairo_arc(c, cx, cy - s * 0.06, s * 0.34, M_PI, 2 * M_PI);
        cairo_line_to(c, cx + s * 0.34, cy + s * 0.38);
        // The hem runs from right to left in four scallops of 0.17 s. Together they make 0.68 s,
        // exactly the sheet's width of 2 x 0.34 s, so the last one ends where the path began.
        // Changing the count means changing the step as well.
        for (int i = 0; i < 4; ++i) {
            const double x0 = cx + s * 0.34 - i * s * 0.17;
            cairo_curve_to(c, x0 - s * 0.04, cy + s * 0.28, x0 - s * 0.13, cy + s * 0.28,
                           x0 - s * 0.17, cy + s * 0.38);
        }
        cairo_close_path(c);
    };
    outlined(cr, sheet, hex(0xeef2ff), 4, ink(s));
    for (int side : {-1, 1}) {
        fillWith(
            cr,
            [=](cairo_t* c) {
                ellipse(c, cx + side * s * 0.12, cy - s * 0.08, s * 0.055, s * 0.075);
            },
            kInk);
    }
    fillWith(
        cr, [=](cairo_t* c) { ellipse(c, cx, cy + s * 0.08, s * 0.06, s * 0.05); }, kInk);
}

// Draws both rocket shoes; high selects the red one with two flames and a star, otherwise the shoe
// is blue with one flame.
void rocketShoe(cairo_t* cr, double cx, double cy, double s, bool high) {
    const Rgb shoe = high ? hex(0xe24a4a) : hex(0x4aa3e0);
    // Flames first, behind the shoe.
    const int flames = high ? 2 : 1;
    for (int f = 0; f < flames; ++f) {
        // Two flames sit at 0.04 s and 0.2 s below the centre, and a single one at 0.12 s, halfway
        // between them.
        const double fy = cy + s * (high ? (f ? 0.2 : 0.04) : 0.12);
        auto flame = [=](cairo_t* c) {
            cairo_move_to(c, cx - s * 0.18, fy - s * 0.08);
            cairo_curve_to(c, cx - s * 0.32, fy - s * 0.1, cx - s * 0.42, fy - s * 0.02,
                           cx - s * 0.48, fy);
            cairo_curve_to(c, cx - s * 0.42, fy + s * 0.02, cx - s * 0.32, fy + s * 0.1,
                           cx - s * 0.18, fy + s * 0.08);
            cairo_close_path(c);
        };
        outlined(cr, flame, kOrange, 2, ink(s) * 0.7);
        fillWith(
            cr, [=](cairo_t* c) { ellipse(c, cx - s * 0.26, fy, s * 0.08, s * 0.035); }, kGold);
    }
    auto body = [=](cairo_t* c) {
        cairo_move_to(c, cx - s * 0.2, cy - s * 0.3);
        cairo_line_to(c, cx + s * 0.04, cy - s * 0.3);
        cairo_line_to(c, cx + s * 0.06, cy - s * 0.02);
        cairo_curve_to(c, cx + s * 0.28, cy, cx + s * 0.4, cy + s * 0.08, cx + s * 0.4,
                       cy + s * 0.22);
        cairo_line_to(c, cx - s * 0.22, cy + s * 0.22);
        cairo_close_path(c);
    };
    outlined(cr, body, shoe, 4, ink(s));
    outlined(
        cr, [=](cairo_t* c) { cairo_rectangle(c, cx - s * 0.26, cy + s * 0.2, s * 0.7, s * 0.1); },
        kWhite, 2, ink(s) * 0.8);
    // The booster can on the heel.
    outlined(
        cr, [=](cairo_t* c) { roundRect(c, cx - s * 0.3, cy - s * 0.14, s * 0.14, s * 0.3, 4); },
        hex(0xc9ced8), 2, ink(s) * 0.8);
    highlight(cr, cx - s * 0.06, cy - s * 0.16, s * 0.05, s * 0.1, 0, 0.5);
    if (high) {
        starShape(cr, cx + s * 0.16, cy + s * 0.1, s * 0.09, s * 0.04);
        setColor(cr, kGold);
        cairo_fill(cr);
    }
}

void angel(cairo_t* cr, double cx, double cy, double s) {
    for (int side : {-1, 1}) {
        // One outline serves both wings, with side mirroring each x. It starts and ends at the
        // same point near the middle, where the heart later covers the joint.
        auto wing = [=](cairo_t* c) {
            cairo_move_to(c, cx + side * s * 0.06, cy + s * 0.05);
            cairo_curve_to(c, cx + side * s * 0.2, cy - s * 0.32, cx + side * s * 0.44,
                           cy - s * 0.3, cx + side * s * 0.46, cy - s * 0.16);
            cairo_curve_to(c, cx + side * s * 0.42, cy - s * 0.06, cx + side * s * 0.4,
                           cy + s * 0.02, cx + side * s * 0.34, cy + s * 0.06);
            cairo_curve_to(c, cx + side * s * 0.36, cy + s * 0.16, cx + side * s * 0.28,
                           cy + s * 0.26, cx + side * s * 0.2, cy + s * 0.24);
            cairo_curve_to(c, cx + side * s * 0.14, cy + s * 0.3, cx + side * s * 0.08,
                           cy + s * 0.2, cx + side * s * 0.06, cy + s * 0.05);
            cairo_close_path(c);
        };
        outlined(cr, wing, kWhite, 3, ink(s));
    }
    // A heart in the middle: one more life.
    auto heart = [=](cairo_t* c) {
        cairo_move_to(c, cx, cy + s * 0.26);
        cairo_curve_to(c, cx - s * 0.3, cy + s * 0.04, cx - s * 0.16, cy - s * 0.2, cx,
                       cy - s * 0.06);
        cairo_curve_to(c, cx + s * 0.16, cy - s * 0.2, cx + s * 0.3, cy + s * 0.04, cx,
                       cy + s * 0.26);
        cairo_close_path(c);
    };
    outlined(cr, heart, hex(0xf06a8a), 3, ink(s));
    // The halo is a ring, so it is stroked twice and not filled. At s = 48, ink(s) is 3.6: the
    // dark stroke is 5.76 wide and the gold one 2.88, which leaves 1.44 of border inside and
    // outside.
    cairo_new_path(cr);
    ellipse(cr, cx, cy - s * 0.36, s * 0.2, s * 0.07);
    setColor(cr, kInk);
    cairo_set_line_width(cr, ink(s) * 1.6);
    cairo_stroke_preserve(cr);
    setColor(cr, kGold);
    cairo_set_line_width(cr, ink(s) * 0.8);
    cairo_stroke(cr);
}

}  // namespace

// Builds a five-pointed star as the current path and paints nothing; the caller fills or strokes
// it. It begins by clearing the path, so it can't be added to a shape already under construction.
void starShape(cairo_t* cr, double cx, double cy, double outer, double inner, double turnDeg) {
    cairo_new_path(cr);
    for (int i = 0; i < 10; ++i) {
        // Ten points lie 36 degrees apart, alternating between the outer and inner radius. The -90
        // puts the first tip straight up, since y points down, and a positive turnDeg turns the
        // star clockwise.
        const double a = (turnDeg - 90 + i * 36) * M_PI / 180.0;
        const double r = i % 2 ? inner : outer;
        if (i == 0) {
            cairo_move_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
        } else {
            cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
        }
    }
    cairo_close_path(cr);
}

void coinIcon(cairo_t* cr, double cx, double cy, double s) {
    const double r = s * 0.44;
    outlined(
        cr, [=](cairo_t* c) { ellipse(c, cx, cy, r, r); }, kGold, r * 0.16, ink(s));
    cairo_new_path(cr);
    ellipse(cr, cx, cy, r * 0.68, r * 0.68);
    setColor(cr, darker(kGold, 0.2));
    // The ring never gets thinner than 1.5. For s = 23, r is about 10.1 and 8 percent of it would
    // be 0.8, so the minimum applies; for s = 46 the result is about 1.6.
    cairo_set_line_width(cr, std::max(1.5, r * 0.08));
    cairo_stroke(cr);
    starShape(cr, cx, cy, r * 0.42, r * 0.18);
    setColor(cr, darker(kGold, 0.25));
    cairo_fill(cr);
    highlight(cr, cx - r * 0.35, cy - r * 0.45, r * 0.28, r * 0.12, -30, 0.7);
}

// Stacks coins of half the icon's size in rows of three, with index 0 at the front left. A count
// of zero or less draws nothing. Nothing limits the height: each further row rises by another
// 0.175 s.
void coinPile(cairo_t* cr, double cx, double cy, double s, int coins) {
    const double c = s * 0.5;
    // Counting down paints the upper rows first, so the lower, nearer coins overlap them.
    for (int i = coins - 1; i >= 0; --i) {
        const int col = i % 3, row = i / 3;
        // Odd rows shift sideways by a quarter coin, and the middle column is lifted slightly. For
        // s = 100 and i = 4, c is 50, col 1 and row 1: dx is 12.5 and dy is -17.5 - 6 = -23.5, so
        // with the 12 added below the coin lands 11.5 above cy.
        const double dx = (col - 1) * c * 0.55 + (row % 2) * c * 0.25;
        const double dy = -row * c * 0.35 + (col == 1 ? -c * 0.12 : 0);
        coinIcon(cr, cx + dx, cy + s * 0.12 + dy, c);
    }
}

void propIcon(cairo_t* cr, Prop prop, double cx, double cy, double s) {
    // There is no default branch, so a value outside these cases would draw nothing. A new prop
    // needs its own case here.
    switch (prop) {
        case Prop::Magnet:
            magnet(cr, cx, cy, s);
            break;
        case Prop::Capsule:
            capsule(cr, cx, cy, s);
            break;
        case Prop::Cape:
            cape(cr, cx, cy, s);
            break;
        case Prop::IronShoes:
            ironShoes(cr, cx, cy, s);
            break;
        case Prop::Ghost:
            ghost(cr, cx, cy, s);
            break;
    }
}

void startItemIcon(cairo_t* cr, StartItem item, double cx, double cy, double s) {
    switch (item) {
        case StartItem::BigStar: {
            // The border is stroked first and the shaded star painted over it with the same
            // points, so the outer half of the line remains visible. Both calls need identical
            // radii and centre.
            starShape(cr, cx, cy + s * 0.03, s * 0.46, s * 0.21);
            setColor(cr, kInk);
            cairo_set_line_width(cr, ink(s));
            cairo_stroke(cr);
            shaded(
                cr, [=](cairo_t* c) { starShape(c, cx, cy + s * 0.03, s * 0.46, s * 0.21); }, kGold,
                4);
            highlight(cr, cx - s * 0.08, cy - s * 0.1, s * 0.08, s * 0.05, -20, 0.7);
            textCentered(cr, "x2", cx + s * 0.02, cy + s * 0.1,
                         {s * 0.26, kWhite, kBrown, s * 0.06});
            break;
        }
        case StartItem::Angel:
            angel(cr, cx, cy, s);
            break;
        case StartItem::LowRocket:
            rocketShoe(cr, cx, cy, s, false);
            break;
        case StartItem::HighRocket:
            rocketShoe(cr, cx, cy, s, true);
            break;
    }
}

void ticketIcon(cairo_t* cr, double cx, double cy, double s) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, -0.25);
    const double w = s * 0.84, h = s * 0.5;
    auto shape = [=](cairo_t* c) {
        cairo_move_to(c, -w / 2, -h / 2);
        cairo_line_to(c, w / 2, -h / 2);
        // The notch runs backwards from -pi/2 to pi/2, which takes it through the ticket's inside;
        // a forward arc would bulge outwards. The left edge does the same with the angles swapped.
        // The notch radius is 0.18 h, or 0.09 s.
        cairo_arc_negative(c, w / 2, 0, h * 0.18, -M_PI / 2, M_PI / 2);
        cairo_line_to(c, w / 2, h / 2);
        cairo_line_to(c, -w / 2, h / 2);
        cairo_arc_negative(c, -w / 2, 0, h * 0.18, M_PI / 2, -M_PI / 2);
        cairo_close_path(c);
    };
    outlined(cr, shape, kOrange, 3, ink(s));
    // The tear line stands at 0.2 w, right of the middle, leaving the larger part of the ticket
    // for the star.
    strokeWith(
        cr,
        [=](cairo_t* c) {
            cairo_move_to(c, w * 0.2, -h * 0.38);
            cairo_line_to(c, w * 0.2, h * 0.38);
        },
        kCream, ink(s) * 0.4);
    starShape(cr, -w * 0.1, 0, h * 0.3, h * 0.13);
    setColor(cr, kWhite);
    cairo_fill(cr);
    cairo_restore(cr);
}

void extraSpinIcon(cairo_t* cr, double cx, double cy, double s) {
    const double r = s * 0.34;
    cairo_new_path(cr);
    // The arc covers 1.7 pi, or 306 degrees, clockwise from the upper right, and leaves a 54
    // degree gap centred at the top.
    cairo_arc(cr, cx, cy, r, -M_PI * 0.35, M_PI * 1.35);
    setColor(cr, kInk);
    cairo_set_line_width(cr, s * 0.16);
    cairo_stroke(cr);
    // cairo_stroke discards the path, so the arc is built again for the green line. The widths
    // 0.16 s and 0.1 s leave 0.03 s of ink on either side.
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r, -M_PI * 0.35, M_PI * 1.35);
    setColor(cr, kGreen);
    cairo_set_line_width(cr, s * 0.1);
    cairo_stroke(cr);
    // End of the arc that carries the arrowhead. With s = 100 it lies about 15 right of and 30
    // above the centre; it must use the same angle as the arc's start.
    const double a = -M_PI * 0.35, ax = cx + r * std::cos(a), ay = cy + r * std::sin(a);
    outlined(
        cr,
        [=](cairo_t* c) {
            polygon(c, {ax - s * 0.14, ay - s * 0.06, ax + s * 0.12, ay - s * 0.1, ax + s * 0.02,
                        ay + s * 0.16});
        },
        kGreen, 1, ink(s) * 0.8);
    textCentered(cr, "+1", cx, cy + s * 0.02, {s * 0.34, kWhite, kInk, s * 0.07});
}

void medalIcon(cairo_t* cr, int grade, double cx, double cy, double s) {
    // Grade 3 and above is gold with a red ribbon, grade 2 silver with blue. Anything else,
    // including zero and negative grades, falls through to bronze with green.
    const Rgb metal = grade >= 3 ? kGold : grade == 2 ? hex(0xd5dbe6) : hex(0xd98b4a);
    const Rgb ribbon = grade >= 3 ? kRed : grade == 2 ? kBlue : kGreen;
    // The ribbons go first. Their lower ends cross the middle line and disappear under the disc,
    // whose top is at cy - 0.16 s.
    for (int side : {-1, 1}) {
        outlined(
            cr,
            [=](cairo_t* c) {
                polygon(c,
                        {cx + side * s * 0.05, cy - s * 0.02, cx + side * s * 0.3, cy - s * 0.46,
                         cx + side * s * 0.12, cy - s * 0.48, cx - side * s * 0.1, cy - s * 0.05});
            },
            ribbon, 2, ink(s) * 0.8);
    }
    const double r = s * 0.3;
    outlined(
        cr, [=](cairo_t* c) { ellipse(c, cx, cy + s * 0.14, r, r); }, metal, 3, ink(s));
    starShape(cr, cx, cy + s * 0.15, r * 0.6, r * 0.26);
    setColor(cr, darker(metal, 0.22));
    cairo_fill(cr);
    highlight(cr, cx - r * 0.35, cy + s * 0.14 - r * 0.45, r * 0.25, r * 0.1, -30, 0.7);
}

void flagIcon(cairo_t* cr, double cx, double cy, double s) {
    outlined(
        cr, [=](cairo_t* c) { cairo_rectangle(c, cx - s * 0.3, cy - s * 0.4, s * 0.09, s * 0.82); },
        hex(0xb07a4a), 1, ink(s));
    // The cloth starts 0.01 s inside the pole's right edge, so no gap shows between them.
    auto cloth = [=](cairo_t* c) {
        cairo_move_to(c, cx - s * 0.22, cy - s * 0.38);
        cairo_curve_to(c, cx, cy - s * 0.46, cx + s * 0.14, cy - s * 0.28, cx + s * 0.38,
                       cy - s * 0.34);
        cairo_line_to(c, cx + s * 0.38, cy + s * 0.04);
        cairo_curve_to(c, cx + s * 0.14, cy + s * 0.1, cx, cy - s * 0.08, cx - s * 0.22,
                       cy + s * 0.0);
        cairo_close_path(c);
    };
    outlined(cr, cloth, kGreen, 3, ink(s));
    textCentered(cr, "米", cx + s * 0.08, cy - s * 0.17,
                 {s * 0.3, kWhite, kInk, s * 0.05, true, s * 0.5});
}

void speakerIcon(cairo_t* cr, double cx, double cy, double s, bool on) {
    outlined(
        cr,
        [=](cairo_t* c) {
            polygon(c, {cx - s * 0.34, cy - s * 0.12, cx - s * 0.18, cy - s * 0.12, cx + s * 0.04,
                        cy - s * 0.32, cx + s * 0.04, cy + s * 0.32, cx - s * 0.18, cy + s * 0.12,
                        cx - s * 0.34, cy + s * 0.12});
        },
        kWhite, 2, ink(s));
    // Two sound waves, of radius 0.14 s and 0.28 s, spread about 56 degrees up and down from the
    // cone's mouth. When off, the speaker is drawn without them and nothing else marks the
    // difference.
    if (on) {
        for (int i = 1; i <= 2; ++i) {
            strokeWith(
                cr,
                [=](cairo_t* c) {
                    cairo_arc(c, cx + s * 0.04, cy, s * 0.14 * i, -M_PI / 3.2, M_PI / 3.2);
                },
                kWhite, ink(s) * 0.9);
        }
    }
}

void noteIcon(cairo_t* cr, double cx, double cy, double s) {
    auto note = [=](cairo_t* c) {
        ellipse(c, cx - s * 0.16, cy + s * 0.24, s * 0.13, s * 0.1, -20);
        ellipse(c, cx + s * 0.22, cy + s * 0.16, s * 0.13, s * 0.1, -20);
    };
    outlined(cr, note, kWhite, 1, ink(s));
    // Both stems and the beam form a single polygon. Each stem is 0.06 s wide and ends within its
    // note head, so the heads and these points have to move together.
    auto stems = [=](cairo_t* c) {
        polygon(c, {cx - s * 0.06, cy + s * 0.22, cx - s * 0.06, cy - s * 0.28, cx + s * 0.32,
                    cy - s * 0.36, cx + s * 0.32, cy + s * 0.14, cx + s * 0.26, cy + s * 0.14,
                    cx + s * 0.26, cy - s * 0.2, cx, cy - s * 0.14, cx, cy + s * 0.22});
    };
    outlined(cr, stems, kWhite, 1, ink(s));
}

void gearIcon(cairo_t* cr, double cx, double cy, double s) {
    auto gear = [=](cairo_t* c) {
        const int teeth = 8;
        // Sixteen arcs of 22.5 degrees alternate between radius 0.4 s for a tooth and 0.3 s for a
        // gap. cairo_arc joins the previous end to its own start with a straight line, and those
        // lines are the flanks of the teeth.
        for (int i = 0; i < teeth * 2; ++i) {
            const double a0 = i * M_PI / teeth, a1 = (i + 1) * M_PI / teeth;
            const double r = i % 2 ? s * 0.3 : s * 0.4;
            if (i == 0) cairo_move_to(c, cx + r * std::cos(a0), cy + r * std::sin(a0));
            cairo_arc(c, cx, cy, r, a0, a1);
        }
        cairo_close_path(c);
        // Without a new subpath, a line would run from the rim to the hole. The hole is also
        // traced in the opposite direction to the rim.
        cairo_new_sub_path(c);
        cairo_arc_negative(c, cx, cy, s * 0.12, 2 * M_PI, 0);
        cairo_close_path(c);
    };
    cairo_save(cr);
    // The even-odd rule leaves the area inside the second outline unfilled, making the axle hole.
    // The rule belongs to the saved state, so the restore keeps it from affecting later icons.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    outlined(cr, gear, kWhite, 3, ink(s));
    cairo_restore(cr);
}

// A globe: the sphere with its equator, two parallels and a meridian, the sign for languages.
void globeIcon(cairo_t* cr, double cx, double cy, double s) {
    const double r = s * 0.4;
    outlined(
        cr, [=](cairo_t* c) { cairo_arc(c, cx, cy, r, 0, 2 * M_PI); }, kTeal, 2, ink(s));
    // The clip to the sphere trims the parallels: those at half the radius are drawn the full 2 r
    // wide, though the disc is only about 1.73 r wide there.
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_clip(cr);
    cairo_new_path(cr);
    // The squeezed circle becomes the meridian ellipse. The scale is undone before the stroke,
    // because a stroke under it would be thinner at the sides; the path itself survives
    // cairo_restore, as it isn't part of the saved state.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, 0.45, 1.0);
    cairo_arc(cr, 0, 0, r, 0, 2 * M_PI);
    cairo_restore(cr);
    cairo_move_to(cr, cx, cy - r);
    cairo_line_to(cr, cx, cy + r);
    for (double f : {-0.5, 0.0, 0.5}) {
        cairo_move_to(cr, cx - r, cy + f * r);
        cairo_line_to(cr, cx + r, cy + f * r);
    }
    setColor(cr, kWhite);
    cairo_set_line_width(cr, s * 0.06);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void chartIcon(cairo_t* cr, double cx, double cy, double s) {
    const Rgb colors[] = {kGreen, kBlue, kOrange};
    const double heights[] = {0.34, 0.56, 0.76};
    for (int i = 0; i < 3; ++i) {
        // The bars share a baseline at cy + 0.36 s and grow upwards. For s = 100 they are 20 wide
        // with gaps of 6 and heights 34, 56 and 76, filling x from -36 to 36 round the centre.
        const double x = cx - s * 0.36 + i * s * 0.26, h = s * heights[i];
        outlined(
            cr, [=](cairo_t* c) { cairo_rectangle(c, x, cy + s * 0.36 - h, s * 0.2, h); },
            colors[i], 2, ink(s) * 0.8);
    }
}

void scrollIcon(cairo_t* cr, double cx, double cy, double s) {
    outlined(
        cr, [=](cairo_t* c) { roundRect(c, cx - s * 0.28, cy - s * 0.36, s * 0.56, s * 0.72, 4); },
        kCream, 2, ink(s));
    for (int i = 0; i < 3; ++i) {
        strokeWith(
            cr,
            [=](cairo_t* c) {
                cairo_move_to(c, cx - s * 0.16, cy - s * 0.18 + i * s * 0.16);
                cairo_line_to(c, cx + s * 0.16, cy - s * 0.18 + i * s * 0.16);
            },
            kBrown, ink(s) * 0.45);
    }
    // The seal is a gold medal at 0.45 of the size, painted last over the sheet's lower right
    // corner. Its outline follows its own size, so it is thinner than the paper's on large icons.
    medalIcon(cr, 3, cx + s * 0.24, cy + s * 0.16, s * 0.45);
}

void missileIcon(cairo_t* cr, double cx, double cy, double s) {
    // The tail fins come first, and the body covers their inner part up to cx + 0.3 s. The nose
    // points left.
    outlined(
        cr,
        [=](cairo_t* c) {
            polygon(c, {cx + s * 0.2, cy - s * 0.12, cx + s * 0.42, cy - s * 0.3, cx + s * 0.42,
                        cy + s * 0.3, cx + s * 0.2, cy + s * 0.12});
        },
        kBlue, 1, ink(s) * 0.8);
    outlined(
        cr,
        [=](cairo_t* c) {
            cairo_move_to(c, cx - s * 0.44, cy);
            cairo_curve_to(c, cx - s * 0.3, cy - s * 0.16, cx - s * 0.2, cy - s * 0.14,
                           cx + s * 0.3, cy - s * 0.14);
            cairo_line_to(c, cx + s * 0.3, cy + s * 0.14);
            cairo_curve_to(c, cx - s * 0.2, cy + s * 0.14, cx - s * 0.3, cy + s * 0.16,
                           cx - s * 0.44, cy);
            cairo_close_path(c);
        },
        kRed, 3, ink(s));
}

void tapIcon(cairo_t* cr, double cx, double cy, double s) {
    for (int i = 1; i <= 2; ++i) {
        strokeWith(
            cr,
            [=](cairo_t* c) {
                // The rings are centred near the fingertip and cover only the upper side, from 1.1
                // pi to 1.9 pi. They are drawn before the hand, so the finger stays in front.
                cairo_arc(c, cx - s * 0.08, cy - s * 0.28, s * 0.12 * i, M_PI * 1.1, M_PI * 1.9);
            },
            kOrange, ink(s) * 0.6);
    }
    // Finger and palm are two rounded rectangles in one path, overlapping from cy - 0.02 s to cy +
    // 0.14 s so that they join into one hand.
    auto hand = [=](cairo_t* c) {
        roundRect(c, cx - s * 0.14, cy - s * 0.3, s * 0.13, s * 0.44, s * 0.06);
        roundRect(c, cx - s * 0.2, cy - s * 0.02, s * 0.46, s * 0.42, s * 0.14);
    };
    outlined(cr, hand, hex(0xffe0c2), 2, ink(s));
}

}  // namespace assetgen::ui
