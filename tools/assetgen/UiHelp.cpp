// ui_help/ and ui_about/: the four-page guide with its arrows, and the about popup.
#include <cmath>
#include <functional>
#include <string>

#include "UiIcons.h"
#include "UiKit.h"
#include "UiPopup.h"
#include "UiRecipes.h"
#include "WorldRabbit.h"

namespace assetgen::ui {

using namespace draw;

namespace {

// A guide page is 720 x 360 and stands centred on the popup, where the two arrow buttons sit
// 300 px left and right of its middle. The arrows are drawn under the pages, so the card keeps
// clear of them: it spans x 96 to 624 and the rest of the page is transparent.
constexpr double kCardX = 96, kCardW = 528, kPageH = 360;

void card(Sheet& s, const std::string& title, int page) {
    cairo_t* cr = s.cr();
    outlined(
        cr, [](cairo_t* c) { roundRect(c, kCardX + 4, 6, kCardW - 8, kPageH - 12, 24); },
        hex(0xfffaf0), 3, 4);
    banner(cr, 360, 38, 230, 44, title, kTeal, 24);
    textCentered(cr, std::to_string(page) + " / 4", 360, kPageH - 24, {16, kRoseBrown, kWhite, 0});
}

// An entry's words run from its icon to the card's inner edge.
const TextStyle kBody{20, kRoseBrown, kWhite, 0, false, kCardW - 136};
const TextStyle kName{21, kBrown, kWhite, 0, true, kCardW - 136};
// The controls page writes its lines right of the jump drawing.
const TextStyle kSideBody{20, kRoseBrown, kWhite, 0, false, kCardW - 262};
const TextStyle kSideName{21, kBrown, kWhite, 0, true, kCardW - 262};
const TextStyle kNote{20, kRoseBrown, kWhite, 0, false, kCardW - 40};

// One explained thing: an icon on the left and a name with its line of explanation.
void entry(cairo_t* cr, double y, const std::function<void(double, double)>& icon,
           const std::string& name, const std::string& line) {
    well(cr, kCardX + 24, y - 30, kCardW - 48, 60, 14, hex(0xfbe9c8));
    icon(kCardX + 60, y);
    textLeft(cr, name, kCardX + 100, y - 13, kName);
    textLeft(cr, line, kCardX + 100, y + 14, kBody);
}

void controlsPage(GenContext& ctx) {
    Sheet s(720, 360);
    cairo_t* cr = s.cr();
    card(s, "怎么玩", 1);
    // The jump: a dotted arc from the ground up and a second hop in the air.
    cairo_new_path(cr);
    well(cr, kCardX + 20, 230, 200, 12, 6, hex(0x9ccf6a));
    cairo_move_to(cr, kCardX + 40, 228);
    cairo_curve_to(cr, kCardX + 70, 120, kCardX + 110, 120, kCardX + 125, 150);
    cairo_curve_to(cr, kCardX + 140, 90, kCardX + 190, 90, kCardX + 205, 200);
    setColor(cr, kOrange);
    cairo_set_line_width(cr, 3);
    static const double kDots[] = {1, 9};
    cairo_set_dash(cr, kDots, 2, 0);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
    cairo_save(cr);
    figureSpace(cr, kCardX + 125, 118);
    cairo_scale(cr, 0.55, 0.55);
    world::drawWholeRabbit(cr, world::Pose{});
    cairo_restore(cr);
    tapIcon(cr, kCardX + 64, 290, 50);
    tapIcon(cr, kCardX + 150, 290, 50);
    textCentered(cr, "点一下", kCardX + 64, 326, {16, kBrown, kWhite, 0, true, 84});
    textCentered(cr, "再点一下", kCardX + 150, 326, {16, kBrown, kWhite, 0, true, 84});
    const double x = kCardX + 246;
    const char* lines[][2] = {{"点击屏幕", "兔子跳起来"},
                              {"在空中再点一次", "二段跳，跳得更高"},
                              {"早点松开手指", "跳得低一些"},
                              {"踩到敌人头上", "就能打败它"}};
    for (int i = 0; i < 4; ++i) {
        const double y = 94 + i * 60;
        textLeft(cr, lines[i][0], x, y, kSideName);
        textLeft(cr, lines[i][1], x, y + 24, kSideBody);
    }
    s.save(ctx, "ui_help/ui_guide1.png");
}

void propsPage(GenContext& ctx, int page, const Prop* props, const char* const (*texts)[2],
               int count, const char* note) {
    Sheet s(720, 360);
    cairo_t* cr = s.cr();
    card(s, page == 2 ? "道具（一）" : "道具（二）", page);
    for (int i = 0; i < count; ++i) {
        const Prop p = props[i];
        entry(
            cr, 104 + i * 70, [&](double x, double y) { propIcon(cr, p, x, y, 46); }, texts[i][0],
            texts[i][1]);
    }
    if (note) textBlock(cr, note, 360, 104 + count * 70 - 6, 26, kNote);
    s.save(ctx, "ui_help/ui_guide" + std::to_string(page) + ".png");
}

void startItemsPage(GenContext& ctx) {
    Sheet s(720, 360);
    cairo_t* cr = s.cr();
    card(s, "开局道具", 4);
    const StartItem items[] = {StartItem::BigStar, StartItem::Angel, StartItem::HighRocket};
    const char* texts[][2] = {{"大星星", "这一局捡到的金币翻倍"},
                              {"天使", "倒下以后重生一次"},
                              {"火箭鞋", "开局冲刺一段路（高级的更远）"}};
    for (int i = 0; i < 3; ++i) {
        const StartItem item = items[i];
        entry(
            cr, 100 + i * 68, [&](double x, double y) { startItemIcon(cr, item, x, y, 48); },
            texts[i][0], texts[i][1]);
    }
    textBlock(cr, "在商店购买，开始前点击标题画面上的图标装备", 360, 306, 26, kNote);
    s.save(ctx, "ui_help/ui_guide4.png");
}

void arrows(GenContext& ctx) {
    for (double dir : {-1.0, 1.0}) {
        Sheet s(64, 64);
        cairo_t* cr = s.cr();
        badge(cr, 32, 32, 27, kOrange);
        outlined(
            cr,
            [=](cairo_t* c) {
                polygon(c, {32 + dir * 13, 32, 32 - dir * 8, 18, 32 - dir * 8, 46});
            },
            kWhite, 1, 4);
        s.save(ctx, dir < 0 ? "ui_help/-.png" : "ui_help/+.png");
    }
}

// The help popup: 880 x 500 at (480, 320); the guide pages are centred on it with the arrows at
// (140, 240) and (740, 240) of its space, y up.
void helpBackground(GenContext& ctx) {
    Sheet s(880, 500);
    popupFrame(s, "游戏帮助", 440);
    well(s.cr(), 60, 64, 760, 372, 26, hex(0xdff1f3));
    s.save(ctx, "ui_help/ui_help_bg.png");
}

// The about popup: three text blocks (y 350, 250, 140; from x 100 to 800 of its space).
void aboutBackground(GenContext& ctx) {
    Sheet s(880, 500);
    cairo_t* cr = s.cr();
    popupFrame(s, "关于我们", 440);
    well(cr, 80, s.up(390), 720, 80, 18, hex(0xfbe9c8));
    well(cr, 80, s.up(305), 720, 110, 18, hex(0xfbe9c8));
    well(cr, 80, s.up(180), 720, 80, 18, hex(0xfbe9c8));
    cairo_save(cr);
    figureSpace(cr, 790, s.up(60));
    cairo_scale(cr, 0.5, 0.5);
    world::drawWholeRabbit(cr, world::Pose{});
    cairo_restore(cr);
    s.save(ctx, "ui_about/ui_about_bg.png");
}

// The about popup's language button: a globe at its left end and no word, for the game writes
// the other language's name on it in that language.
void languageButton(GenContext& ctx) {
    Sheet s(200, 60);
    pill(s.cr(), 0, 0, 200, 60, kBlue);
    globeIcon(s.cr(), 30, 30, 44);
    s.save(ctx, "ui_about/ui_about_lang.png");
}

}  // namespace

void drawHelpPictures(GenContext& ctx) {
    helpBackground(ctx);
    arrows(ctx);
    controlsPage(ctx);
    const Prop first[] = {Prop::Magnet, Prop::Capsule, Prop::Cape};
    const char* const firstTexts[][2] = {{"磁铁", "把附近的金币都吸过来"},
                                         {"减速胶囊", "让整个游戏慢下来"},
                                         {"披风", "不怕敌人的攻击"}};
    propsPage(ctx, 2, first, firstTexts, 3, "撞开路上的道具箱就能得到道具");
    const Prop second[] = {Prop::IronShoes, Prop::Ghost};
    const char* const secondTexts[][2] = {{"铁鞋", "不怕地上的尖刺"},
                                          {"变身", "变成鬼魂在空中飞行"}};
    propsPage(ctx, 3, second, secondTexts, 2, "在商店里升级道具\n每升一级，道具持续得更久");
    startItemsPage(ctx);
    aboutBackground(ctx);
    languageButton(ctx);
}

}  // namespace assetgen::ui
