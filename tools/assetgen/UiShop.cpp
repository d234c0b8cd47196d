// ui_shop/: the item shop popup, its rows and buttons, and the small pictures that other screens
// borrow from it (coin, times sign, medals, prop icons, the close button).
#include <string>

#include "UiIcons.h"
#include "UiKit.h"
#include "UiPopup.h"
#include "UiRecipes.h"

namespace assetgen::ui {

using namespace draw;

namespace {

// The popup: 880 x 480 at (480, 300). The coin header stands at (570..., 455), the close button
// at (850, 440) and the list fills (80, 70) to (820, 420), all y up.
void background(GenContext& ctx) {
    Sheet s(880, 480);
    cairo_t* cr = s.cr();
    popupFrame(s, "商店", 250, 32);
    well(cr, 544, s.up(455) - 17, 230, 34, 17, kCreamDeep);
    well(cr, 70, s.up(422), 760, 358, 20, hex(0xf3dcae));
    s.save(ctx, "ui_shop/ui_shop_bg.png");
}

// A row: 720 x 90 placed 5 px in and 10 px up in its 108-high cell. The icon is at (50, 40) of
// the row, y up, the level boxes run along the top from x 185, the buy button is at (610, 35).
void rowBackground(GenContext& ctx) {
    Sheet s(720, 90);
    cairo_t* cr = s.cr();
    outlined(
        cr, [](cairo_t* c) { roundRect(c, 4, 4, 712, 80, 22); }, hex(0xfff8e6), 3, 4);
    cairo_new_path(cr);
    ellipse(cr, 50, s.up(40), 36, 36);
    setColor(cr, hex(0xf6dfb0));
    cairo_fill(cr);
    s.save(ctx, "ui_shop/listitem2.png");
}

void headings(GenContext& ctx) {
    const char* titles[] = {"开局道具", "道具升级", "完成任务"};
    const Rgb colors[] = {kOrange, kBlue, kPurple};
    for (int i = 0; i < 3; ++i) {
        Sheet s(730, 88);
        cairo_t* cr = s.cr();
        for (double x : {40.0, 500.0}) {
            cairo_new_path(cr);
            cairo_move_to(cr, x, 46);
            cairo_line_to(cr, x + 190, 46);
            setColor(cr, kBrown, 0.5);
            cairo_set_line_width(cr, 3);
            cairo_stroke(cr);
        }
        banner(cr, 365, 46, 280, 54, titles[i], colors[i], 30);
        s.save(ctx, "ui_shop/ui_shop_title" + std::to_string(i + 1) + ".png");
    }
}

// Buy buttons 140 x 60: the word on the left, and on the right a light field where the game
// writes the price digit by digit, centred from x 62 at a 15 px step: four digits ("1000")
// end at x 115 and five at 130, inside the field (x 50 to 132).
void buyButtons(GenContext& ctx) {
    struct Button {
        const char* path;
        const char* word;
        Rgb color;
    };
    const Button buttons[] = {{"ui_shop/btn01.png", "升级", kBlue},
                              {"ui_shop/btn02.png", "完成", kPurple},
                              {"ui_shop/btn03.png", "购买", kGreen}};
    for (const Button& b : buttons) {
        Sheet s(140, 60);
        cairo_t* cr = s.cr();
        pill(cr, 0, 0, 140, 60, b.color);
        well(cr, 50, 12, 82, 32, 14, darker(b.color, 0.3));
        textCentered(cr, b.word, 28, 27, {19, kWhite, kInk, 4, true, 44});
        s.save(ctx, b.path);
    }
}

void levelBoxes(GenContext& ctx) {
    Sheet full(56, 28);
    outlined(
        full.cr(), [](cairo_t* c) { roundRect(c, 3, 3, 50, 22, 8); }, kGold, 3, 3.5);
    starShape(full.cr(), 28, 14, 7, 3);
    setColor(full.cr(), kWhite);
    cairo_fill(full.cr());
    full.save(ctx, "ui_shop/ui_shop_box2.png");

    // The empty box covers a full one exactly, so it is opaque and of the same shape.
    Sheet empty(56, 28);
    outlined(
        empty.cr(), [](cairo_t* c) { roundRect(c, 3, 3, 50, 22, 8); }, hex(0xe3d8c6), 2, 3.5);
    empty.save(ctx, "ui_shop/ui_shop_box.png");
}

void smallPictures(GenContext& ctx) {
    Sheet cn(36, 36);
    coinIcon(cn.cr(), 18, 18, 34);
    cn.save(ctx, "ui_shop/cn.png");

    Sheet times(18, 18);
    digitGlyph(times.cr(), "×", 0, 0, 18, 18, hex(0xfff2b8), 3);
    times.save(ctx, "ui_shop/X.png");

    for (int grade = 1; grade <= 3; ++grade) {
        Sheet medal(64, 64);
        medalIcon(medal.cr(), grade, 32, 34, 60);
        medal.save(ctx, "ui_shop/mission" + std::to_string(grade) + ".png");
    }

    struct PropFile {
        const char* path;
        Prop prop;
    };
    const PropFile props[] = {{"ui_shop/citie.png", Prop::Magnet},
                              {"ui_shop/jiaonang.png", Prop::Capsule},
                              {"ui_shop/pifeng.png", Prop::Cape},
                              {"ui_shop/tiexie.png", Prop::IronShoes},
                              {"ui_shop/bianshen.png", Prop::Ghost}};
    for (const PropFile& p : props) {
        Sheet s(48, 48);
        propIcon(s.cr(), p.prop, 24, 24, 46);
        s.save(ctx, p.path);
    }

    struct ItemFile {
        const char* path;
        StartItem item;
    };
    const ItemFile items[] = {{"ui_shop/bigstar.png", StartItem::BigStar},
                              {"ui_shop/tianshi.png", StartItem::Angel},
                              {"ui_shop/rocket1.png", StartItem::LowRocket},
                              {"ui_shop/rocket2.png", StartItem::HighRocket}};
    for (const ItemFile& i : items) {
        Sheet s(64, 64);
        startItemIcon(s.cr(), i.item, 32, 32, 60);
        s.save(ctx, i.path);
    }

    Sheet close(60, 60);
    cairo_t* cr = close.cr();
    badge(cr, 30, 30, 25, kRed);
    for (int k : {-1, 1}) {
        cairo_new_path(cr);
        cairo_move_to(cr, 30 - 10, 30 - 10 * k);
        cairo_line_to(cr, 30 + 10, 30 + 10 * k);
        setColor(cr, kInk);
        cairo_set_line_width(cr, 10);
        cairo_stroke_preserve(cr);
        setColor(cr, kWhite);
        cairo_set_line_width(cr, 5.5);
        cairo_stroke(cr);
    }
    close.save(ctx, "ui_shop/ui_common_close.png");

    // The divider between a row's icon and its name.
    Sheet jiao(20, 72);
    cr = jiao.cr();
    cairo_new_path(cr);
    cairo_move_to(cr, 10, 6);
    cairo_line_to(cr, 10, 66);
    setColor(cr, kBrown, 0.35);
    cairo_set_line_width(cr, 2.5);
    static const double kDots[] = {2, 6};
    cairo_set_dash(cr, kDots, 2, 0);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
    starShape(cr, 10, 36, 8, 3.5);
    setColor(cr, kOrange);
    cairo_fill(cr);
    jiao.save(ctx, "ui_shop/ui_shop_jiao.png");
}

}  // namespace

void drawShopPictures(GenContext& ctx) {
    background(ctx);
    rowBackground(ctx);
    headings(ctx);
    buyButtons(ctx);
    levelBoxes(ctx);
    smallPictures(ctx);
}

}  // namespace assetgen::ui
