#pragma once

#include "Model/RunRules.h"

// The terrain generator's rules per theme, as the game's generator applies them (block heights,
// the surface offset of the contact test, which table and sheet belong to the theme).
namespace assetcheck {

struct ThemeRule {
    int sceneId;
    const char* table;      // Data/...
    int startHeight;        // flat blocks
    int laterBase, spread;  // later blocks: laterBase - (k mod spread)
    int surfaceOffset;      // walking surface relative to the cells' top edge
    bool hasMiddle, hasDecorations;
};

inline constexpr ThemeRule kThemes[] = {
    {1, "alice_cave.csv", 35, 120, 95, runrules::surfaceAdjustment(1), false, false},
    {2, "alice_forest.csv", -230, -150, 150, runrules::surfaceAdjustment(2), true, true},
    {3, "alice_garden.csv", -180, -150, 100, runrules::surfaceAdjustment(3), true, true},
    {4, "alice_palace.csv", -300, -250, 150, runrules::surfaceAdjustment(4), true, true},
};

inline constexpr int kGapMin = 150, kGapMax = 299;  // gap before a block
inline constexpr int kCellOverlap = 2;
inline constexpr int kShortestBlockCells = 4;  // two caps and two middle pieces

}  // namespace assetcheck
