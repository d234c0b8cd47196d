#pragma once

// The game's little pictures as drawing calls, so that one magnet or one coin looks the same in
// the shop row, the HUD panel, the wheel's sectors and the help pages. Each draws centred on
// (cx, cy) in image space, fitting a square of side `s`.
#include <cairo.h>

namespace assetgen::ui {

enum class Prop { Magnet, Capsule, Cape, IronShoes, Ghost };
enum class StartItem { BigStar, Angel, LowRocket, HighRocket };

void coinIcon(cairo_t* cr, double cx, double cy, double s);
void coinPile(cairo_t* cr, double cx, double cy, double s, int coins);
void starShape(cairo_t* cr, double cx, double cy, double outer, double inner, double turnDeg = 0);
void propIcon(cairo_t* cr, Prop prop, double cx, double cy, double s);
void startItemIcon(cairo_t* cr, StartItem item, double cx, double cy, double s);
void ticketIcon(cairo_t* cr, double cx, double cy, double s);
void extraSpinIcon(cairo_t* cr, double cx, double cy, double s);
// grade 1 bronze, 2 silver, 3 gold
void medalIcon(cairo_t* cr, int grade, double cx, double cy, double s);
void flagIcon(cairo_t* cr, double cx, double cy, double s);
void speakerIcon(cairo_t* cr, double cx, double cy, double s, bool on);
void noteIcon(cairo_t* cr, double cx, double cy, double s);
void gearIcon(cairo_t* cr, double cx, double cy, double s);
void globeIcon(cairo_t* cr, double cx, double cy, double s);
void chartIcon(cairo_t* cr, double cx, double cy, double s);
void scrollIcon(cairo_t* cr, double cx, double cy, double s);
void missileIcon(cairo_t* cr, double cx, double cy, double s);
// A hand with a finger tapping, for the help pages.
void tapIcon(cairo_t* cr, double cx, double cy, double s);

}  // namespace assetgen::ui
