#pragma once

// The drawing vocabulary of the menus and popups: cream panels with a brown rim, pill buttons
// and round badges with a Chinese word, outlined text and the bold equal-width digits. Built on
// the shared DrawKit so that menus and world share one look. Everything works in image space
// (y down); the recipes convert the game's y-up positions with `Sheet::up`.
#include <string>

#include "DrawKit.h"
#include "GenContext.h"

namespace assetgen::ui {

using draw::Rgb;

constexpr Rgb kCream = draw::hex(0xfff3d6);
constexpr Rgb kCreamDeep = draw::hex(0xf6dfb0);
constexpr Rgb kBrown = draw::hex(0x8e3900);  // the text colour (142, 57, 0) of the labels
constexpr Rgb kRoseBrown = draw::hex(0x7d4b4b);
constexpr Rgb kTeal = draw::hex(0x61b3c2);
constexpr Rgb kGold = draw::hex(0xffc83a);
constexpr Rgb kGreen = draw::hex(0x6cc04a);
constexpr Rgb kRed = draw::hex(0xe8574a);
constexpr Rgb kBlue = draw::hex(0x4a9be0);
constexpr Rgb kOrange = draw::hex(0xf59a32);
constexpr Rgb kPurple = draw::hex(0x9a72d6);
constexpr Rgb kWhite = draw::hex(0xffffff);

// A canvas that knows its own height, so that positions given with y up (the game's local
// coordinates of a popup's children) can be turned into image rows.
class Sheet {
public:
    Sheet(int width, int height) : canvas_(width, height) {}
    cairo_t* cr() const { return canvas_.cr(); }
    int width() const { return canvas_.width(); }
    int height() const { return canvas_.height(); }
    double up(double y) const { return canvas_.height() - y; }
    void save(GenContext& ctx, const std::string& relPath);

private:
    draw::Canvas canvas_;
};

struct TextStyle {
    double size = 24;
    Rgb fill = kWhite;
    Rgb outline = kBrown;
    double outlineWidth = 0;  // 0: no outline
    bool bold = true;
    // Twins only: the widest a translated line may be; a longer one is drawn smaller.
    double maxWidth = 0;
};

double textWidth(cairo_t* cr, const std::string& text, const TextStyle& style);
// One line of text centred on (cx, cy).
void textCentered(cairo_t* cr, const std::string& text, double cx, double cy,
                  const TextStyle& style);
// One line starting at x, its middle at cy.
void textLeft(cairo_t* cr, const std::string& text, double x, double cy, const TextStyle& style);
// Lines split at '\n', centred on (cx, cy) as a block, `lineGap` apart.
void textBlock(cairo_t* cr, const std::string& text, double cx, double cy, double lineGap,
               const TextStyle& style, bool leftAligned = false);

// The cream panel with its brown rim, a soft drop shadow and a thin inner line.
void panel(cairo_t* cr, double x, double y, double w, double h, double radius);
// A darker cream well inside a panel (lists, text areas, medal slots).
void well(cairo_t* cr, double x, double y, double w, double h, double radius,
          Rgb color = kCreamDeep);
// A ribbon banner with a word on it, centred on (cx, cy).
void banner(cairo_t* cr, double cx, double cy, double w, double h, const std::string& label,
            Rgb color = kOrange, double textSize = 30);
// A pill button filling the canvas, with an optional label.
void pill(cairo_t* cr, double x, double y, double w, double h, Rgb color,
          const std::string& label = "", double textSize = 0);
// A round badge centred on (cx, cy).
void badge(cairo_t* cr, double cx, double cy, double radius, Rgb color);
// A digit (or the characters "x", "+", ...) filling a cell, in the bold outlined number look.
void digitGlyph(cairo_t* cr, const std::string& glyph, double x, double y, double w, double h,
                Rgb fill, double outlineWidth);
// Twinkles and dots scattered on a backdrop, from a fixed seed.
void sparkles(cairo_t* cr, double x, double y, double w, double h, int count, unsigned seed,
              Rgb color, double alpha);

}  // namespace assetgen::ui
