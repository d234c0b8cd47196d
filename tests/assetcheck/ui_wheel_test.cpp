// The lucky wheel: the prize drawn in each sector is the prize the game pays for it. The game
// turns the disc clockwise by three turns plus 20 degrees per sector, so sector s must be drawn
// 20·s degrees counter-clockwise from the top, where the pointer stands.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "../../tools/assetgen/UiWheelSectors.h"
#include "ui_image.h"

namespace assetcheck {
namespace {

using assetgen::ui::kWheelSectors;
using assetgen::ui::WheelPrize;

// The prize table of the wheel: which sectors pay what, and the picture the prize panel shows.
struct PrizeRow {
    std::vector<int> sectors;
    const char* picture;
};

const PrizeRow kPrizeTable[] = {
    {{0, 3, 6, 8, 10, 12, 16}, "ui_round/item_1.png"},  // 50 coins
    {{2, 5, 15}, "ui_round/item_19.png"},               // 100 coins
    {{4, 13}, "ui_round/item_4.png"},                   // 200 coins
    {{1, 9}, "ui_round/item_2.png"},                    // low rocket shoes
    {{17}, "ui_round/item_17.png"},                     // high rocket shoes
    {{7}, "ui_round/item_7.png"},                       // angel
    {{11}, "ui_round/item_0.png"},                      // big star
    {{14}, "ui_round/item_18.png"},                     // one more spin
};

TEST(UiWheel, DrawnSectorsFollowThePrizeTable) {
    int covered = 0;
    for (const PrizeRow& row : kPrizeTable) {
        for (int s : row.sectors) {
            EXPECT_STREQ(assetgen::ui::wheelPrizePicture(kWheelSectors[s]), row.picture)
                << "sector " << s;
            ++covered;
        }
    }
    EXPECT_EQ(covered, assetgen::ui::kWheelSectorCount);
}

// Each prize paints its own colour in the disc's rim band; reading the colour at 20·s degrees
// counter-clockwise from the top gives back the prize of sector s.
TEST(UiWheel, DiscShowsEachPrizeWhereThePointerStopsForIt) {
    const auto disc = decodePackPng("ui_round/ui_round_wheel.png");
    ASSERT_TRUE(disc);
    ASSERT_EQ(disc->w, assetgen::ui::kWheelSize);
    const double c = disc->w / 2.0, r = c * assetgen::ui::kWheelColorBand;
    for (int s = 0; s < assetgen::ui::kWheelSectorCount; ++s) {
        const double a = s * assetgen::ui::kWheelSectorDegrees * M_PI / 180.0;
        const int x = int(std::lround(c - r * std::sin(a)));
        const int y = int(std::lround(c - r * std::cos(a)));
        const auto want = assetgen::ui::wheelSectorColor(kWheelSectors[s]);
        const std::uint8_t* got = disc->at(x, y);
        EXPECT_LE(std::abs(got[0] - want.r), 6) << "sector " << s;
        EXPECT_LE(std::abs(got[1] - want.g), 6) << "sector " << s;
        EXPECT_LE(std::abs(got[2] - want.b), 6) << "sector " << s;
        EXPECT_EQ(got[3], 255) << "sector " << s;
    }
}

// Sector colours only identify prizes if no two prizes share one, and the disc only reads
// clearly if neighbours differ.
TEST(UiWheel, PrizeColoursAreDistinct) {
    const WheelPrize all[] = {WheelPrize::Coins50,   WheelPrize::Coins100,   WheelPrize::Coins200,
                              WheelPrize::LowRocket, WheelPrize::HighRocket, WheelPrize::Angel,
                              WheelPrize::BigStar,   WheelPrize::Spin};
    for (WheelPrize a : all) {
        for (WheelPrize b : all) {
            if (a == b) continue;
            const auto ca = assetgen::ui::wheelSectorColor(a),
                       cb = assetgen::ui::wheelSectorColor(b);
            EXPECT_GT(std::abs(ca.r - cb.r) + std::abs(ca.g - cb.g) + std::abs(ca.b - cb.b), 30);
        }
    }
    for (int s = 0; s < assetgen::ui::kWheelSectorCount; ++s) {
        EXPECT_NE(kWheelSectors[s], kWheelSectors[(s + 1) % assetgen::ui::kWheelSectorCount])
            << "sectors " << s << " and " << s + 1 << " share a prize";
    }
}

}  // namespace
}  // namespace assetcheck
