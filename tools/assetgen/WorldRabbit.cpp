/*
 * Turns a set of joint positions and angles into a drawn rabbit, and supplies the poses for each
 * animation state. The state table is built once, on the first request, and shared from then on.
 * To draw, a pose first sets the figure transform, then becomes a list of coloured paths painted
 * from back to front, either as solid ink or as shaded fur with the face on top. The head and
 * chest transforms start from that same figure transform, so anything drawn through them moves
 * with the pose.
 */
#include "WorldRabbit.h"

#include <cmath>

#include "DrawKit.h"

namespace assetgen::world {

using namespace draw;

namespace {

constexpr Rgb kFur = hex(0xf7efe2);
constexpr Rgb kFarFur = hex(0xdcd0c0);
constexpr Rgb kInnerEar = hex(0xf2a2b4);
constexpr Rgb kNose = hex(0xe76b88);
constexpr Rgb kScarf = hex(0x3d84d6);
constexpr Rgb kEye = hex(0x2a1c17);

constexpr double kHeadX = 12, kHeadY = 8;

struct Part {
    PathFn path;
    Rgb color;
    bool detail;  // gets a thin inner line where it overlaps other parts
};

double rad(double deg) {
    return deg * M_PI / 180.0;
}

PathFn ellipsePart(double cx, double cy, double rx, double ry, double angle = 0) {
    return [=](cairo_t* cr) { ellipse(cr, cx, cy, rx, ry, angle); };
}

// An ear as a long leaf shape from its base, leaning back by `lean` degrees.
PathFn earPart(double bx, double by, double lean, double length, double width) {
    return [=](cairo_t* cr) {
        // Cairo stores path points already transformed and does not save the path with the state.
        // The restore therefore drops the lean and offset from the context, while the ear's points
        // stay where they were placed.
        cairo_save(cr);
        cairo_translate(cr, bx, by);
        cairo_rotate(cr, rad(lean));
        cairo_move_to(cr, -width * 0.5, 0);
        cairo_curve_to(cr, -width, length * 0.45, -width * 0.6, length, 0, length);
        cairo_curve_to(cr, width * 0.6, length, width, length * 0.45, width * 0.5, 0);
        cairo_close_path(cr);
        cairo_restore(cr);
    };
}

PathFn scarfTails(double phase) {
    return [=](cairo_t* cr) {
        // The second tail runs 1.7 radians ahead, so the two never flap in step. Their roots at x
        // = -2 do not depend on the phase and stay at the neck, while the tips swing 1.5 times as
        // far as w1 and w2, up to 6 units.
        const double w1 = 4 * std::sin(phase), w2 = 4 * std::sin(phase + 1.7);
        cairo_move_to(cr, -2, 0);
        cairo_curve_to(cr, -12, 2 + w1, -20, -2 - w1, -32, 4 + w1 * 1.5);
        cairo_line_to(cr, -30, -4 + w1 * 1.5);
        cairo_curve_to(cr, -20, -8 + w1, -12, -6, -2, -8);
        cairo_close_path(cr);
        cairo_move_to(cr, -2, -4);
        cairo_curve_to(cr, -10, -8 + w2, -18, -14 - w2, -27, -10 + w2 * 1.5);
        cairo_line_to(cr, -25, -17 + w2 * 1.5);
        cairo_curve_to(cr, -16, -20 - w2, -8, -14, -2, -11);
        cairo_close_path(cr);
    };
}

std::vector<Part> bodyParts(const Pose& p) {
    std::vector<Part> parts;
    // The near ear uses this angle as it is; the far one stands earSpread degrees more upright, 18
    // against 30 with the default pose, so that both show.
    const double earLean = p.earBack;  // positive turns counter-clockwise in y-up space: back
    // Far side first: it sits behind everything and is a shade darker.
    parts.push_back(
        {earPart(kHeadX - 6, kHeadY + 14, earLean - p.earSpread, 30, 10), kFarFur, true});
    parts.push_back({ellipsePart(p.farFootX, p.farFootY, 10, 4.5, 0), kFarFur, true});
    parts.push_back({ellipsePart(p.farHandX, p.farHandY, 5, 4), kFarFur, true});
    parts.push_back({scarfTails(p.scarfPhase), kScarf, true});
    parts.push_back({ellipsePart(-28, -14, 8, 8), kFur, true});  // tail
    // Painting order is list order. Torso, head and muzzle have detail off, so no inner line
    // separates them and they read as one mass of fur; the scarf band comes later in order to
    // cover the neck.
    parts.push_back({ellipsePart(-4, -18, 24, 20, 12), kFur, false});
    parts.push_back({ellipsePart(-12, -28, 13, 12, -10), kFur, true});  // haunch
    parts.push_back({ellipsePart(p.nearFootX, p.nearFootY, 11, 4.5, 0), kFur, true});
    parts.push_back({ellipsePart(kHeadX, kHeadY, 20, 18), kFur, false});
    parts.push_back({ellipsePart(kHeadX + 14, kHeadY - 6, 9, 7), kFur, false});  // muzzle
    parts.push_back({earPart(kHeadX - 1, kHeadY + 14, earLean, 32, 11), kFur, true});
    parts.push_back({[](cairo_t* cr) { roundRect(cr, -6, -6, 26, 9, 4.5); }, kScarf, true});
    parts.push_back({ellipsePart(p.nearHandX, p.nearHandY, 5.5, 4.5), kFur, true});
    return parts;
}

void drawFace(cairo_t* cr, const Pose& p) {
    // Inner ear.
    cairo_new_path(cr);
    // Takes the near ear's lean but a base 3 units higher and a smaller size, 25 by 5 against 32
    // by 11, which leaves a rim of fur around the pink.
    earPart(kHeadX - 1, kHeadY + 17, p.earBack, 25, 5)(cr);
    setColor(cr, kInnerEar);
    cairo_fill(cr);
    // Eye.
    const double ex = kHeadX + 8, ey = kHeadY + 3;
    cairo_new_path(cr);
    if (p.eyes == Pose::Eyes::Open) {
        ellipse(cr, ex, ey, 3.2, 4.4);
        setColor(cr, kEye);
        cairo_fill(cr);
        highlight(cr, ex + 1, ey + 1.6, 1.2, 1.4, 0, 0.95);
    } else if (p.eyes == Pose::Eyes::Closed) {
        cairo_move_to(cr, ex - 3.5, ey);
        cairo_curve_to(cr, ex - 1.5, ey - 3, ex + 1.5, ey - 3, ex + 3.5, ey);
        inkLine(cr, 2);
    } else {
        cairo_move_to(cr, ex - 3, ey - 3);
        cairo_line_to(cr, ex + 3, ey + 3);
        cairo_move_to(cr, ex - 3, ey + 3);
        cairo_line_to(cr, ex + 3, ey - 3);
        inkLine(cr, 2);
    }
    // Blush, nose, mouth.
    cairo_new_path(cr);
    ellipse(cr, kHeadX + 9, kHeadY - 7, 4, 2.5);
    setColor(cr, kInnerEar, 0.7);
    cairo_fill(cr);
    ellipse(cr, kHeadX + 22, kHeadY - 3, 3, 2.4);
    setColor(cr, kNose);
    cairo_fill(cr);
    cairo_move_to(cr, kHeadX + 21, kHeadY - 6);
    cairo_curve_to(cr, kHeadX + 20, kHeadY - 9, kHeadX + 17, kHeadY - 9, kHeadX + 16, kHeadY - 8);
    inkLine(cr, 1.5);
    // Scarf knot stripe.
    cairo_move_to(cr, 2, -5);
    cairo_line_to(cr, 4, 1);
    cairo_move_to(cr, 10, -5);
    cairo_line_to(cr, 12, 1);
    setColor(cr, lighter(kScarf, 0.45));
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
}

std::vector<Pose> runPoses() {
    std::vector<Pose> poses;
    for (int i = 0; i < 6; ++i) {
        const double t = 2 * M_PI * i / 6;
        Pose p;
        p.bob = 2.5 * std::fabs(std::sin(t));
        p.tilt = -3 + 2 * std::sin(2 * t);
        p.nearFootX = -6 + 15 * std::cos(t);
        // applyFigure raises the whole figure by bob, so each foot subtracts it again. At i = 1
        // bob is 2.17: the far foot is set to -44.17 and the bob brings it back to -42, while the
        // near foot has 6.06 of lift. The far foot uses the opposite signs, half a cycle apart.
        p.nearFootY = -42 + std::max(0.0, 7 * std::sin(t)) - p.bob;
        p.farFootX = -6 - 15 * std::cos(t);
        p.farFootY = -42 + std::max(0.0, -7 * std::sin(t)) - p.bob;
        p.nearHandX = 14 - 7 * std::cos(t);
        p.nearHandY = -26 + 3 * std::sin(t);
        p.farHandX = 10 + 7 * std::cos(t);
        p.farHandY = -25 - 3 * std::sin(t);
        p.earBack = 32 + 8 * std::sin(t);
        p.scarfPhase = t;
        poses.push_back(p);
    }
    return poses;
}

Pose airPose(double tilt, double earBack, double feetBack, double phase) {
    Pose p;
    p.tilt = tilt;
    p.earBack = earBack;
    p.nearFootX = -14 - feetBack;
    // Each unit of feetBack also raises the feet by 0.3, and a negative value brings them forward
    // and down: -6 puts the near foot at (-8, -41.8).
    p.nearFootY = -40 + feetBack * 0.3;
    p.farFootX = -20 - feetBack;
    p.farFootY = -38 + feetBack * 0.3;
    p.nearHandX = 20;
    p.nearHandY = -20;
    p.farHandX = 16;
    p.farHandY = -16;
    p.scarfPhase = phase;
    return p;
}

std::vector<RabbitState> makeStates() {
    std::vector<RabbitState> states;
    states.push_back({"run", runPoses(), 0.07});

    Pose crouch = runPoses()[0];
    crouch.squash = 0.9;
    crouch.earBack = 42;
    Pose push = airPose(10, 50, 6, 1);
    push.squash = 1.05;
    states.push_back({"jump", {crouch, push}, 0.05});

    states.push_back({"rise", {airPose(8, 48, 6, 0.5), airPose(8, 44, 7, 2.5)}, 0.1});

    Pose top1 = airPose(0, 20, 0, 1.5), top2 = airPose(0, 14, -2, 3);
    top1.nearFootX = top2.nearFootX = -2;
    top1.farFootX = top2.farFootX = -10;
    states.push_back({"apex", {top1, top2}, 0.06});

    Pose fall1 = airPose(-8, 4, -6, 0.2), fall2 = airPose(-8, 0, -7, 2.2);
    fall1.nearHandY = fall2.nearHandY = -14;
    states.push_back({"fall", {fall1, fall2}, 0.1});

    std::vector<Pose> spin;
    for (int i = 0; i < 4; ++i) {
        Pose p = airPose(0, 75, -4, i * 1.5);
        // Quarter turns of 0, -90, -180 and -270 degrees; one more would be the starting angle, so
        // the four frames loop.
        p.tilt = -90.0 * i;  // a forward flip turns clockwise
        p.nearFootX = 2;
        p.farFootX = -6;
        p.nearFootY = p.farFootY = -36;
        p.eyes = Pose::Eyes::Closed;
        spin.push_back(p);
    }
    states.push_back({"double_jump", spin, 0.05});

    // Copied after the hand change above, so tilt, ears and feet match the plain fall; only hands
    // and eyes differ.
    Pose dfall1 = fall1, dfall2 = fall2;
    dfall1.nearHandY = dfall2.nearHandY = -6;
    dfall1.nearHandX = dfall2.nearHandX = 22;
    dfall1.eyes = dfall2.eyes = Pose::Eyes::Closed;
    states.push_back({"double_fall", {dfall1, dfall2}, 0.1});
    return states;
}

}  // namespace

const std::vector<RabbitState>& rabbitStates() {
    static const std::vector<RabbitState> states = makeStates();
    return states;
}

void applyFigure(cairo_t* cr, const Pose& pose) {
    // Cairo applies the last transform to the points first: squash about the feet, then tilt about
    // (0, -6), then bob. A squash of 0.9 moves y = 0 to -4.6 and leaves kFeetY in place. Nothing
    // is saved here, so the caller must save and restore around the call.
    cairo_translate(cr, 0, pose.bob);
    // Rotation about the body's middle keeps a flipping rabbit inside its frame.
    cairo_translate(cr, 0, -6);
    cairo_rotate(cr, rad(pose.tilt));
    cairo_translate(cr, 0, 6);
    cairo_translate(cr, 0, kFeetY);
    cairo_scale(cr, 1, pose.squash);
    cairo_translate(cr, 0, -kFeetY);
}

void applyHead(cairo_t* cr, const Pose& pose) {
    applyFigure(cr, pose);
    cairo_translate(cr, kHeadX, kHeadY);
}

void applyChest(cairo_t* cr, const Pose& pose) {
    applyFigure(cr, pose);
    cairo_translate(cr, 2, -16);
}

void drawRabbit(cairo_t* cr, const Pose& pose, Layer layer) {
    cairo_save(cr);
    applyFigure(cr, pose);
    for (const Part& part : bodyParts(pose)) {
        cairo_new_path(cr);
        if (layer == Layer::Line) {
            part.path(cr);
            setColor(cr, kInk);
            cairo_set_line_width(cr, kOutline);
            // Keeps the path for the stroke, whose outer half widens each part. As all parts use
            // the same ink, the overlaps vanish into one silhouette.
            cairo_fill_preserve(cr);
            cairo_stroke(cr);
            continue;
        }
        shaded(cr, part.path, part.color, 3.5);
        if (part.detail) {
            part.path(cr);
            inkLine(cr, 2);
        }
    }
    if (layer == Layer::Body) {
        highlight(cr, -10, -12, 8, 5, 20, 0.45);
        highlight(cr, kHeadX + 4, kHeadY + 9, 7, 4, 15, 0.6);
        drawFace(cr, pose);
    }
    cairo_restore(cr);
}

void drawWholeRabbit(cairo_t* cr, const Pose& pose) {
    // The line layer has to come first: it is filled solid, and the body then covers all but its
    // rim.
    drawRabbit(cr, pose, Layer::Line);
    drawRabbit(cr, pose, Layer::Body);
}

}  // namespace assetgen::world
