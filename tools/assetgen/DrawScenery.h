#pragma once

// Scenery shapes shared by the theme recipes.
#include <cairo.h>

#include "DrawKit.h"

namespace assetgen::draw {

// A puffy cloud of a few circles, outlined softly.
void cloud(cairo_t* cr, double x, double y, double size, Rgb color);
// Draws `content` three times, one period apart, so that a band of width period + 1 tiles.
void periodic(cairo_t* cr, double period, const PathFn& content);
// A soft round glow (lanterns, sun).
void glow(cairo_t* cr, double x, double y, double radius, Rgb color, double alpha);
// A five-petal flower.
void flower(cairo_t* cr, double x, double y, double r, Rgb petal, Rgb centre);

}  // namespace assetgen::draw
