// Where the terrain generator puts coins, over the real pack: an arc over every spike pit
// (ends 30 above the surface, the middle A / 2 + 30 with A from 260 to 359), rows of 5 to 9
// coins, and coins across a gap of more than two coin steps.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "Actor/Enemy.h"
#include "Actor/Item.h"
#include "GameTestFixture.h"
#include "Map/Map.h"
#include "Map/MapFront.h"
#include "Map/MapFrontBlock.h"

namespace {

// Builds terrain in each of four themes and proves that every coin in it has a place in a known
// shape. Each theme starts a fresh scene, calls createMap 400 times, then sorts the new children
// of the map front into blocks, coins and spikes. Going block by block, the test claims coins in a
// fixed order through one shared list of flags: arcs over pits first, then gap coins, then rows. A
// coin that is still unclaimed afterwards is a failure. The lowest and highest heights are
// gathered over all themes and checked once at the end.
constexpr float kStep = 65.f;

// All four values are whole pixels. The block covers x0 up to but not including end, and the gap
// runs from end to next, so a coin exactly on end counts as a gap coin.
struct Block {
    float x0, surface, end, next;
};

class CoinPlacement : public GameTestFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(GameTestFixture::SetUp());
        ASSERT_TRUE(eng::FileUtils::instance().isFileExist("Data/scene.csv"))
            << "these tests need the built asset pack";
        // With the help marked as shown, it does not open during the run.
        setKey(KEY_HELP_SHOWN, 1);
    }
};

