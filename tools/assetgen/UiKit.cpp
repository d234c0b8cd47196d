/*
 * Draws text, panels, buttons and digits with cairo, and files each finished canvas as a plain
 * picture or as one under lang/ for the current language. A word given to textCentered, textLeft
 * or textBlock passes through words::forPicture; prepared shrinks a translation that is too wide,
 * and drawLine then paints it. The language is asked for again in Sheet::save, so it must stay the
 * same from the first word drawn to the save. Later shapes cover earlier ones, so call order is
 * stacking order.
 */
#include "UiKit.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <vector>

#include "Words.h"

namespace assetgen::ui {

using namespace draw;

namespace {

// The pack ships WenQuanYi Micro Hei under the game's font names; the pictures use the same face
// so that drawn words and the game's labels look alike.
constexpr const char* kFace = "WenQuanYi Micro Hei";

// The font stays set on cr, so callers wrap this in cairo_save and cairo_restore.
void selectFont(cairo_t* cr, const TextStyle& style) {
    cairo_select_font_face(cr, kFace, CAIRO_FONT_SLANT_NORMAL,
                           style.bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, style.size);
}

// Gives the pen's advance, not the ink's width, so spaces count and the outline does not.
double advance(cairo_t* cr, const std::string& text, const TextStyle& style) {
    cairo_save(cr);
    selectFont(cr, style);
    cairo_text_extents_t te;
    cairo_text_extents(cr, text.c_str(), &te);
    cairo_restore(cr);
    return te.x_advance;
}

struct Line {
    std::string text;
    TextStyle style;
};

// The line as this pass draws it: the word in the picture's language, a translation that would
// be wider than its room drawn smaller (outline too) so that it keeps the twin's layout.
Line prepared(cairo_t* cr, const std::string& text, const TextStyle& style) {
    Line line{words::forPicture(cr, text), style};
    // Text that comes back unchanged keeps its size even when wider than maxWidth, and a maxWidth
    // of 0 means no limit.
    if (line.text != text && style.maxWidth > 0) {
        const double width = advance(cr, line.text, style);
        if (width > style.maxWidth) {
            // A translation 200 wide in a room of 150 gives k = 0.75, so size 24 becomes 18 and an
            // outline of 4 becomes 3.
            const double k = style.maxWidth / width;
            line.style.size *= k;
            line.style.outlineWidth *= k;
        }
    }
    return line;
}

// Draws the line with its baseline placed so that the font's ascent/descent box is centred on
// cy: every line of a size sits at the same height whatever its characters.
void drawLine(cairo_t* cr, const std::string& word, double x, double cy, const TextStyle& given) {
    const Line line = prepared(cr, word, given);
    const std::string& text = line.text;
    const TextStyle& style = line.style;
    cairo_save(cr);
    selectFont(cr, style);
    cairo_font_extents_t fe;
    cairo_font_extents(cr, &fe);
    cairo_new_path(cr);
    // With ascent 20 and descent 6 the baseline lies 7 below cy, and the box runs from cy - 13 to
    // cy + 13.
    cairo_move_to(cr, x, cy + (fe.ascent - fe.descent) / 2);
    cairo_text_path(cr, text.c_str());
    // The outline is stroked first and the fill then covers its inner half, so about half of
    // outlineWidth shows. Stroking with preserve keeps the path for that fill.
    if (style.outlineWidth > 0) {
        setColor(cr, style.outline);
        cairo_set_line_width(cr, style.outlineWidth);
        cairo_stroke_preserve(cr);
    }
    setColor(cr, style.fill);
    cairo_fill(cr);
    cairo_restore(cr);
}

// Blank lines in the middle are kept and take up their gap, a final newline adds no line, and
// empty text gives none.
std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::stringstream in(text);
    std::string line;
    while (std::getline(in, line)) lines.push_back(line);
    return lines;
}

}  // namespace

void Sheet::save(GenContext& ctx, const std::string& relPath) {
    // cairo_get_target lends the surface without a new reference, so it must not be destroyed
    // here.
    cairo_surface_t* s = cairo_get_target(canvas_.cr());
    if (words::language().empty()) {
        ctx.savePng(s, relPath);
    } else if (words::hasWords(s)) {
        ctx.savePng(s, "lang/" + words::language() + "/" + relPath);
    }
}

// Measures the line as it will be drawn, after translation and shrinking.
double textWidth(cairo_t* cr, const std::string& text, const TextStyle& style) {
    const Line line = prepared(cr, text, style);
    return advance(cr, line.text, line.style);
}

