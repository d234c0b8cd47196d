#pragma once

// The rabbit: one posable figure drawn as two layers (the outline silhouette that sits behind,
// and the coloured body in front), and the table of its animation states.
#include <cairo.h>

#include <string>
#include <vector>

namespace assetgen::world {

// Every rabbit frame, and every costume overlay, is a canvas of this size centred on the actor.
constexpr int kRabbitW = 120;
constexpr int kRabbitH = 112;
// Feet rest this far below the centre (the bottom of the collision rectangle).
constexpr double kFeetY = -46;

struct Pose {
    double bob = 0;       // whole figure up/down
    double tilt = 0;      // whole figure, degrees, positive leans back (nose up)
    double squash = 1;    // vertical scale about the feet
    double earBack = 30;  // degrees the ears lean back from upright
    double earSpread = 12;
    double nearFootX = -6, nearFootY = -42, farFootX = -14, farFootY = -42;
    double nearHandX = 16, nearHandY = -26, farHandX = 8, farHandY = -24;
    double scarfPhase = 0;
    enum class Eyes { Open, Closed, Cross } eyes = Eyes::Open;
};

enum class Layer { Line, Body };

struct RabbitState {
    std::string name;  // "run", "jump", ... as used in frame and animation names
    std::vector<Pose> poses;
    double delay;
};

// Run, jump, rise, apex, fall, double_jump, double_fall (run_once replays the run frames).
const std::vector<RabbitState>& rabbitStates();

// Transforms from the rabbit's centre (y up) into the figure's own space and the head's space;
// costume recipes draw in these spaces so that they follow every pose.
void applyFigure(cairo_t* cr, const Pose& pose);
void applyHead(cairo_t* cr, const Pose& pose);
void applyChest(cairo_t* cr, const Pose& pose);

// Draws the rabbit with its centre at the current origin (y up).
void drawRabbit(cairo_t* cr, const Pose& pose, Layer layer);
// Outline and body together, for pictures where the rabbit is part of a scene.
void drawWholeRabbit(cairo_t* cr, const Pose& pose);

}  // namespace assetgen::world
