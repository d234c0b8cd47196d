// ui_pause/: the in-run pause button and the pause popup with its buttons and switches.
#include "UiIcons.h"
#include "UiKit.h"
#include "UiPopup.h"
#include "UiRecipes.h"
#include "WorldRabbit.h"

namespace assetgen::ui {

using namespace draw;

namespace {

void switchBadge(GenContext& ctx, const char* path, bool sound, bool on) {
    Sheet s(76, 76);
    cairo_t* cr = s.cr();
    badge(cr, 38, 38, 32, on ? kTeal : hex(0xa9a29a));
    if (sound) {
        speakerIcon(cr, 41, 38, 44, on);
    } else {
        noteIcon(cr, 38, 38, 40);
    }
    if (!on) {
        cairo_new_path(cr);
        cairo_move_to(cr, 18, 18);
        cairo_line_to(cr, 58, 58);
        setColor(cr, kInk);
        cairo_set_line_width(cr, 9);
        cairo_stroke_preserve(cr);
        setColor(cr, kRed);
        cairo_set_line_width(cr, 5);
        cairo_stroke(cr);
    }
    s.save(ctx, path);
}

// The popup: 880 x 500 centred on the screen. Its children (y up, popup space): the three
// mission rows with the medal at x ~172 and the text centred at x 425, both on the row's middle
// (y 333, 234, 138), the switches at (660, 410) and (750, 410), the close button at the top
// right corner (850, 460) and the three buttons on the paper below the rows at y 50.
void background(GenContext& ctx) {
    Sheet s(880, 500);
    cairo_t* cr = s.cr();
    // The paper runs down to the picture's bottom edge (its drop shadow falls outside), so that
    // the buttons 20 px above that edge stand on the paper.
    popupFrame(s, "游戏暂停", 440, 36, 6);
    textLeft(cr, "当前任务", 130, s.up(388), {22, kBrown, kWhite, 0, true, 300});
    const double rowMid[] = {333, 234, 138};
    for (double y : rowMid) missionRow(s, 122, y, 500, 80, 0);
    well(cr, 640, s.up(360), 212, 290, 24, hex(0xdff1f3));
    cairo_save(cr);
    figureSpace(cr, 746, s.up(190));
    world::drawWholeRabbit(cr, world::Pose{});
    cairo_restore(cr);
    textCentered(cr, "休息一下", 746, s.up(110), {24, kTeal, kWhite, 0, true, 190});
    s.save(ctx, "ui_pause/ui_pause_bg.png");
}

}  // namespace

void drawPausePictures(GenContext& ctx) {
    background(ctx);
    struct Button {
        const char* path;
        const char* word;
        Rgb color;
    };
    const Button buttons[] = {{"ui_pause/ui_pause_quit.png", "首页", kOrange},
                              {"ui_pause/ui_pause_restart.png", "重来", kBlue},
                              {"ui_pause/ui_pause_back.png", "继续", kGreen}};
    // Pills of a finger's size on the paper between the lowest mission row and the bottom rim.
    for (const Button& b : buttons) {
        Sheet s(170, 56);
        pill(s.cr(), 0, 0, 170, 56, b.color, b.word, 26);
        s.save(ctx, b.path);
    }
    switchBadge(ctx, "ui_pause/ui_pause_sound_on.png", true, true);
    switchBadge(ctx, "ui_pause/ui_pause_sound_off.png", true, false);
    switchBadge(ctx, "ui_pause/ui_pause_music_on.png", false, true);
    switchBadge(ctx, "ui_pause/ui_pause_music_off.png", false, false);

    Sheet button(64, 64);
    cairo_t* cr = button.cr();
    badge(cr, 32, 32, 27, kOrange);
    for (double x : {25.0, 39.0}) {
        outlined(
            cr, [=](cairo_t* c) { roundRect(c, x - 4, 12, 8, 20, 3); }, kWhite, 1, 4);
    }
    textCentered(cr, "暂停", 32, 44, {15, kWhite, kInk, 3.5, true, 48});
    button.save(ctx, "ui_pause/ui_pause_button.png");
}

}  // namespace assetgen::ui
