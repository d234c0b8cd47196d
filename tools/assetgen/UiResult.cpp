// ui_result/: the result screen. The panel (856 x 788, centred on the screen) puts its own
// children at fixed points of its space; its lower left corner lands at screen (52, -74), so
// everything below is worked out in the panel's space (y up) or in screen space as marked.
#include <cmath>
#include <string>

#include "UiIcons.h"
#include "UiKit.h"
#include "UiPopup.h"
#include "UiRecipes.h"
#include "WorldRabbit.h"

namespace assetgen::ui {

using namespace draw;

namespace {

constexpr int kPanelW = 856, kPanelH = 788;

void panelPicture(GenContext& ctx) {
    Sheet s(kPanelW, kPanelH);
    cairo_t* cr = s.cr();
    // Only screen rows 0 to 640 show (panel y 74 to 714): the paper keeps inside them.
    panel(cr, 0, s.up(708), kPanelW, 628, 36);
    sparkles(cr, 20, s.up(690), kPanelW - 40, 590, 50, 31, kOrange, 0.18);
    // The coin balance (digits from (670, 527)) and the score board: the distance digits
    // (about (495..670, 362..450)) and the run's coins (up to (850, 400)). The board ends at
    // screen y 236, above the row of buttons (screen y 195) that stands on the paper over the
    // hill.
    well(cr, 596, s.up(527) - 22, 214, 44, 22, kCreamDeep);
    well(cr, 488, s.up(500), 360, 190, 24, hex(0xdff1f3));
    // A cheer across the top, above the score heading.
    cairo_save(cr);
    figureSpace(cr, 250, s.up(640));
    world::drawWholeRabbit(cr, world::Pose{});
    cairo_restore(cr);
    textCentered(cr, "跑得真棒！", 470, s.up(640), {48, kOrange, kInk, 8, true, 340});
    s.save(ctx, "ui_result/result.png");
}

// The whole screen behind the panel.
void backdrop(GenContext& ctx) {
    Sheet s(960, 640);
    cairo_t* cr = s.cr();
    verticalGradient(cr, 0, 640, hex(0x7cc7ef), hex(0xfbe7b0));
    sparkles(cr, 0, 0, 960, 640, 60, 41, kWhite, 0.8);
    s.save(ctx, "ui_result/ui_result_bg.png");
}

// A picture placed at screen point `at` whose drawing belongs at screen point `content`: the
// canvas is made large enough around its own centre to hold the drawing at that offset.
template <typename Draw>
void offsetPicture(GenContext& ctx, const std::string& path, double atX, double atY,
                   double contentX, double contentY, double halfW, double halfH, Draw draw) {
    const double dx = contentX - atX, dy = atY - contentY;  // image space offset
    const int w = int(2 * (std::abs(dx) + halfW)), h = int(2 * (std::abs(dy) + halfH));
    Sheet s(w, h);
    draw(s.cr(), w / 2.0 + dx, h / 2.0 + dy);
    s.save(ctx, path);
}

void labels(GenContext& ctx) {
    // "This run's distance" over the distance digits, the unit and a cheer after them, and a
    // coin in front of the run's coins; the game places these four pictures at fixed points.
    offsetPicture(ctx, "ui_result/ui_result_thismeter.png", 550, 470, 642, 398, 90, 22,
                  [](cairo_t* cr, double x, double y) {
                      textCentered(cr, "本次距离", x, y, {30, kTeal, kWhite, 6, true, 170});
                  });
    offsetPicture(ctx, "ui_result/ui_result_meter.png", 720, 440, 752, 342, 24, 24,
                  [](cairo_t* cr, double x, double y) {
                      textCentered(cr, "米", x, y, {38, kGold, kInk, 7, true, 44});
                  });
    offsetPicture(ctx, "ui_result/ui_result_tanhao.png", 790, 460, 781, 345, 16, 26,
                  [](cairo_t* cr, double x, double y) {
                      textCentered(cr, "!", x, y, {44, kRed, kInk, 7});
                  });
    // The coin stands in front of the run's coins, which start at screen x 772 (and, when
    // they are too many for their place, at x 737).
    offsetPicture(ctx, "ui_result/ui_result_thiscoin.png", 640, 320, 712, 264, 24, 24,
                  [](cairo_t* cr, double x, double y) { coinIcon(cr, x, y, 42); });

    Sheet heading(260, 64);
    banner(heading.cr(), 130, 32, 240, 50, "本局成绩", kOrange, 28);
    heading.save(ctx, "ui_result/ui_result_chengji.png");

    // The frame's slot ends at screen x 470, short of the shop button (x 475 on), which stands
    // beside the lowest frame.
    Sheet frame(380, 92);
    missionRow(frame, 0, 46, 328, 86);
    frame.save(ctx, "ui_result/ui_result_mission.png");
}

void digits(GenContext& ctx) {
    for (int d = 0; d <= 9; ++d) {
        Sheet s(40, 56);
        digitGlyph(s.cr(), std::to_string(d), 0, 0, 40, 56, kGold, 6);
        s.save(ctx, "ui_result/" + std::to_string(d) + ".png");
    }
}

void buttons(GenContext& ctx) {
    struct Button {
        const char* path;
        const char* word;
        Rgb color;
        int w, h;
    };
    const Button list[] = {{"ui_result/ui_result_shop.png", "商店", kBlue, 136, 64},
                           {"ui_result/ui_result_restart.png", "重来", kGreen, 136, 64},
                           {"ui_result/ui_result_gamecenter.png", "排行", kPurple, 90, 50}};
    for (const Button& b : list) {
        Sheet s(b.w, b.h);
        pill(s.cr(), 0, 0, b.w, b.h, b.color, b.word, b.h * 0.5);
        s.save(ctx, b.path);
    }
    // Home is a round badge, shown at 1.2 times its size (72 px), first in the row of buttons.
    Sheet home(60, 60);
    badge(home.cr(), 30, 30, 26, kOrange);
    textCentered(home.cr(), "首页", 30, 29, {17, kWhite, kInk, 3.5, true, 44});
    home.save(ctx, "ui_result/ui_result_home.png");
}

// A stamp that lands scaled from 1.5 down to 0.75. The game puts it at screen (770, 410) and
// moves it by (5, 5), over the coin balance; its drawing sits off the picture's centre so that
// it lands in the free corner right of the cheer, around screen (820, 560), and slams in from
// above while it shrinks.
void stamp(GenContext& ctx) {
    constexpr double kScale = 0.75, kDx = (820 - 775) / kScale, kDy = (560 - 415) / kScale;
    const int w = int(2 * (kDx + 75)), h = int(2 * (kDy + 75));
    Sheet s(w, h);
    cairo_t* cr = s.cr();
    cairo_save(cr);
    cairo_translate(cr, w / 2.0 + kDx, h / 2.0 - kDy + 8);
    cairo_rotate(cr, -0.2);
    cairo_new_path(cr);
    ellipse(cr, 0, 0, 62, 62);
    setColor(cr, kRed, 0.9);
    cairo_set_line_width(cr, 8);
    cairo_stroke(cr);
    cairo_new_path(cr);
    ellipse(cr, 0, 0, 50, 50);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    textCentered(cr, "新纪录", 0, 0, {34, kRed, kWhite, 0, true, 92});
    cairo_restore(cr);
    s.save(ctx, "ui_result/new_record.png");
}

// A grassy hill with a small tree that the buttons stand on (centred at screen (682, 146)).
// The crown stays below the score board (screen y 186) and right of the restart button.
void tree(GenContext& ctx) {
    Sheet s(420, 220);
    cairo_t* cr = s.cr();
    outlined(
        cr,
        [](cairo_t* c) {
            cairo_move_to(c, 6, 214);
            cairo_curve_to(c, 60, 150, 330, 140, 414, 196);
            cairo_line_to(c, 414, 214);
            cairo_close_path(c);
        },
        kGreen, 6, 6);
    outlined(
        cr, [](cairo_t* c) { roundRect(c, 378, 148, 14, 50, 5); }, hex(0xb0703a), 3, 5);
    outlined(
        cr,
        [](cairo_t* c) {
            ellipse(c, 385, 142, 26, 22);
            ellipse(c, 366, 154, 16, 13);
            ellipse(c, 402, 156, 14, 12);
        },
        hex(0x4fa83d), 6, 6);
    Noise noise(3);
    for (int i = 0; i < 9; ++i) {
        const double x = 30 + i * 40 + noise.range(-8, 8), y = 204 - noise.range(0, 10);
        cairo_new_path(cr);
        ellipse(cr, x, y, 5, 5);
        setColor(cr, i % 2 ? hex(0xf3a6c0) : kWhite);
        cairo_fill(cr);
        cairo_new_path(cr);
        ellipse(cr, x, y, 2, 2);
        setColor(cr, kGold);
        cairo_fill(cr);
    }
    s.save(ctx, "ui_result/ui_result_tree.png");
}

}  // namespace

void drawResultPictures(GenContext& ctx) {
    backdrop(ctx);
    panelPicture(ctx);
    labels(ctx);
    digits(ctx);
    buttons(ctx);
    stamp(ctx);
    tree(ctx);
}

}  // namespace assetgen::ui
