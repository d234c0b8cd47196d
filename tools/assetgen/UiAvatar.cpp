// ui_avatar/: the costume popup, its list cells, the eight costume portraits and the buttons.
#include <cmath>
#include <functional>
#include <string>

#include "UiIcons.h"
#include "UiKit.h"
#include "UiPopup.h"
#include "UiRecipes.h"

namespace assetgen::ui {

using namespace draw;

namespace {

constexpr Rgb kFur = hex(0xf7efe2);

// The rabbit's head for the list portraits, centred on (cx, cy), about 56 px tall with ears.
void rabbitHead(cairo_t* cr, double cx, double cy) {
    // The ears go first so that the head, painted later, covers their lower ends. Multiplying by
    // side mirrors both the offset and the tilt, giving 12 degrees outwards on either side.
    for (int side : {-1, 1}) {
        outlined(
            cr, [=](cairo_t* c) { ellipse(c, cx + side * 9, cy - 20, 6.5, 17, side * 12); }, kFur,
            2, 4);
        cairo_new_path(cr);
        ellipse(cr, cx + side * 9, cy - 20, 3, 12, side * 12);
        setColor(cr, hex(0xf2a2b4));
        cairo_fill(cr);
    }
    // The head sits 6 px below the given centre and spans cy - 12 to cy + 24; the hats, masks and
    // bands further down are placed against these numbers.
    outlined(
        cr, [=](cairo_t* c) { ellipse(c, cx, cy + 6, 22, 18); }, kFur, 3, 4);
    for (int side : {-1, 1}) {
        cairo_new_path(cr);
        ellipse(cr, cx + side * 8, cy + 3, 2.6, 3.4);
        setColor(cr, kInk);
        cairo_fill(cr);
    }
    cairo_new_path(cr);
    ellipse(cr, cx, cy + 11, 3, 2.2);
    setColor(cr, hex(0xe76b88));
    cairo_fill(cr);
}

using Accessory = std::function<void(cairo_t*, double, double)>;

// What each costume adds to the head, in list order.
const Accessory kAccessories[] = {
    // headphone
    [](cairo_t* cr, double x, double y) {
        // The arc runs over the top of the head because angles grow clockwise with y down.
        // Stroking the same path 8 wide and then 4 wide leaves 2 px of ink on both sides of the
        // blue.
        cairo_new_path(cr);
        cairo_arc(cr, x, y + 4, 25, M_PI * 1.05, M_PI * 1.95);
        setColor(cr, kInk);
        cairo_set_line_width(cr, 8);
        cairo_stroke_preserve(cr);
        setColor(cr, kBlue);
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
        // The cups come after the band and hide its open ends, which lie near x ± 25 at the height
        // of y.
        for (int side : {-1, 1}) {
            outlined(
                cr, [=](cairo_t* c) { ellipse(c, x + side * 23, y + 7, 7, 10); }, kBlue, 2, 4);
        }
    },
    // crown
    [](cairo_t* cr, double x, double y) {
        outlined(
            cr,
            [=](cairo_t* c) {
                polygon(c, {x - 15, y - 6, x - 17, y - 24, x - 8, y - 14, x, y - 28, x + 8, y - 14,
                            x + 17, y - 24, x + 15, y - 6});
            },
            kGold, 3, 4);
        cairo_new_path(cr);
        ellipse(cr, x, y - 12, 3, 3);
        setColor(cr, kRed);
        cairo_fill(cr);
    },
    // aladdin: a turban with a jewel
    [](cairo_t* cr, double x, double y) {
        // Painting order matters here: the jewel lies on the cloth, and the plume starts at y -
        // 18, inside the turban's upper half.
        outlined(
            cr, [=](cairo_t* c) { ellipse(c, x, y - 9, 24, 12); }, kPurple, 4, 4);
        outlined(
            cr, [=](cairo_t* c) { ellipse(c, x, y - 4, 6, 6); }, hex(0x4ad6b0), 1, 3);
        outlined(
            cr,
            [=](cairo_t* c) {
                polygon(c, {x - 2, y - 18, x + 4, y - 34, x + 6, y - 18});
            },
            kWhite, 1, 3);
    },
    // ninja: a dark hood with an eye slit
    [](cairo_t* cr, double x, double y) {
        // The upper piece ends at y + 1 and the lower one starts at y + 8. The gap is the slit,
        // through which the eyes centred at y + 3 look out, so moving either piece can cover them.
        outlined(
            cr,
            [=](cairo_t* c) {
                roundRect(c, x - 23, y - 8, 46, 9, 4);
                roundRect(c, x - 23, y + 8, 46, 14, 6);
            },
            hex(0x3a3f55), 2, 4);
        outlined(
            cr,
            [=](cairo_t* c) {
                polygon(c, {x + 20, y - 6, x + 34, y - 14, x + 30, y - 2});
            },
            kRed, 1, 3);
    },
    // christmas: a red hat with a white pompom
    [](cairo_t* cr, double x, double y) {
        outlined(
            cr,
            [=](cairo_t* c) {
                cairo_move_to(c, x - 20, y - 6);
                cairo_curve_to(c, x - 14, y - 26, x + 6, y - 34, x + 26, y - 22);
                cairo_line_to(c, x + 20, y - 6);
                cairo_close_path(c);
            },
            kRed, 3, 4);
        // The brim spans y - 10 to y - 1 and hides the hat's straight lower edge at y - 6.
        outlined(
            cr, [=](cairo_t* c) { roundRect(c, x - 23, y - 10, 46, 9, 4); }, kWhite, 1, 4);
        outlined(
            cr, [=](cairo_t* c) { ellipse(c, x + 27, y - 21, 6, 6); }, kWhite, 1, 3);
    },
    // halloween: a pumpkin hat
    [](cairo_t* cr, double x, double y) {
        outlined(
            cr, [=](cairo_t* c) { ellipse(c, x, y - 14, 19, 13); }, kOrange, 3, 4);
        outlined(
            cr, [=](cairo_t* c) { roundRect(c, x - 3, y - 32, 6, 8, 2); }, kGreen, 1, 3);
        for (int side : {-1, 1}) {
            cairo_new_path(cr);
            polygon(cr, {x + side * 8, y - 19, x + side * 4, y - 13, x + side * 12, y - 13});
            setColor(cr, kInk);
            cairo_fill(cr);
        }
    },
    // superman: a blue mask and a red cape collar
    [](cairo_t* cr, double x, double y) {
        // The collar is painted over the finished head and overlaps the chin, which reaches y +
        // 24.
        outlined(
            cr,
            [=](cairo_t* c) {
                polygon(c, {x - 28, y + 30, x - 20, y + 20, x + 20, y + 20, x + 28, y + 30});
            },
            kRed, 2, 4);
        outlined(
            cr, [=](cairo_t* c) { roundRect(c, x - 20, y - 2, 40, 11, 5); }, kBlue, 2, 3);
        // The mask, from y - 2 to y + 9, hides the eyes that rabbitHead painted, so they are drawn
        // again in white at the same place.
        for (int side : {-1, 1}) {
            cairo_new_path(cr);
            ellipse(cr, x + side * 8, y + 3, 3, 3);
            setColor(cr, kWhite);
            cairo_fill(cr);
        }
    },
    // rimbo: a red headband with flying tails
    [](cairo_t* cr, double x, double y) {
        outlined(
            cr, [=](cairo_t* c) { roundRect(c, x - 22, y - 7, 44, 8, 4); }, kRed, 1, 4);
        outlined(
            cr,
            [=](cairo_t* c) {
                polygon(c, {x - 20, y - 4, x - 36, y - 12, x - 34, y - 2, x - 40, y + 6});
            },
            kRed, 1, 3);
    },
};

// Writes one portrait per accessory, the file number being the array index plus one, so the first
// entry becomes avatar1.png. The loop's 8 has to match the length of kAccessories, and reordering
// that array changes which costume a file shows.
void portraits(GenContext& ctx) {
    // Placed with its lower left corner 5 px in and 30 px up on a 110 x 100 cell background.
    for (int i = 0; i < 8; ++i) {
        Sheet s(100, 66);
        cairo_t* cr = s.cr();
        cairo_save(cr);
        // The head is drawn round the origin, and the transform places and shrinks it. At 0.8 the
        // cape collar's lowest corner, y + 30, lands at 40 + 24 = 64, just inside the 66 px sheet;
        // a lower or larger accessory would be cut off.
        cairo_translate(cr, 50, 40);
        cairo_scale(cr, 0.8, 0.8);
        // The accessory has to follow the head, since it is painted over the fur and in some cases
        // over the eyes.
        rabbitHead(cr, 0, 0);
        kAccessories[i](cr, 0, 0);
        cairo_restore(cr);
        s.save(ctx, "ui_avatar/avatar" + std::to_string(i + 1) + ".png");
    }
}

void cells(GenContext& ctx) {
    Sheet bg(110, 100);
    cairo_t* cr = bg.cr();
    outlined(
        cr, [](cairo_t* c) { roundRect(c, 4, 4, 102, 92, 16); }, hex(0xfff8e6), 3, 4);
    well(cr, 14, 76, 82, 12, 6, kCreamDeep);
    bg.save(ctx, "ui_avatar/avatar_bg.png");

    // The selection frame is 8 px larger than the cell both ways, which leaves a 4 px margin round
    // a cell centred under it. It is only stroked, so its middle stays open. The 8 px stroke is
    // centred 4 px from the edge and therefore just reaches the sheet's border.
    Sheet frame(118, 108);
    cr = frame.cr();
    cairo_new_path(cr);
    roundRect(cr, 4, 4, 110, 100, 18);
    setColor(cr, kInk);
    cairo_set_line_width(cr, 8);
    cairo_stroke_preserve(cr);
    setColor(cr, kGold);
    cairo_set_line_width(cr, 4.5);
    cairo_stroke(cr);
    // The corner stars mirror each other across the 118 px width: 118 - 10 = 108.
    for (double x : {10.0, 108.0}) {
        starShape(cr, x, 10, 8, 3.5);
        setColor(cr, kGold);
        cairo_fill_preserve(cr);
        setColor(cr, kInk);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    }
    frame.save(ctx, "ui_avatar/avatar_kuang.png");
}

// The popup: 880 x 480 at (480, 300). In its space (y up): the rabbit preview at (150, 385),
// the costume's name at (150, 295), its three lines centred at x 440 (y 362, 327, 292), the
// buttons at (690, 290), the list from (140, 75) 600 x 150, coins at (570..., 455).
void background(GenContext& ctx) {
    Sheet s(880, 480);
    cairo_t* cr = s.cr();
    popupFrame(s, "装扮", 400, 32);
    // The layout is given with y up, and s.up turns such a height into a sheet coordinate. Taking
    // off half the well's height, 17 of 34, centres it on the coin line at 455.
    well(cr, 544, s.up(455) - 17, 230, 34, 17, kCreamDeep);
    cairo_new_path(cr);
    // Backdrop for the rabbit preview, with a flatter, darker ellipse below it as the ground.
    ellipse(cr, 150, s.up(392), 72, 64);
    setColor(cr, hex(0xdff1f3));
    cairo_fill(cr);
    cairo_new_path(cr);
    ellipse(cr, 150, s.up(336), 62, 12);
    setColor(cr, hex(0xb7dde3));
    cairo_fill(cr);
    well(cr, 60, s.up(295) - 20, 180, 40, 20, kCreamDeep);
    // The text well reaches from y 380 down to 274, enclosing the three lines at 362, 327 and 292.
    well(cr, 266, s.up(380), 340, 106, 18, hex(0xfbe6bd));
    // The list well leaves a margin round the 600 x 150 list: 14 px left and right, 10 above and 6
    // below. Moving the list means moving this well too.
    well(cr, 126, s.up(235), 628, 166, 20, hex(0xf3dcae));
    s.save(ctx, "ui_avatar/ui_avatar_bg.png");
}

}  // namespace

// The steps can run in any order, as each draws on sheets of its own and writes different files.
void drawAvatarPictures(GenContext& ctx) {
    background(ctx);
    cells(ctx);
    portraits(ctx);
    struct Button {
        const char* path;
        const char* word;
        Rgb color;
    };
    const Button buttons[] = {{"ui_avatar/ui_avatar_equip.png", "装备", kGreen},
                              {"ui_avatar/ui_avatar_unequip.png", "卸下", kOrange},
                              {"ui_avatar/ui_avatar_buy.png", "购买", kBlue},
                              {"ui_avatar/ui_avatar_nobuy.png", "未解锁", hex(0xa9a29a)}};
    for (const Button& b : buttons) {
        Sheet s(140, 60);
        pill(s.cr(), 0, 0, 140, 60, b.color, b.word, 28);
        s.save(ctx, b.path);
    }
}

}  // namespace assetgen::ui
