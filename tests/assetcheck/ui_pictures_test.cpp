// The menus' pictures: every name the screens load is in the pack and decodes, the counted
// digit sets line up, and the popup backgrounds have the sizes their children's positions
// were laid out for.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "ui_image.h"

namespace assetcheck {
namespace {

const char* const kNamedPictures[] = {
    "ui_about/ui_about_bg.png",
    "ui_about/ui_about_lang.png",
    "ui_avatar/avatar_bg.png",
    "ui_avatar/avatar_kuang.png",
    "ui_avatar/ui_avatar_bg.png",
    "ui_avatar/ui_avatar_buy.png",
    "ui_avatar/ui_avatar_equip.png",
    "ui_avatar/ui_avatar_nobuy.png",
    "ui_avatar/ui_avatar_unequip.png",
    "ui_help/+.png",
    "ui_help/-.png",
    "ui_help/ui_help_bg.png",
    "ui_main/prop_equiped.png",
    "ui_main/ui_common_coin.png",
    "ui_main/ui_common_meter.png",
    "ui_main/ui_common_num_x.png",
    "ui_main/ui_common_td.png",
    "ui_main/ui_game_warning.png",
    "ui_main/ui_main_avatar.png",
    "ui_main/ui_main_box1.png",
    "ui_main/ui_main_box2.png",
    "ui_main/ui_main_item1.png",
    "ui_main/ui_main_item1_1.png",
    "ui_main/ui_main_item2.png",
    "ui_main/ui_main_item3.png",
    "ui_main/ui_main_item5.png",
    "ui_main/ui_main_item6.png",
    "ui_main/ui_main_itemstore.png",
    "ui_main/ui_main_play.png",
    "ui_main/ui_main_shop.png",
    "ui_main/ui_main_title.png",
    "ui_main/ui_prop_bigstar.png",
    "ui_main/ui_prop_rocket1.png",
    "ui_main/ui_prop_rocket2.png",
    "ui_main/ui_prop_tianshi.png",
    "ui_mission/ui_mission_bg.png",
    "ui_pause/ui_pause_back.png",
    "ui_pause/ui_pause_bg.png",
    "ui_pause/ui_pause_button.png",
    "ui_pause/ui_pause_music_off.png",
    "ui_pause/ui_pause_music_on.png",
    "ui_pause/ui_pause_quit.png",
    "ui_pause/ui_pause_restart.png",
    "ui_pause/ui_pause_sound_off.png",
    "ui_pause/ui_pause_sound_on.png",
    "ui_rank/ui_rank_bg.png",
    "ui_result/new_record.png",
    "ui_result/result.png",
    "ui_result/ui_result_bg.png",
    "ui_result/ui_result_chengji.png",
    "ui_result/ui_result_gamecenter.png",
    "ui_result/ui_result_home.png",
    "ui_result/ui_result_meter.png",
    "ui_result/ui_result_mission.png",
    "ui_result/ui_result_restart.png",
    "ui_result/ui_result_shop.png",
    "ui_result/ui_result_tanhao.png",
    "ui_result/ui_result_thiscoin.png",
    "ui_result/ui_result_thismeter.png",
    "ui_result/ui_result_tree.png",
    "ui_round/item_0.png",
    "ui_round/item_1.png",
    "ui_round/item_17.png",
    "ui_round/item_18.png",
    "ui_round/item_19.png",
    "ui_round/item_2.png",
    "ui_round/item_4.png",
    "ui_round/item_7.png",
    "ui_round/ui_round_arrow.png",
    "ui_round/ui_round_bg.png",
    "ui_round/ui_round_blue.png",
    "ui_round/ui_round_button.png",
    "ui_round/ui_round_end.png",
    "ui_round/ui_round_result_des.png",
    "ui_round/ui_round_wheel.png",
    "ui_shop/X.png",
    "ui_shop/bianshen.png",
    "ui_shop/bigstar.png",
    "ui_shop/btn01.png",
    "ui_shop/btn02.png",
    "ui_shop/btn03.png",
    "ui_shop/citie.png",
    "ui_shop/cn.png",
    "ui_shop/jiaonang.png",
    "ui_shop/listitem2.png",
    "ui_shop/pifeng.png",
    "ui_shop/rocket1.png",
    "ui_shop/rocket2.png",
    "ui_shop/tianshi.png",
    "ui_shop/tiexie.png",
    "ui_shop/ui_common_close.png",
    "ui_shop/ui_shop_bg.png",
    "ui_shop/ui_shop_box.png",
    "ui_shop/ui_shop_box2.png",
    "ui_shop/ui_shop_jiao.png",
    "ui_shop/ui_shop_title1.png",
    "ui_shop/ui_shop_title2.png",
    "ui_shop/ui_shop_title3.png",
};

std::string numbered(const char* format, int n) {
    char name[96];
    std::snprintf(name, sizeof name, format, n);
    return name;
}

// The names the screens build with a number in them.
std::vector<std::string> numberedPictures() {
    std::vector<std::string> names;
    for (int d = 0; d <= 9; ++d) {
        names.push_back(numbered("ui_main/ui_common_num_%d.png", d));
        names.push_back(numbered("ui_main/ui_common_timer_%d.png", d));
        names.push_back(numbered("ui_result/%d.png", d));
    }
    for (int level = 1; level <= 25; ++level) {
        names.push_back(numbered("ui_rank/level_%02d.png", level));
        names.push_back(numbered("ui_rank/levelChar_%02d.png", level));
    }
    for (int i = 1; i <= 8; ++i) names.push_back(numbered("ui_avatar/avatar%d.png", i));
    for (int i = 1; i <= 4; ++i) names.push_back(numbered("ui_help/ui_guide%d.png", i));
    for (int g = 1; g <= 3; ++g) names.push_back(numbered("ui_shop/mission%d.png", g));
    return names;
}

bool hasInk(const Rgba& image) {
    for (std::size_t i = 3; i < image.px.size(); i += 4) {
        if (image.px[i] > 0) return true;
    }
    return false;
}

TEST(UiPictures, EveryNamedPictureDecodesAndShowsSomething) {
    std::vector<std::string> names(std::begin(kNamedPictures), std::end(kNamedPictures));
    const std::vector<std::string> counted = numberedPictures();
    names.insert(names.end(), counted.begin(), counted.end());
    for (const std::string& name : names) {
        const auto image = decodePackPng(name);
        ASSERT_TRUE(image) << name << " is missing or does not decode";
        EXPECT_TRUE(hasInk(*image)) << name << " is fully transparent";
    }
}

// Counters step by a fixed distance per digit, so every digit of a set has one size.
TEST(UiPictures, DigitSetsShareOneSize) {
    const char* const sets[] = {"ui_main/ui_common_num_%d.png", "ui_main/ui_common_timer_%d.png",
                                "ui_result/%d.png"};
    for (const char* set : sets) {
        const auto zero = decodePackPng(numbered(set, 0));
        ASSERT_TRUE(zero) << set;
        for (int d = 1; d <= 9; ++d) {
            const auto digit = decodePackPng(numbered(set, d));
            ASSERT_TRUE(digit) << numbered(set, d);
            EXPECT_EQ(digit->w, zero->w) << numbered(set, d);
            EXPECT_EQ(digit->h, zero->h) << numbered(set, d);
        }
    }
    // The HUD draws its digits 22 px apart at 1.2 times and 13 px apart at 0.7 times: wider
    // digits would overlap.
    const auto hud = decodePackPng(numbered(sets[0], 0));
    EXPECT_LE(hud->w * 1.2, 22.0);
    EXPECT_LE(hud->w * 0.7, 13.0);
    const auto timer = decodePackPng(numbered(sets[1], 0));
    EXPECT_LE(timer->w, 15);
    const auto result = decodePackPng(numbered(sets[2], 0));
    EXPECT_LE(result->w, 45);
}

// A child placed at local (x, y) of a background lands at centre - size / 2 + (x, y): the
// backgrounds' sizes are what puts the close buttons on the corners and the lists, texts and
// buttons where the screens mean them.
TEST(UiPictures, BackgroundsHaveTheirLayoutSizes) {
    struct Expected {
        const char* name;
        int w, h;
    };
    const Expected expected[] = {
        {"ui_help/ui_help_bg.png", 880, 500},           {"ui_about/ui_about_bg.png", 880, 500},
        {"ui_rank/ui_rank_bg.png", 880, 500},           {"ui_mission/ui_mission_bg.png", 880, 500},
        {"ui_pause/ui_pause_bg.png", 880, 500},         {"ui_shop/ui_shop_bg.png", 880, 480},
        {"ui_avatar/ui_avatar_bg.png", 880, 480},       {"ui_round/ui_round_bg.png", 960, 640},
        {"ui_result/ui_result_bg.png", 960, 640},       {"ui_result/result.png", 856, 788},
        {"ui_round/ui_round_wheel.png", 400, 400},      {"ui_shop/listitem2.png", 720, 90},
        {"ui_round/ui_round_result_des.png", 360, 110},
    };
    for (const Expected& e : expected) {
        const auto image = decodePackPng(e.name);
        ASSERT_TRUE(image) << e.name;
        EXPECT_EQ(image->w, e.w) << e.name;
        EXPECT_EQ(image->h, e.h) << e.name;
    }
}

// The gallery draws its arrow buttons under the pages (the pages have the higher z-order), at
// 300 px left and right of a page's middle and 10 px below it: a page must leave them showing.
TEST(UiPictures, GuidePagesLeaveTheArrowsUncovered) {
    for (int page = 1; page <= 4; ++page) {
        const auto image = decodePackPng(numbered("ui_help/ui_guide%d.png", page));
        ASSERT_TRUE(image);
        const int cx = image->w / 2, cy = image->h / 2 + 10;
        for (int side : {-1, 1}) {
            for (int dy = -28; dy <= 28; dy += 4) {
                for (int dx = -28; dx <= 28; dx += 4) {
                    const int x = cx + side * 300 + dx, y = cy + dy;
                    if (x < 0 || x >= image->w || y < 0 || y >= image->h) continue;
                    ASSERT_EQ(image->at(x, y)[3], 0)
                        << "page " << page << " covers the arrow at (" << x << ", " << y << ")";
                }
            }
        }
    }
}

// The empty level box is laid over a full one to hide it.
TEST(UiPictures, EmptyLevelBoxCoversTheFullOne) {
    const auto full = decodePackPng("ui_shop/ui_shop_box2.png");
    const auto empty = decodePackPng("ui_shop/ui_shop_box.png");
    ASSERT_TRUE(full && empty);
    ASSERT_EQ(full->w, empty->w);
    ASSERT_EQ(full->h, empty->h);
    for (int y = 0; y < full->h; ++y) {
        for (int x = 0; x < full->w; ++x) {
            if (full->at(x, y)[3] == 255) {
                ASSERT_EQ(empty->at(x, y)[3], 255)
                    << "the full box shows through at " << x << "," << y;
            }
        }
    }
}

}  // namespace
}  // namespace assetcheck
