#pragma once

// The lucky wheel's eighteen sectors and their prizes. The disc picture is drawn from this table
// and the pack check reads it back, so the prize drawn in a sector is the prize the game pays.
// A spin turns the disc clockwise by three turns plus 20 degrees per sector number, so sector s
// is drawn 20·s degrees counter-clockwise from the top, where the pointer stands.
namespace assetgen::ui {

enum class WheelPrize { Coins50, Coins100, Coins200, LowRocket, HighRocket, Angel, BigStar, Spin };

constexpr int kWheelSectorCount = 18;
constexpr double kWheelSectorDegrees = 20;

constexpr WheelPrize kWheelSectors[kWheelSectorCount] = {
    WheelPrize::Coins50,  WheelPrize::LowRocket,  WheelPrize::Coins100, WheelPrize::Coins50,
    WheelPrize::Coins200, WheelPrize::Coins100,   WheelPrize::Coins50,  WheelPrize::Angel,
    WheelPrize::Coins50,  WheelPrize::LowRocket,  WheelPrize::Coins50,  WheelPrize::BigStar,
    WheelPrize::Coins50,  WheelPrize::Coins200,   WheelPrize::Spin,     WheelPrize::Coins100,
    WheelPrize::Coins50,  WheelPrize::HighRocket,
};

// The prize panel's picture of each prize.
constexpr const char* wheelPrizePicture(WheelPrize p) {
    switch (p) {
        case WheelPrize::Coins50:
            return "ui_round/item_1.png";
        case WheelPrize::Coins100:
            return "ui_round/item_19.png";
        case WheelPrize::Coins200:
            return "ui_round/item_4.png";
        case WheelPrize::LowRocket:
            return "ui_round/item_2.png";
        case WheelPrize::HighRocket:
            return "ui_round/item_17.png";
        case WheelPrize::Angel:
            return "ui_round/item_7.png";
        case WheelPrize::BigStar:
            return "ui_round/item_0.png";
        case WheelPrize::Spin:
            return "ui_round/item_18.png";
    }
    return "";
}

// Each prize has its own sector colour (neighbouring sectors never share a prize), painted in
// the rim band of the disc where no prize picture covers it.
struct SectorColor {
    unsigned char r, g, b;
};

constexpr SectorColor wheelSectorColor(WheelPrize p) {
    switch (p) {
        case WheelPrize::Coins50:
            return {255, 236, 160};
        case WheelPrize::Coins100:
            return {255, 196, 120};
        case WheelPrize::Coins200:
            return {250, 150, 90};
        case WheelPrize::LowRocket:
            return {150, 205, 245};
        case WheelPrize::HighRocket:
            return {245, 140, 160};
        case WheelPrize::Angel:
            return {205, 180, 245};
        case WheelPrize::BigStar:
            return {160, 230, 200};
        case WheelPrize::Spin:
            return {140, 215, 110};
    }
    return {0, 0, 0};
}

// The disc picture's side and the radius of the rim band where the sector colour shows.
constexpr int kWheelSize = 400;
constexpr double kWheelColorBand = 0.86;  // fraction of the disc radius

}  // namespace assetgen::ui
