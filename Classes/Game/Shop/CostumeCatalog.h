#pragma once

#include "eng/Geometry.h"

// One of the eight costumes: list position (index), id kept in save key 8, price and
// unlocking, and how its overlay is drawn on the costume and statistics screens.
struct CostumeInfo {
    int index;
    int id;
    const char* listPicture;
    int saleLevel;  // 0: not sold (headphone and crown)
    int price;
    int boughtKey;  // 0 for the headphone, which is always owned
    const char* bodyFrame;
    const char* lineFrame;
    const char* bodyAnimation;
    const char* lineAnimation;
    eng::Vec2 previewOffset;  // from the costume popup's background position
    eng::Vec2 statsOffset;    // from the statistics backdrop's position
};

inline constexpr int kCostumeCount = 8;
inline constexpr int kFirstCostumeId = 18;
inline constexpr int kCrownId = 19;
inline constexpr int kCrownFreeLevel = 5;
inline constexpr int kPreviewTagBase = 30000;  // body 30000 + 2·index, line one more

const CostumeInfo* costumeByIndex(int index);  // null outside 0..7
const CostumeInfo* costumeById(int id);        // null outside 18..25