TEST_F(CoinPlacement, ArcsOverSpikePitsRowsAndCoinsAcrossGapsKeepTheirShape) {
    int arcs = 0, gaps = 0, rows = 0;
    float lowestArc = 1e9f, highestArc = 0.f, lowestGap = 1e9f, highestGap = 0.f;
    float lowestRow = 1e9f, highestRow = 0.f;
    for (int theme = 1; theme <= 4; ++theme) {
        SCOPED_TRACE("theme " + std::to_string(theme));
        info()->forcedSceneId = theme;
        ASSERT_NO_FATAL_FAILURE(startGameScene());
        layer()->game_start();
        frames(1);
        Map* world = dynamic_cast<Map*>(layer()->getMap());
        ASSERT_NE(world, nullptr);
        MapFront* front = world->front;
        // The count splits old children from generated ones by position in the list, so it must be
        // taken after game_start and before the first createMap. It relies on new children being
        // appended and old ones staying in place.
        const std::size_t before = front->getChildrenCount();
        srand48(theme);
        // Late in a run pits are frequent; beyond 1000 m they grow to 6 and 9 spikes.
        info()->timeElapsed = 400.f;
        for (int i = 0; i < 400; ++i) {
            info()->meter = i < 200 ? 0.f : 1500.f;
            clock().advance(1.0);  // the prop roll reseeds the generator with the second
            front->createMap();
        }

        std::vector<MapFrontBlock*> blocks;
        std::vector<eng::Vec2> coins, spikes;
        std::size_t index = 0;
        for (eng::Node* child : front->getChildren()) {
            if (index++ < before) continue;  // what the title screen and start built
            if (auto* block = dynamic_cast<MapFrontBlock*>(child)) blocks.push_back(block);
            if (auto* item = dynamic_cast<Item*>(child); item && item->actorType == ACTOR_COIN)
                coins.push_back(item->getPosition());
            if (auto* enemy = dynamic_cast<Enemy*>(child); enemy && enemy->actorType == ACTOR_SPIKE)
                spikes.push_back(enemy->getPosition());
        }
        // At least one block per createMap call. With fewer, the shape checks below would pass
        // over too little terrain to mean much.
        ASSERT_GE(blocks.size(), 400u);

        // One flag per coin, set as soon as a shape claims it. Each later search skips claimed
        // coins, so no coin can serve two shapes.
        std::vector<bool> used(coins.size(), false);
        // Finds the first unclaimed coin at this x, within 0.01, and at this height, within the
        // tolerance. It returns -1 when there is none and leaves the claiming to the caller.
        auto coinAt = [&](float x, float y, float tolerance) -> int {
            for (std::size_t c = 0; c < coins.size(); ++c)
                if (!used[c] && std::abs(coins[c].x - x) < 0.01f &&
                    std::abs(coins[c].y - y) <= tolerance)
                    return static_cast<int>(c);
            return -1;
        };

        for (std::size_t b = 0; b < blocks.size(); ++b) {
            // The gap after the newest block ends where the next one will start.
            const float next =
                b + 1 < blocks.size() ? blocks[b + 1]->getStartBlockX() : front->nextBlockX;
            const Block block{std::floor(blocks[b]->getStartBlockX()),
                              std::floor(blocks[b]->getPositionY()) +
                                  static_cast<float>(blocks[b]->getMapHeightInPixels()),
                              std::floor(blocks[b]->getStartBlockX()) +
                                  static_cast<float>(blocks[b]->getMapLengthInPixels()),
                              std::floor(next)};

            // Pits: spikes 30 apart on this block.
            std::vector<float> xs;
            for (const eng::Vec2& s : spikes)
                if (s.x >= block.x0 && s.x < block.end) xs.push_back(s.x);
            std::sort(xs.begin(), xs.end());
            // Splits the sorted spikes into pits: a run goes on while the next spike is 30
            // further, and any other distance starts a new pit. Spikes at 100, 130, 160 and 400
            // give a pit of three and a pit of one.
            for (std::size_t first = 0; first < xs.size();) {
                std::size_t last = first;
                while (last + 1 < xs.size() && std::abs(xs[last + 1] - xs[last] - 30.f) < 0.01f)
                    ++last;
                const int n = static_cast<int>(last - first + 1);
                const float w = kStep * static_cast<float>(n);
                // Centres the arc on the pit. Three spikes span 60 and their arc is 195 wide, so
                // it starts (60 - 195) / 2 = -67.5 from the first spike and ends 67.5 past the
                // last.
                const float shift = (static_cast<float>(n - 1) * 30.f - w) / 2.f;
                // The arc: n + 1 coins, both ends 30 above the surface.
                const float x = xs[first] + shift;
                const int start = coinAt(x, block.surface + 30.f, 0.01f);
                const int end = coinAt(x + w, block.surface + 30.f, 0.01f);
                EXPECT_GE(start, 0) << "arc start over the pit at " << xs[first];
                EXPECT_GE(end, 0) << "arc end over the pit at " << xs[first];
                // A missing end is only recorded as a failure, so -1 can get this far and must not
                // be used as an index.
                if (start >= 0) used[start] = true;
                if (end >= 0) used[end] = true;
                float arcHeight = -1.f;
                for (int k = 1; k < n; ++k) {
                    const float i = kStep * static_cast<float>(k);
                    // The parabola's share of A at distance i from the arc's start: 0 at both
                    // ends, 1/2 in the middle. For three spikes (w = 195) the coin at i = 65 gets
                    // (38025 - 4225) / 38025 / 2 = 0.444, so with A = 270 it hangs 120 above the
                    // ends.
                    const float shape = (w * w - (2.f * i - w) * (2.f * i - w)) / (w * w) / 2.f;
                    int c = -1;
                    // The height drawn for this arc is not known yet, so the search fixes only x
                    // and accepts any unclaimed coin above the ends.
                    for (std::size_t j = 0; j < coins.size() && c < 0; ++j)
                        if (!used[j] && std::abs(coins[j].x - (x + i)) < 0.01f &&
                            coins[j].y > block.surface + 30.f)
                            c = static_cast<int>(j);
                    ASSERT_GE(c, 0) << "arc coin " << k << " over the pit at " << xs[first];
                    used[c] = true;
                    // Solves the parabola for A. The first inner coin sets the arc's value and the
                    // others must agree with it. A pit of one spike has no inner coin and adds
                    // nothing to the height range.
                    const float a = (coins[c].y - block.surface - 30.f) / shape;
                    if (arcHeight < 0.f) {
                        arcHeight = a;
                        lowestArc = std::min(lowestArc, a);
                        highestArc = std::max(highestArc, a);
                    }
                    EXPECT_NEAR(a, arcHeight, 0.05f) << "one height for the whole arc";
                    EXPECT_GE(a, 260.f - 0.05f);
                    EXPECT_LT(a, 360.f);
                }
                ++arcs;
                first = last + 1;
            }

            // Gap coins: from the block's end, one per whole coin step of the gap.
            const int steps = static_cast<int>((block.next - block.end) / kStep);
            std::vector<int> gap;
            for (std::size_t c = 0; c < coins.size(); ++c)
                if (!used[c] && coins[c].x >= block.end && coins[c].x < block.next)
                    gap.push_back(static_cast<int>(c));
            if (!gap.empty()) {
                EXPECT_GT(steps, 2) << "gap coins over a gap of " << block.next - block.end;
                EXPECT_EQ(static_cast<int>(gap.size()), steps);
                for (std::size_t g = 0; g < gap.size(); ++g) {
                    const eng::Vec2& c = coins[gap[g]];
                    // The gap's coins are not sorted here, so this also requires that they were
                    // added from left to right.
                    EXPECT_FLOAT_EQ(c.x, block.end + kStep * static_cast<float>(g));
                    EXPECT_FLOAT_EQ(c.y, coins[gap.front()].y);
                    EXPECT_GE(c.y - block.surface, 180.f);
                    EXPECT_LT(c.y - block.surface, 310.f);
                    lowestGap = std::min(lowestGap, c.y - block.surface);
                    highestGap = std::max(highestGap, c.y - block.surface);
                    used[gap[g]] = true;
                }
                ++gaps;
            }

            // Rows: what is left on the block, one height per row, 5 to 9 coins 65 apart.
            std::map<float, std::vector<float>> rowsByHeight;
            // This sweep takes every unclaimed coin above the block, so it has to come after the
            // arcs have claimed theirs. Coins are grouped by their exact height; one that is
            // slightly off forms a row of its own and fails the minimum of 5.
            for (std::size_t c = 0; c < coins.size(); ++c)
                if (!used[c] && coins[c].x >= block.x0 && coins[c].x < block.end) {
                    rowsByHeight[coins[c].y].push_back(coins[c].x);
                    used[c] = true;
                }
            for (auto& [y, row] : rowsByHeight) {
                std::sort(row.begin(), row.end());
                EXPECT_GE(row.size(), 5u) << "row at height " << y - block.surface;
                EXPECT_LE(row.size(), 9u) << "row at height " << y - block.surface;
                for (std::size_t j = 1; j < row.size(); ++j)
                    EXPECT_NEAR(row[j] - row[j - 1], kStep, 0.01f);
                EXPECT_GE(y - block.surface, 30.f);
                EXPECT_LT(y - block.surface, 210.f);
                lowestRow = std::min(lowestRow, y - block.surface);
                highestRow = std::max(highestRow, y - block.surface);
                ++rows;
            }
        }
        // Every coin belongs to an arc, a gap or a row of its block.
        for (std::size_t c = 0; c < coins.size(); ++c)
            EXPECT_TRUE(used[c]) << "stray coin at " << coins[c].x << ", " << coins[c].y;
        // Ends this theme's scene before the next one starts. The layer, world and front pointers
        // must not be used past this point.
        eng::Director::instance().reset();
    }
    // Enough of them that the drawn heights span their ranges.
    EXPECT_GT(arcs, 40);
    EXPECT_GT(gaps, 40);
    // Each limit lies a little inside its range, 260 to 360 for arcs, 180 to 310 for gaps and 30
    // to 210 for rows, so the draws must come close to both ends. The starting values 1e9 and 0
    // fail here if nothing was measured.
    EXPECT_LT(lowestArc, 266.f);
    EXPECT_GT(highestArc, 353.f);
    EXPECT_LT(lowestGap, 186.f);
    EXPECT_GT(highestGap, 303.f);
    EXPECT_GT(rows, 10);
    EXPECT_LT(lowestRow, 40.f);
    EXPECT_GT(highestRow, 200.f);
}

}  // namespace
