#pragma once

// The four terrain themes: what each one draws, and the shared rules for terrain cells.
#include <cairo.h>

#include <string>
#include <vector>

namespace assetgen::world {

constexpr int kCellW = 128;
// Cells overlap their neighbour by 2 px, so the ground repeats every 126 px.
constexpr int kCellPeriod = kCellW - 2;
// Decorations stand 15 px below the block top, behind the cells; their content starts this far
// above their bottom edge so that only a sliver hides behind the ground.
constexpr double kDecorationFoot = 11;

struct Decoration {
    std::string name;  // frame name
    cairo_surface_t* picture;
};

struct ThemeArt {
    std::string name;         // cave, forest, garden, palace
    cairo_surface_t* back;    // 960 x 640
    cairo_surface_t* middle;  // null for the cave
    int cellHeight;
    // Draws the ground across image x 0..kCellPeriod (y down from the cell's top); called
    // again shifted by one period either way so that it tiles.
    void (*ground)(cairo_t*, int cellHeight);
    std::vector<Decoration> decorations;  // the narrowest last
};

ThemeArt caveArt();
ThemeArt forestArt();
ThemeArt gardenArt();
ThemeArt palaceArt();

}  // namespace assetgen::world
