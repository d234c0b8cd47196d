/*
 * Paints the shared popup frame and mission slot straight onto the caller's sheet; saving it stays
 * with the caller.
 */
#include "UiPopup.h"

namespace assetgen::ui {

using namespace draw;

void popupFrame(Sheet& s, const std::string& title, double bannerX, double bannerY,
                double bottomBleed) {
    panel(s.cr(), 0, 0, s.width(), s.height() + bottomBleed, 34);
    sparkles(s.cr(), 20, 20, s.width() - 40, s.height() - 40, 40, 7, kOrange, 0.18);
    banner(s.cr(), bannerX, bannerY, 250, 46, title, kOrange, 28);
}

void missionRow(Sheet& s, double x, double yMid, double w, double h, double discRaise) {
    // Image rows grow downward, so subtracting h / 2 gives the upper edge: yMid 46, h 86 on a
    // 92-high sheet gives 3.
    const double top = s.up(yMid) - h / 2;
    well(s.cr(), x, top, w, h, 18, hex(0xfbe6bd));
    cairo_t* cr = s.cr();
    cairo_new_path(cr);
    ellipse(cr, x + 50, top + h / 2 - discRaise, 34, 34);
    setColor(cr, hex(0xf3d49a));
    // Keeps the path for the outline stroke below.
    cairo_fill_preserve(cr);
    setColor(cr, mix(kCreamDeep, kBrown, 0.35));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

}  // namespace assetgen::ui
