// ui_main/: the title screen, the settings bar, the start-item icons and the run's counters.
#include <cmath>
#include <string>

#include "UiIcons.h"
#include "UiKit.h"
#include "UiRecipes.h"
#include "WorldRabbit.h"

namespace assetgen::ui {

using namespace draw;

namespace {

constexpr Rgb kDigitFill = hex(0xfff2b8);

// Each digit fills a canvas of fixed size, so a counter keeps its width while its value changes.
void digits(GenContext& ctx) {
    for (int d = 0; d <= 9; ++d) {
        Sheet num(18, 26);
        digitGlyph(num.cr(), std::to_string(d), 0, 0, 18, 26, kDigitFill, 3.5);
        num.save(ctx, "ui_main/ui_common_num_" + std::to_string(d) + ".png");
        Sheet timer(14, 20);
        // With outline 3 the inset is 2, which leaves the timer's digit 10 x 16 px of ink.
        digitGlyph(timer.cr(), std::to_string(d), 0, 0, 14, 20, kWhite, 3);
        timer.save(ctx, "ui_main/ui_common_timer_" + std::to_string(d) + ".png");
    }
    Sheet times(16, 16);
    digitGlyph(times.cr(), "×", 0, 0, 16, 16, kDigitFill, 3);
    times.save(ctx, "ui_main/ui_common_num_x.png");
}

void hudIcons(GenContext& ctx) {
    Sheet coin(44, 44);
    coinIcon(coin.cr(), 22, 22, 42);
    coin.save(ctx, "ui_main/ui_common_coin.png");

    Sheet meter(44, 44);
    flagIcon(meter.cr(), 22, 22, 42);
    meter.save(ctx, "ui_main/ui_common_meter.png");

    // The prop panel rests with only its right 70 px on screen and slides 80 px in; the prop's
    // picture sits at (w/2 - 10, h/2) and the seconds left at (w/2 + 38, h/2 - 20), y up.
    Sheet td(200, 90);
    cairo_t* cr = td.cr();
    // Starting at x = -40 pushes the left rounded corners off the canvas, so the panel meets that
    // edge straight; its right side ends at 196, leaving 4 px for the outline.
    outlined(
        cr, [](cairo_t* c) { roundRect(c, -40, 6, 236, 78, 36); }, kCream, 4, 6);
    // A 60 px square with radius 30 is a circle, centred on (90, 45), where the prop's picture
    // goes.
    well(cr, 60, 15, 60, 60, 30, hex(0xffe3a3));
    // td.up(25) is row 65, so this well runs from 49 to 81 around the seconds, and from x 121 to
    // 157 around 138.
    well(cr, 121, td.up(25) - 16, 36, 32, 10, kTeal);
    textCentered(cr, "秒", 174, td.up(25), {16, kBrown, kWhite, 0, true, 40});
    td.save(ctx, "ui_main/ui_common_td.png");

    Sheet warn(80, 80);
    // cr is borrowed from its Sheet and now points at warn's canvas, so td has to be finished
    // before this.
    cr = warn.cr();
    outlined(
        cr,
        [](cairo_t* c) {
            polygon(c, {40, 6, 76, 72, 4, 72});
        },
        kRed, 5, 6);
    // At row 42 the triangle is about 39 px wide, which leaves room for the 26 px missile; the
    // mark below it comes last and stays on top.
    missileIcon(cr, 40, 42, 26);
    textCentered(cr, "!", 40, 59, {18, kWhite, kInk, 4});
    warn.save(ctx, "ui_main/ui_game_warning.png");
}

void titleAndPlay(GenContext& ctx) {
    Sheet title(600, 220);
    cairo_t* cr = title.cr();
    outlined(
        cr, [](cairo_t* c) { roundRect(c, 40, 40, 520, 150, 60); }, hex(0x7cc7ef), 6, 7);
    sparkles(cr, 60, 50, 480, 130, 26, 11, kWhite, 0.8);
    // The rabbit peeks over the sign.
    cairo_save(cr);
    // The changed drawing space holds for the rabbit alone; the restore brings image coordinates
    // back before the words are placed.
    figureSpace(cr, 488, 92);
    cairo_scale(cr, 0.8, 0.8);
    world::drawWholeRabbit(cr, world::Pose{});
    cairo_restore(cr);
    // Both passes use the same size, centre and 400 px room, so a translation shrinks equally in
    // both and the two line up.
    textCentered(cr, "兔子快跑", 270, 112, {92, kGold, kInk, 12, true, 400});
    textCentered(cr, "兔子快跑", 270, 112, {92, kGold, kWhite, 0, true, 400});
    // The band covers rows 166 to 210 and the tails hang to 166 + 44 * 1.2 = 218.8 of the 220
    // rows, so a lower banner would be cut off.
    banner(cr, 300, 188, 300, 44, "RABBIT RUN", kOrange, 26);
    title.save(ctx, "ui_main/ui_main_title.png");

    Sheet play(240, 110);
    pill(play.cr(), 0, 0, 240, 110, kGreen, "开始", 54);
    play.save(ctx, "ui_main/ui_main_play.png");
}

// The three corner buttons: an icon over a word on a rounded square.
void cornerButton(GenContext& ctx, const std::string& path, const std::string& word, Rgb color,
                  void (*icon)(cairo_t*, double, double)) {
    Sheet s(110, 90);
    cairo_t* cr = s.cr();
    outlined(
        cr, [](cairo_t* c) { roundRect(c, 5, 5, 100, 78, 22); }, color, 5, 6);
    highlight(cr, 48, 16, 30, 5, 0, 0.45);
    // The callback gets just the centre and picks its own size. It must leave the cairo state as
    // it found it, since the word is drawn next on the same context.
    icon(cr, 55, 34);
    textCentered(cr, word, 55, 64, {26, kWhite, kInk, 5, true, 94});
    s.save(ctx, path);
}

void titleButtons(GenContext& ctx) {
    // The icon lambdas capture nothing, which lets them convert to the plain function pointer that
    // cornerButton takes; a size or colour from outside could not be passed this way.
    cornerButton(
        ctx, "ui_main/ui_main_itemstore.png", "道具", kOrange,
        [](cairo_t* cr, double x, double y) { startItemIcon(cr, StartItem::BigStar, x, y, 40); });
    cornerButton(ctx, "ui_main/ui_main_shop.png", "商店", kBlue,
                 [](cairo_t* cr, double x, double y) { coinPile(cr, x, y - 4, 44, 3); });
    cornerButton(ctx, "ui_main/ui_main_avatar.png", "装扮", kPurple,
                 [](cairo_t* cr, double x, double y) {
                     // A crown 44 px wide, from y - 18 to y + 12; with y = 34 its base is at row
                     // 46, above the word centred on row 64. The inner lambda copies x and y.
                     outlined(
                         cr,
                         [=](cairo_t* c) {
                             polygon(c, {x - 20, y + 12, x - 22, y - 12, x - 10, y, x, y - 18,
                                         x + 10, y, x + 22, y - 12, x + 20, y + 12});
                         },
                         kGold, 3, 4);
                 });
}

void settingsBar(GenContext& ctx) {
    // The bar rests off the left edge and slides 330 px in; its buttons sit at bar x 120 to 375.
    // Its paint ends 10 px short of the picture's right edge (x 410 with the outline), so that
    // none of it shows at rest.
    Sheet bar(420, 100);
    cairo_t* cr = bar.cr();
    // The left end is cut off by the canvas as in the prop panel, and the body ends at -40 + 444 =
    // 404.
    outlined(
        cr, [](cairo_t* c) { roundRect(c, -40, 12, 444, 78, 38); }, kCream, 4, 6);
    // The well runs from x 84 to 404, so the buttons between 120 and 375 lie within it, and radius
    // 31 on a height of 62 makes its ends round.
    well(cr, 84, 20, 320, 62, 31, kCreamDeep);
    textCentered(cr, "设置", 46, 51, {24, kBrown, kWhite, 0, true, 70});
    bar.save(ctx, "ui_main/ui_main_box2.png");

    Sheet tab(100, 90);
    cr = tab.cr();
    outlined(
        cr, [](cairo_t* c) { roundRect(c, 6, 8, 88, 76, 30); }, kTeal, 4, 6);
    gearIcon(cr, 50, 38, 40);
    textCentered(cr, "设置", 50, 70, {18, kWhite, kInk, 4, true, 84});
    tab.save(ctx, "ui_main/ui_main_box1.png");

    struct Item {
        const char* file;
        const char* word;
        Rgb color;
    };
    // These buttons carry a word and have one state. The sound button has a picture for on and one
    // for off, so it gets its own loop below.
    const Item items[] = {{"ui_main_item2", "关于", kBlue},
                          {"ui_main_item3", "帮助", kGreen},
                          {"ui_main_item5", "统计", kOrange},
                          {"ui_main_item6", "任务", kPurple}};
    for (const Item& item : items) {
        Sheet s(56, 56);
        // Radius 24 in a 56 px canvas leaves 4 px around it, enough for the outline of 24 * 0.14,
        // about 3.4 px.
        badge(s.cr(), 28, 28, 24, item.color);
        textCentered(s.cr(), item.word, 28, 28, {17, kWhite, kInk, 4, true, 44});
        s.save(ctx, std::string("ui_main/") + item.file + ".png");
    }
    for (bool on : {true, false}) {
        Sheet s(56, 56);
        badge(s.cr(), 28, 28, 24, on ? kTeal : hex(0xa9a29a));
        speakerIcon(s.cr(), 30, 28, 34, on);
        if (!on) {
            // The slash is drawn last so that it crosses the speaker. Its ends are about 20 px
            // from the centre, inside the badge's radius of 24.
            cairo_new_path(s.cr());
            cairo_move_to(s.cr(), 14, 14);
            cairo_line_to(s.cr(), 42, 42);
            setColor(s.cr(), kRed);
            cairo_set_line_width(s.cr(), 5);
            cairo_stroke(s.cr());
        }
        s.save(ctx, on ? "ui_main/ui_main_item1.png" : "ui_main/ui_main_item1_1.png");
    }
}

void startItems(GenContext& ctx) {
    struct Icon {
        const char* file;
        StartItem item;
        Rgb rim;
    };
    const Icon icons[] = {{"ui_prop_bigstar", StartItem::BigStar, kGold},
                          {"ui_prop_tianshi", StartItem::Angel, hex(0xf3a6c0)},
                          {"ui_prop_rocket1", StartItem::LowRocket, kBlue},
                          {"ui_prop_rocket2", StartItem::HighRocket, kRed}};
    for (const Icon& icon : icons) {
        Sheet s(84, 84);
        cairo_t* cr = s.cr();
        badge(cr, 42, 42, 37, icon.rim);
        cairo_new_path(cr);
        // The cream disc of radius 29 over the badge of radius 37 leaves a coloured ring 8 px wide
        // as the rim.
        ellipse(cr, 42, 42, 29, 29);
        setColor(cr, kCream);
        cairo_fill(cr);
        startItemIcon(cr, icon.item, 42, 43, 50);
        s.save(ctx, std::string("ui_main/") + icon.file + ".png");
    }
    // The armed mark, drawn inside the icon at (45, 40), y up, at 0.8 scale.
    Sheet mark(44, 44);
    cairo_t* cr = mark.cr();
    badge(cr, 22, 22, 17, kGreen);
    cairo_new_path(cr);
    cairo_move_to(cr, 13, 22);
    cairo_line_to(cr, 20, 29);
    cairo_line_to(cr, 31, 14);
    setColor(cr, kInk);
    cairo_set_line_width(cr, 8);
    // The tick's path is kept for a second, thinner stroke: white 4.5 over ink 8 leaves a dark
    // border of 1.75 px on either side.
    cairo_stroke_preserve(cr);
    setColor(cr, kWhite);
    cairo_set_line_width(cr, 4.5);
    cairo_stroke(cr);
    mark.save(ctx, "ui_main/prop_equiped.png");
}

}  // namespace

// The steps share no canvas, as each builds and saves its own sheets, so a picture can be added to
// one without touching the others.
void drawMainPictures(GenContext& ctx) {
    digits(ctx);
    hudIcons(ctx);
    titleAndPlay(ctx);
    titleButtons(ctx);
    settingsBar(ctx);
    startItems(ctx);
}

}  // namespace assetgen::ui
