#pragma once

// The eight costumes: each is drawn over the rabbit (front layer, above its body) and behind it
// (back layer, below its outline), following the rabbit's pose frame by frame.
#include <cairo.h>

#include <string>
#include <vector>

#include "WorldRabbit.h"

namespace assetgen::world {

struct Costume {
    int id;            // animation-table row, 18 to 25
    std::string name;  // headphone, crown, ...
    double dx, dy;     // where the game puts the overlay relative to the rabbit
    // Frame names of the headphone and the crown carry an extra "_5" before the layer suffix.
    bool fiveSuffix;
    void (*front)(cairo_t*, const Pose&);
    void (*back)(cairo_t*, const Pose&);  // null: nothing behind the rabbit
};

const std::vector<Costume>& costumes();

// "avatar_<name>_<state>_<i>[_5][_line].png"
std::string costumeFrameName(const Costume& c, const std::string& state, int index, bool line);

}  // namespace assetgen::world
