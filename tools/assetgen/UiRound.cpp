// ui_round/: the lucky wheel screen: backdrop, disc, pointer, buttons, prize pictures and panels.
#include <cmath>
#include <string>

#include "UiIcons.h"
#include "UiKit.h"
#include "UiRecipes.h"
#include "UiWheelSectors.h"
#include "Words.h"

namespace assetgen::ui {

using namespace draw;

namespace {

Rgb sectorRgb(WheelPrize p) {
    const SectorColor c = wheelSectorColor(p);
    return {c.r / 255.0, c.g / 255.0, c.b / 255.0};
}

// The prize's drawing, centred on (0, 0) and fitting a square of side s, with its short word.
void prizeDrawing(cairo_t* cr, WheelPrize p, double s) {
    switch (p) {
        case WheelPrize::Coins50:
            coinPile(cr, 0, 0, s, 3);
            break;
        case WheelPrize::Coins100:
            coinPile(cr, 0, 0, s, 5);
            break;
        case WheelPrize::Coins200:
            coinPile(cr, 0, 0, s, 6);
            break;
        case WheelPrize::LowRocket:
            startItemIcon(cr, StartItem::LowRocket, 0, 0, s);
            break;
        case WheelPrize::HighRocket:
            startItemIcon(cr, StartItem::HighRocket, 0, 0, s);
            break;
        case WheelPrize::Angel:
            startItemIcon(cr, StartItem::Angel, 0, 0, s);
            break;
        case WheelPrize::BigStar:
            startItemIcon(cr, StartItem::BigStar, 0, 0, s);
            break;
        case WheelPrize::Spin:
            extraSpinIcon(cr, 0, 0, s);
            break;
    }
}

const char* prizeWord(WheelPrize p) {
    switch (p) {
        case WheelPrize::Coins50:
            return "50";
        case WheelPrize::Coins100:
            return "100";
        case WheelPrize::Coins200:
            return "200";
        case WheelPrize::LowRocket:
            return "火箭鞋";
        case WheelPrize::HighRocket:
            return "高级火箭";
        case WheelPrize::Angel:
            return "重生";
        case WheelPrize::BigStar:
            return "大星星";
        case WheelPrize::Spin:
            return "再转";
    }
    return "";
}

// Image-space angle (radians, clockwise from +x) of the direction `ccwFromTopDeg` degrees
// counter-clockwise from the top.
double imageAngle(double ccwFromTopDeg) {
    return (-90.0 - ccwFromTopDeg) * M_PI / 180.0;
}

void wheel(GenContext& ctx) {
    const double c = kWheelSize / 2.0, rim = c - 4, face = c - 22;
    Sheet s(kWheelSize, kWheelSize);
    cairo_t* cr = s.cr();
    cairo_new_path(cr);
    ellipse(cr, c, c, rim, rim);
    setColor(cr, kInk);
    cairo_fill(cr);
    cairo_new_path(cr);
    ellipse(cr, c, c, rim - 4, rim - 4);
    setColor(cr, kGold);
    cairo_fill(cr);
    for (int sector = 0; sector < kWheelSectorCount; ++sector) {
        const double mid = sector * kWheelSectorDegrees;
        const double a0 = imageAngle(mid + kWheelSectorDegrees / 2);
        const double a1 = imageAngle(mid - kWheelSectorDegrees / 2);
        cairo_new_path(cr);
        cairo_move_to(cr, c, c);
        cairo_arc(cr, c, c, face, a0, a1);
        cairo_close_path(cr);
        setColor(cr, sectorRgb(kWheelSectors[sector]));
        cairo_fill_preserve(cr);
        setColor(cr, kBrown);
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
        // Light bulbs on the rim, one on each sector border.
        const double b = imageAngle(mid + kWheelSectorDegrees / 2);
        cairo_new_path(cr);
        ellipse(cr, c + (rim - 11) * std::cos(b), c + (rim - 11) * std::sin(b), 5, 5);
        setColor(cr, kWhite);
        cairo_fill_preserve(cr);
        setColor(cr, kBrown);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    }
    // Each sector's prize, upright when its sector stands under the pointer.
    for (int sector = 0; sector < kWheelSectorCount; ++sector) {
        const WheelPrize p = kWheelSectors[sector];
        const double mid = sector * kWheelSectorDegrees;
        cairo_save(cr);
        cairo_translate(cr, c, c);
        cairo_rotate(cr, -mid * M_PI / 180.0);
        cairo_translate(cr, 0, -112);
        if (p == WheelPrize::Coins50 || p == WheelPrize::Coins100 || p == WheelPrize::Coins200) {
            coinIcon(cr, 0, 0, 34);
        } else {
            prizeDrawing(cr, p, 42);
        }
        // A word wider than five narrow letters (a Chinese glyph counts two), in the language
        // drawn, takes the small size: at the large one it reaches the rim.
        int width = 0;
        for (unsigned char b : words::forPicture(cr, prizeWord(p)))
            if ((b & 0xC0) != 0x80) width += b >= 0xE0 ? 2 : 1;
        const double size = width > 5 ? 13 : 17;
        textCentered(cr, prizeWord(p), 0, -40, {size, kWhite, kInk, 3.5, true, 56});
        cairo_restore(cr);
    }
    cairo_new_path(cr);
    ellipse(cr, c, c, 40, 40);
    setColor(cr, kGold);
    cairo_fill_preserve(cr);
    setColor(cr, kInk);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    s.save(ctx, "ui_round/ui_round_wheel.png");
}

// The pointer picture stands at (295, 320) over the disc at (290, 300): its hub covers the disc's
// middle and holds the ticket count (drawn by the game at (295, 275), a 47 px line of text, so
// the cream face reaches from screen y 240 to 332 with the word above the number); its marker
// stands over the rim straight above the hub and points down at the top sector.
void pointer(GenContext& ctx) {
    Sheet s(120, 420);
    cairo_t* cr = s.cr();
    const double hx = 55, hy = 240;
    outlined(
        cr,
        [=](cairo_t* c) {
            cairo_move_to(c, hx, 60);
            cairo_curve_to(c, hx - 10, 44, hx - 24, 30, hx - 24, 20);
            cairo_arc(c, hx, 20, 24, M_PI, 2 * M_PI);
            cairo_curve_to(c, hx + 24, 30, hx + 10, 44, hx, 60);
            cairo_close_path(c);
        },
        kRed, 4, 6);
    highlight(cr, hx - 8, 12, 8, 4, -20, 0.6);
    outlined(
        cr, [=](cairo_t* c) { ellipse(c, hx, hy, 58, 58); }, kRed, 5, 7);
    cairo_new_path(cr);
    ellipse(cr, hx, hy + 4, 46, 46);
    setColor(cr, kCream);
    cairo_fill(cr);
    highlight(cr, hx - 18, hy - 44, 16, 5, -20, 0.6);
    textCentered(cr, "奖券", hx, hy - 30, {13, kBrown, kWhite, 0, true, 64});
    s.save(ctx, "ui_round/ui_round_arrow.png");
}

// The backdrop fills the screen; its own children (y up) are the buy button at (660, 290), the
// end button at (660, 140), the notice at (650, 210) and the coin balance at (570..., 400).
void backdrop(GenContext& ctx) {
    Sheet s(960, 640);
    cairo_t* cr = s.cr();
    verticalGradient(cr, 0, 640, hex(0x6a4fb8), hex(0xf0a3c4));
    // Rays behind the disc.
    const double cx = 290, cy = s.up(300);
    for (int i = 0; i < 24; ++i) {
        const double a0 = i * M_PI / 12, a1 = a0 + M_PI / 24;
        cairo_new_path(cr);
        cairo_move_to(cr, cx, cy);
        cairo_arc(cr, cx, cy, 900, a0, a1);
        cairo_close_path(cr);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.09);
        cairo_fill(cr);
    }
    sparkles(cr, 0, 0, 960, 640, 70, 23, kWhite, 0.7);
    // The stand the disc turns on.
    outlined(
        cr,
        [=](cairo_t* c) {
            polygon(c, {cx - 30, cy, cx + 30, cy, cx + 70, 628, cx - 70, 628});
        },
        hex(0xb0703a), 5, 6);
    outlined(
        cr, [=](cairo_t* c) { roundRect(c, cx - 120, 600, 240, 34, 14); }, hex(0x8a5530), 4, 6);
    panel(cr, 482, s.up(460), 356, 406, 30);
    banner(cr, 660, s.up(460), 280, 52, "幸运大转盘", kOrange, 28);
    well(cr, 540, s.up(400) - 20, 250, 40, 20, kCreamDeep);
    // The notice's box around its two lines at (650, 210), clear of the buy button above
    // (its bottom at y 257) and the end button below (its top at y 173).
    well(cr, 488, s.up(212) - 36, 324, 72, 16, hex(0xdff1f3));
    s.save(ctx, "ui_round/ui_round_bg.png");
}

void buttons(GenContext& ctx) {
    Sheet buy(190, 66);
    pill(buy.cr(), 0, 0, 190, 66, kGreen);
    ticketIcon(buy.cr(), 38, 30, 38);
    textCentered(buy.cr(), "买奖券", 116, 30, {28, kWhite, kInk, 6, true, 108});
    buy.save(ctx, "ui_round/ui_round_button.png");

    Sheet end(190, 66);
    pill(end.cr(), 0, 0, 190, 66, kOrange, "结束", 32);
    end.save(ctx, "ui_round/ui_round_end.png");
}

void prizes(GenContext& ctx) {
    const WheelPrize all[] = {WheelPrize::Coins50,   WheelPrize::Coins100,   WheelPrize::Coins200,
                              WheelPrize::LowRocket, WheelPrize::HighRocket, WheelPrize::Angel,
                              WheelPrize::BigStar,   WheelPrize::Spin};
    for (WheelPrize p : all) {
        Sheet s(120, 120);
        cairo_t* cr = s.cr();
        cairo_save(cr);
        cairo_translate(cr, 60, 50);
        prizeDrawing(cr, p, 84);
        cairo_restore(cr);
        textCentered(cr, prizeWord(p), 60, 102, {22, kWhite, kInk, 5, true, 112});
        s.save(ctx, wheelPrizePicture(p));
    }

    // The prize panel: a glowing blue card the prize picture sits in the middle of.
    Sheet blue(300, 300);
    cairo_t* cr = blue.cr();
    outlined(
        cr, [](cairo_t* c) { roundRect(c, 8, 8, 284, 284, 40); }, kBlue, 6, 7);
    for (int i = 0; i < 16; ++i) {
        const double a0 = i * M_PI / 8, a1 = a0 + M_PI / 16;
        cairo_save(cr);
        cairo_new_path(cr);
        roundRect(cr, 16, 16, 268, 268, 34);
        cairo_clip(cr);
        cairo_new_path(cr);
        cairo_move_to(cr, 150, 150);
        cairo_arc(cr, 150, 150, 260, a0, a1);
        cairo_close_path(cr);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.16);
        cairo_fill(cr);
        cairo_restore(cr);
    }
    cairo_pattern_t* glow = cairo_pattern_create_radial(150, 150, 10, 150, 150, 110);
    cairo_pattern_add_color_stop_rgba(glow, 0, 1, 1, 0.9, 0.95);
    cairo_pattern_add_color_stop_rgba(glow, 1, 1, 1, 0.9, 0);
    cairo_set_source(cr, glow);
    cairo_paint(cr);
    cairo_pattern_destroy(glow);
    sparkles(cr, 20, 20, 260, 260, 18, 5, kWhite, 0.9);
    blue.save(ctx, "ui_round/ui_round_blue.png");

    Sheet des(360, 110);
    panel(des.cr(), 0, 0, 360, 110, 26);
    des.save(ctx, "ui_round/ui_round_result_des.png");
}

}  // namespace

void drawRoundPictures(GenContext& ctx) {
    backdrop(ctx);
    wheel(ctx);
    pointer(ctx);
    buttons(ctx);
    prizes(ctx);
}

}  // namespace assetgen::ui
