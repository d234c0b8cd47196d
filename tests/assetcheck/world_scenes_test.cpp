// The scene table and the four terrain sets: pictures exist in the theme's own sheet at the sizes
// the layers assume, every surface lands on screen, and the decoration picking loop can end.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

#include "PackReader.h"
#include "WorldRules.h"

namespace assetcheck {

void PrintTo(const ThemeRule& theme, std::ostream* os) {
    *os << theme.table;
}

namespace {

class WorldScenes : public ::testing::TestWithParam<ThemeRule> {
protected:
    const AnimationFolder& folder = animationFolder();
    Csv scene{packDir() + "/Data/scene.csv"};
    Csv table{packDir() + "/Data/" + std::string(GetParam().table)};

    std::string sheet() const {
        for (int row = 0; row < scene.rows(); ++row) {
            if (scene.integer(row, 0) == 1 && scene.integer(row, 1) == GetParam().sceneId) {
                return scene.cell(row, 2);
            }
        }
        return "";
    }
    int firstRow(int kind) const {
        for (int row = 0; row < table.rows(); ++row) {
            if (table.integer(row, 2) == kind) return row;
        }
        return -1;
    }
    // The frame of a table row, which must come from the theme's sheet.
    Frame frame(int row) const {
        const std::string name = table.cell(row, 1);
        const auto it = folder.frames.find(name);
        if (it == folder.frames.end()) {
            ADD_FAILURE() << GetParam().table << " row " << row << ": no frame " << name;
            return {};
        }
        EXPECT_EQ(it->second.sheet, sheet()) << name;
        return it->second;
    }
};

TEST_P(WorldScenes, SceneRowNamesALoadedSheet) {
    ASSERT_FALSE(sheet().empty()) << "no scene row for " << GetParam().sceneId;
    EXPECT_TRUE(folder.sheetTextures.count(sheet())) << sheet();
}

TEST_P(WorldScenes, BackAndMiddlePicturesFitTheScreen) {
    const Frame back = frame(firstRow(1));
    EXPECT_EQ(back.w, 960);
    EXPECT_EQ(back.h, 640);
    const int middleRow = firstRow(2);
    if (!GetParam().hasMiddle) {
        EXPECT_EQ(middleRow, -1);
        return;
    }
    ASSERT_NE(middleRow, -1);
    const Frame middle = frame(middleRow);
    // Two copies 960 apart (forest, garden) or w - 1 apart (palace) must overlap by a pixel.
    if (GetParam().sceneId == 4) {
        EXPECT_GE(middle.w, 961);
    } else {
        EXPECT_EQ(middle.w, 961);
    }
}

TEST_P(WorldScenes, CellsFollowEachOtherAndSurfacesLandOnScreen) {
    const int r = firstRow(4);
    ASSERT_NE(r, -1);
    for (int i = 0; i < 3; ++i) {
        const Frame cell = frame(r + i);
        EXPECT_GT(cell.w, 2 * kCellOverlap);
        const ThemeRule& t = GetParam();
        const int lowest = t.laterBase - (t.spread - 1) + cell.h + t.surfaceOffset;
        const int highest = std::max(t.laterBase, t.startHeight) + cell.h + t.surfaceOffset;
        EXPECT_GE(lowest, 90) << table.cell(r + i, 1);
        EXPECT_LE(highest, 280) << table.cell(r + i, 1);
        EXPECT_EQ(cell.h, frame(r + 1).h) << "cells of one set share a height";
    }
}

TEST_P(WorldScenes, DecorationLoopCanEnd) {
    std::vector<int> rows;
    for (int row = 0; row < table.rows(); ++row) {
        if (table.integer(row, 2) == 3) rows.push_back(row);
    }
    if (!GetParam().hasDecorations) {
        EXPECT_TRUE(rows.empty());
        return;
    }
    ASSERT_FALSE(rows.empty());
    int narrowest = INT_MAX;
    for (int row : rows) narrowest = std::min(narrowest, frame(row).w);
    const int r = firstRow(4);
    // The shortest block: two caps and two middles; the first block of a run has no left cap.
    const int left = frame(r).w, middle = frame(r + 1).w, right = frame(r + 2).w;
    const int shortest =
        std::min(left + (kShortestBlockCells - 2) * middle + right, 2 * middle + right);
    const int last = table.integer(rows.back(), 3);
    EXPECT_LT(last, shortest);
    EXPECT_GE(last, narrowest);
}

INSTANTIATE_TEST_SUITE_P(Themes, WorldScenes, ::testing::ValuesIn(kThemes),
                         [](const auto& info) { return std::to_string(info.param.sceneId); });

}  // namespace
}  // namespace assetcheck