void textCentered(cairo_t* cr, const std::string& text, double cx, double cy,
                  const TextStyle& style) {
    // The original text goes to drawLine, which prepares it just as textWidth did; both must use
    // the same style or the line drifts off centre.
    drawLine(cr, text, cx - textWidth(cr, text, style) / 2, cy, style);
}

void textLeft(cairo_t* cr, const std::string& text, double x, double cy, const TextStyle& style) {
    drawLine(cr, text, x, cy, style);
}

void textBlock(cairo_t* cr, const std::string& text, double cx, double cy, double lineGap,
               const TextStyle& style, bool leftAligned) {
    // A block is translated whole, so that the translation may break its lines elsewhere.
    const std::vector<std::string> lines = splitLines(words::forPicture(cr, text));
    const double top = cy - lineGap * (double(lines.size()) - 1) / 2;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const double y = top + lineGap * double(i);
        // A left-aligned block takes cx as its left edge, while cy remains its vertical middle.
        if (leftAligned) {
            textLeft(cr, lines[i], cx, y, style);
        } else {
            textCentered(cr, lines[i], cx, y, style);
        }
    }
}

void panel(cairo_t* cr, double x, double y, double w, double h, double radius) {
    cairo_save(cr);
    cairo_new_path(cr);
    // The shadow reaches down to y + h, while the rim's stroke ends at y + h - 4.5, so a strip
    // shows below the panel.
    roundRect(cr, x + 3, y + 8, w - 6, h - 8, radius);
    cairo_set_source_rgba(cr, 0.23, 0.12, 0.05, 0.28);
    cairo_fill(cr);
    cairo_new_path(cr);
    roundRect(cr, x + 4, y + 4, w - 8, h - 12, radius);
    setColor(cr, kCream);
    cairo_fill_preserve(cr);
    setColor(cr, kBrown);
    cairo_set_line_width(cr, 7);
    cairo_stroke(cr);
    cairo_new_path(cr);
    // This line runs 9 px inside the rim's path on all four sides; taking 9 off the radius keeps
    // the corners parallel, with 4 as the floor for small radii.
    roundRect(cr, x + 13, y + 13, w - 26, h - 30, std::max(4.0, radius - 9));
    setColor(cr, kOrange, 0.55);
    cairo_set_line_width(cr, 2);
    static const double kDash[] = {8, 6};
    // The dash belongs to the saved state, so the restore below stops it from reaching later
    // strokes.
    cairo_set_dash(cr, kDash, 2, 0);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void well(cairo_t* cr, double x, double y, double w, double h, double radius, Rgb color) {
    cairo_save(cr);
    cairo_new_path(cr);
    roundRect(cr, x, y, w, h, radius);
    setColor(cr, color);
    cairo_fill_preserve(cr);
    setColor(cr, mix(color, kBrown, 0.35));
    // The stroke is centred on the edge, so 1.25 px of it falls outside the given rectangle.
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void banner(cairo_t* cr, double cx, double cy, double w, double h, const std::string& label,
            Rgb color, double textSize) {
    const double x = cx - w / 2, y = cy - h / 2, notch = h * 0.35;
    cairo_save(cr);
    // Ribbon tails behind the band.
    for (int side : {-1, 1}) {
        // ex is the tail's outer edge and ix its inner one, which lies 0.2 notch under the band so
        // that no gap opens. For h = 44 the notch is 15.4 and the overlap about 3 px. The point at
        // ex + side * -notch cuts the tail's end inwards.
        const double ex = side < 0 ? x - notch * 0.4 : x + w + notch * 0.4;
        const double ix = side < 0 ? x + notch * 1.2 : x + w - notch * 1.2;
        outlined(
            cr,
            [=](cairo_t* c) {
                polygon(c, {ix, y + h * 0.25, ex, y + h * 0.25, ex + side * -notch, y + h * 0.75,
                            ex, y + h * 1.2, ix, y + h * 1.2});
            },
            darker(color, 0.2), 2, 5);
    }
    outlined(
        cr, [=](cairo_t* c) { roundRect(c, x + notch, y, w - 2 * notch, h, h * 0.22); }, color, 4,
        6);
    highlight(cr, cx, y + h * 0.22, w * 0.32, h * 0.1, 0, 0.35);
    textCentered(cr, label, cx, cy, {textSize, kWhite, kInk, 5, true, w - 2 * notch - 12});
    cairo_restore(cr);
}

void pill(cairo_t* cr, double x, double y, double w, double h, Rgb color, const std::string& label,
          double textSize) {
    // The shorter side sets the radius, so a 240 x 110 pill gets 51.
    const double r = std::min(h, w) / 2 - 4;
    outlined(
        cr, [=](cairo_t* c) { roundRect(c, x + 4, y + 4, w - 8, h - 10, r); }, color, 5, 6);
    highlight(cr, x + w * 0.42, y + h * 0.25, w * 0.3, h * 0.09, 0, 0.5);
    if (!label.empty()) {
        // A textSize of 0 takes the size from the height: 56 gives about 25.8, with an outline
        // near 5.2.
        const double size = textSize > 0 ? textSize : h * 0.46;
        textCentered(cr, label, x + w / 2, y + h / 2 - 2,
                     {size, kWhite, kInk, size * 0.2, true, w - 8 - r});
    }
}

void badge(cairo_t* cr, double cx, double cy, double radius, Rgb color) {
    outlined(
        cr, [=](cairo_t* c) { ellipse(c, cx, cy, radius, radius); }, color, radius * 0.14, 6);
    // Offsets and sizes are fractions of the radius, so the gloss keeps its place on a badge of
    // any size.
    highlight(cr, cx - radius * 0.25, cy - radius * 0.5, radius * 0.45, radius * 0.16, -15, 0.5);
}

void digitGlyph(cairo_t* cr, const std::string& glyph, double x, double y, double w, double h,
                Rgb fill, double outlineWidth) {
    // The glyph is not sent through prepared, so digits are neither translated nor shrunk by
    // maxWidth.
    const TextStyle style{h * 1.02, fill, kInk, outlineWidth};
    cairo_save(cr);
    selectFont(cr, style);
    cairo_text_extents_t te;
    cairo_text_extents(cr, glyph.c_str(), &te);
    // Centre the ink, not the advance: every cell holds its digit in the same place.
    const double inset = outlineWidth / 2 + 0.5;
    // Each axis shrinks on its own and never grows. A cell 18 wide with outline 3.5 has an inset
    // of 2.25 and room for 13.5, so ink 15 wide is scaled by 0.9. The cell must be larger than
    // outlineWidth + 1 both ways, or the scale is no longer positive.
    const double sx = std::min(1.0, (w - 2 * inset) / te.width);
    const double sy = std::min(1.0, (h - 2 * inset) / te.height);
    cairo_translate(cr, x + w / 2, y + h / 2);
    cairo_scale(cr, sx, sy);
    cairo_new_path(cr);
    cairo_move_to(cr, -te.x_bearing - te.width / 2, -te.y_bearing - te.height / 2);
    cairo_text_path(cr, glyph.c_str());
    // Restoring keeps the path, which cairo does not save with the state, but drops the scale, so
    // the outline below has the same thickness on squeezed and unsqueezed digits.
    cairo_restore(cr);
    cairo_save(cr);
    setColor(cr, kInk);
    cairo_set_line_width(cr, outlineWidth);
    cairo_stroke_preserve(cr);
    // The gradient spans the cell and not the ink, so the shading lines up across neighbouring
    // digits.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y, 0, y + h);
    cairo_pattern_add_color_stop_rgb(p, 0, lighter(fill, 0.45).r, lighter(fill, 0.45).g,
                                     lighter(fill, 0.45).b);
    cairo_pattern_add_color_stop_rgb(p, 0.55, fill.r, fill.g, fill.b);
    cairo_pattern_add_color_stop_rgb(p, 1, darker(fill, 0.15).r, darker(fill, 0.15).g,
                                     darker(fill, 0.15).b);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    // The context holds its own reference to the pattern, so ours is released here.
    cairo_pattern_destroy(p);
    cairo_restore(cr);
}

void sparkles(cairo_t* cr, double x, double y, double w, double h, int count, unsigned seed,
              Rgb color, double alpha) {
    Noise noise(seed);
    cairo_save(cr);
    for (int i = 0; i < count; ++i) {
        // Positions, sizes and alphas come from one sequence; adding or reordering a noise call
        // changes the marks after it.
        const double px = x + noise.next() * w, py = y + noise.next() * h;
        const double s = noise.range(2, 6);
        setColor(cr, color, alpha * noise.range(0.5, 1));
        cairo_new_path(cr);
        // Every third mark, starting with the first, is a four-pointed star and the rest are dots:
        // a count of 26 gives 9 stars and 17 dots. A star's points reach 1.6 * s from its centre,
        // so one near the edge can cross the rectangle.
        if (i % 3 == 0) {
            polygon(cr, {px, py - s * 1.6, px + s * 0.4, py - s * 0.4, px + s * 1.6, py,
                         px + s * 0.4, py + s * 0.4, px, py + s * 1.6, px - s * 0.4, py + s * 0.4,
                         px - s * 1.6, py, px - s * 0.4, py - s * 0.4});
        } else {
            ellipse(cr, px, py, s * 0.5, s * 0.5);
        }
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

}  // namespace assetgen::ui
