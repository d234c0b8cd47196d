// ui_rank/ and ui_mission/: the statistics and mission popups and the 25 level badges with
// their titles.
#include <cstdio>
#include <string>

#include "UiIcons.h"
#include "UiKit.h"
#include "UiPopup.h"
#include "UiRecipes.h"

namespace assetgen::ui {

using namespace draw;

namespace {

constexpr int kLevels = 25;

// The title that goes with each player level, from the first run to the top.
const char* const kLevelTitles[kLevels] = {
    "新手小兔", "学步小兔",   "小跑兔",   "快腿兔",   "跳跳兔",   "草地兔",   "森林兔",
    "花园兔",   "洞穴探险家", "勇敢兔",   "疾风兔",   "闪电兔",   "追风兔",   "飞毛腿",
    "金币猎手", "跑酷新星",   "跑酷好手", "跑酷高手", "跑酷达人", "宫殿骑士", "传奇跑者",
    "跑酷大师", "跑酷宗师",   "兔子王子", "兔子国王",
};

std::string levelFile(const char* stem, int level) {
    char name[64];
    std::snprintf(name, sizeof name, "ui_rank/%s_%02d.png", stem, level);
    return name;
}

// Badge colours climb with the level: bronze, silver, gold, then ruby for the last ones.
Rgb levelColor(int level) {
    if (level <= 5) return hex(0xd98b4a);
    if (level <= 12) return hex(0xb9c3d3);
    if (level <= 20) return kGold;
    return hex(0xe2557a);
}

void levelBadges(GenContext& ctx) {
    for (int level = 1; level <= kLevels; ++level) {
        Sheet s(120, 100);
        cairo_t* cr = s.cr();
        const Rgb color = levelColor(level);
        starShape(cr, 60, 52, 48, 30);
        setColor(cr, kInk);
        cairo_set_line_width(cr, 6);
        cairo_stroke(cr);
        shaded(
            cr, [](cairo_t* c) { starShape(c, 60, 52, 48, 30); }, color, 4);
        cairo_new_path(cr);
        ellipse(cr, 60, 56, 27, 27);
        setColor(cr, kCream);
        cairo_fill_preserve(cr);
        setColor(cr, kInk);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        textCentered(cr, "LV", 60, 41, {12, kBrown, kWhite, 0});
        digitGlyph(cr, std::to_string(level), 40, 46, 40, 24, kGold, 3);
        s.save(ctx, levelFile("level", level));

        Sheet t(200, 44);
        outlined(
            t.cr(), [](cairo_t* c) { roundRect(c, 6, 5, 188, 32, 16); }, color, 3, 4);
        textCentered(t.cr(), kLevelTitles[level - 1], 100, 20, {21, kWhite, kInk, 4.5, true, 176});
        t.save(ctx, levelFile("levelChar", level));
    }
}

// The statistics popup, 880 x 500 at (480, 320). In its space (y up): the running rabbit at
// (210, 340), the level badge at (447, 363) over its title at (447, 260), the coin balance's
// digits from (678, 399), and eight figures in two columns centred at x 240 and 550 on the
// rows y 203, 159, 114 and 72.
void rankBackground(GenContext& ctx) {
    Sheet s(880, 500);
    cairo_t* cr = s.cr();
    popupFrame(s, "我的统计", 440);
    cairo_new_path(cr);
    ellipse(cr, 210, s.up(350), 90, 72);
    setColor(cr, hex(0xdff1f3));
    cairo_fill(cr);
    cairo_new_path(cr);
    ellipse(cr, 210, s.up(292), 70, 12);
    setColor(cr, hex(0xb7dde3));
    cairo_fill(cr);
    well(cr, 600, s.up(399) - 20, 220, 40, 20, kCreamDeep);
    coinIcon(cr, 650, s.up(399), 34);
    textCentered(cr, "我的金币", 710, s.up(440), {20, kBrown, kWhite, 0, true, 210});
    well(cr, 36, s.up(230), 690, 186, 18, hex(0xfbe9c8));
    for (double y : {181.0, 137.0, 93.0}) {
        cairo_new_path(cr);
        cairo_move_to(cr, 56, s.up(y));
        cairo_line_to(cr, 706, s.up(y));
        setColor(cr, kBrown, 0.25);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    }
    chartIcon(cr, 790, s.up(140), 70);
    s.save(ctx, "ui_rank/ui_rank_bg.png");
}

// The mission popup, 880 x 500 at (480, 320): three mission rows (medals at x 106 and texts
// centred at x 280, both on the row's middle, y 333, 248, 158) and the level badge at
// (676, 350) over its title at (672, 237), y up.
void missionBackground(GenContext& ctx) {
    Sheet s(880, 500);
    cairo_t* cr = s.cr();
    popupFrame(s, "我的任务", 440);
    textLeft(cr, "当前任务", 64, s.up(390), {22, kBrown, kWhite, 0, true, 300});
    for (double y : {333.0, 248.0, 158.0}) missionRow(s, 56, y, 380, 80, 0);
    well(cr, 520, s.up(420), 310, 260, 24, hex(0xdff1f3));
    textCentered(cr, "我的等级", 675, s.up(190), {22, kTeal, kWhite, 0, true, 290});
    scrollIcon(cr, 780, s.up(110), 60);
    s.save(ctx, "ui_mission/ui_mission_bg.png");
}

}  // namespace

void drawRankPictures(GenContext& ctx) {
    levelBadges(ctx);
    rankBackground(ctx);
    missionBackground(ctx);
}

}  // namespace assetgen::ui
