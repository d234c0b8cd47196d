// One sheet per theme: back picture, middle band, decorations and the three terrain cells.
#include <cmath>

#include "DrawKit.h"
#include "SheetPacker.h"
#include "World.h"
#include "WorldScenes.h"

namespace assetgen::world {

using namespace draw;

namespace {

enum class Cap { Left, Middle, Right };

// The outer edge of a cap: a rounded shoulder and a slightly wavy side.
void capEdge(cairo_t* cr, int h, Cap cap) {
    // dir points into the cell, so one set of offsets serves both sides: the left edge starts at x
    // = 22 and curves out to 4, the right starts at 106 and curves out to 124. The path is left
    // open for the caller to close or stroke.
    const double x0 = cap == Cap::Left ? 4 : kCellW - 4;
    const double dir = cap == Cap::Left ? 1 : -1;
    cairo_move_to(cr, x0 + dir * 18, 0);
    cairo_curve_to(cr, x0 + dir * 4, 0, x0, 6, x0, 18);
    for (int y = 18; y < h; y += 40) {
        cairo_curve_to(cr, x0 + dir * 4, y + 12, x0 - dir * 1, y + 28, x0 + dir * 2,
                       std::min<double>(h, y + 40));
    }
}

cairo_surface_t* cell(const ThemeArt& art, Cap cap) {
    const int h = art.cellHeight;
    Canvas c(kCellW, h);
    cairo_t* cr = c.cr();
    cairo_save(cr);
    if (cap != Cap::Middle) {
        capEdge(cr, h, cap);
        if (cap == Cap::Left) {
            cairo_line_to(cr, kCellW, h);
            cairo_line_to(cr, kCellW, 0);
        } else {
            cairo_line_to(cr, 0, h);
            cairo_line_to(cr, 0, 0);
        }
        cairo_close_path(cr);
        cairo_clip(cr);
    }
    // The cell is 128 px wide but the ground repeats every 126, so the copy shifted right fills
    // the last 2 px. The copies also bring in whatever hangs over a period's edge.
    for (int shift : {-kCellPeriod, 0, kCellPeriod}) {
        cairo_save(cr);
        cairo_translate(cr, shift, 0);
        art.ground(cr, h);
        cairo_restore(cr);
    }
    // The clip has to go before the edge is inked, or it would cut away the outer half of the 5 px
    // line. The open path leaves the side that meets the next cell without ink.
    cairo_restore(cr);
    if (cap != Cap::Middle) {
        cairo_new_path(cr);
        capEdge(cr, h, cap);
        inkLine(cr, 5);
    }
    return c.release();
}

void writeTheme(GenContext& ctx, ThemeArt art) {
    SheetPacker sheet("Animation/scene_" + art.name);
    sheet.add(art.name + "_back.png", art.back);
    if (art.middle) sheet.add(art.name + "_middle.png", art.middle);
    // Decoration names go in unchanged, with no theme prefix or extension added.
    for (const Decoration& d : art.decorations) sheet.add(d.name, d.picture);
    sheet.add(art.name + "_cell_left.png", cell(art, Cap::Left));
    sheet.add(art.name + "_cell_middle.png", cell(art, Cap::Middle));
    sheet.add(art.name + "_cell_right.png", cell(art, Cap::Right));
    sheet.write(ctx);
}

}  // namespace

void writeSceneSheets(GenContext& ctx) {
    writeTheme(ctx, caveArt());
    writeTheme(ctx, forestArt());
    writeTheme(ctx, gardenArt());
    writeTheme(ctx, palaceArt());
}

}  // namespace assetgen::world
