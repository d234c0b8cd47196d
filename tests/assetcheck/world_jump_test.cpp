// Fair jumps: whatever gap and height difference the terrain generator can put between two
// blocks, at every running speed the rabbit can reach, some way of using the two jumps lands it
// on the far block.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "JumpSim.h"
#include "PackReader.h"
#include "WorldRules.h"

namespace assetcheck {
namespace {

struct Tables {
    Rabbit rabbit{};
    double baseSpeed = 0, maxSpeed = 0;
    std::set<int> steps;  // every difference between two surfaces of one theme
    double shortestBlock = 1e9;
    bool ok = false;
};

Tables readTables() {
    Tables t;
    const std::string dir = packDir() + "/Data/";
    Csv player(dir + "player.csv"), actor(dir + "actor.csv"), animation(dir + "animation.csv");
    const auto rect = Csv::split(actor.cell(1, 3));
    const AnimationFolder& folder = animationFolder();
    auto duration = [&](int col) {
        const auto it = folder.animations.find(animation.cell(1, col));
        return it == folder.animations.end() ? 0.0 : it->second.duration();
    };
    if (rect.size() != 4) return t;
    t.baseSpeed = std::atof(player.cell(1, 2).c_str());
    t.maxSpeed = std::atof(player.cell(1, 4).c_str());
    t.rabbit = {std::atof(player.cell(1, 5).c_str()),
                std::atof(player.cell(1, 6).c_str()),
                std::atof(player.cell(1, 7).c_str()),
                std::atof(rect[0].c_str()),
                std::atof(rect[1].c_str()),
                std::atof(rect[2].c_str()),
                std::atof(rect[3].c_str()),
                duration(4),
                duration(6),
                duration(8)};
    for (const ThemeRule& theme : kThemes) {
        Csv table(dir + theme.table);
        int r = -1;
        for (int row = 0; row < table.rows() && r < 0; ++row) {
            if (table.integer(row, 2) == 4) r = row;
        }
        if (r < 0) return t;
        int widths[3], height = 0;
        for (int i = 0; i < 3; ++i) {
            const auto it = folder.frames.find(table.cell(r + i, 1));
            if (it == folder.frames.end()) return t;
            widths[i] = it->second.w;
            height = it->second.h;
        }
        // Every block after a gap has both caps and at least two middle pieces.
        const double length =
            widths[0] + 2 * widths[1] + widths[2] - kCellOverlap * (kShortestBlockCells - 1);
        t.shortestBlock = std::min(t.shortestBlock, length);
        std::set<int> surfaces = {theme.startHeight + height + theme.surfaceOffset};
        for (int k = 0; k < theme.spread; ++k) {
            surfaces.insert(theme.laterBase - k + height + theme.surfaceOffset);
        }
        for (int a : surfaces) {
            for (int b : surfaces) t.steps.insert(b - a);
        }
    }
    t.ok = t.baseSpeed > 0 && t.maxSpeed >= t.baseSpeed && t.rabbit.gravity > 0;
    return t;
}

TEST(WorldJumps, EveryGapAndStepCanBeCleared) {
    const Tables t = readTables();
    ASSERT_TRUE(t.ok) << "player, actor, animation or terrain tables unreadable";
    std::vector<double> speeds;
    for (double s = t.baseSpeed; s < t.maxSpeed; s += 50) speeds.push_back(s);
    speeds.push_back(t.maxSpeed);
    int failures = 0;
    for (double speed : speeds) {
        for (int width = kGapMin; width <= kGapMax; ++width) {
            for (int step : t.steps) {
                if (clearable(t.rabbit, {speed, double(width), double(step), t.shortestBlock})) {
                    continue;
                }
                if (++failures <= 5) {
                    ADD_FAILURE() << "speed " << speed << ", gap " << width << ", step " << step;
                }
            }
        }
    }
    EXPECT_EQ(failures, 0);
}

// The simulation itself must be able to fail: a gap far too wide, or a wall far too high.
TEST(WorldJumps, SimulationRejectsImpossibleJumps) {
    const Tables t = readTables();
    ASSERT_TRUE(t.ok);
    EXPECT_FALSE(clearable(t.rabbit, {t.baseSpeed, 2000, 0, t.shortestBlock}));
    EXPECT_FALSE(clearable(t.rabbit, {t.baseSpeed, 200, 600, t.shortestBlock}));
    EXPECT_TRUE(clearable(t.rabbit, {t.baseSpeed, 150, 0, t.shortestBlock}));
}

}  // namespace
}  // namespace assetcheck
