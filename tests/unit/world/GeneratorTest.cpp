/*
 * Checks what MapFront lays down each time createMap() is called: one terrain block with its
 * coins, spikes, enemies, props and decorations. build() compares the front layer's children
 * before and after the call and sorts the new ones into a Built, whose positions the tests then
 * measure against the block. The next block's position is state kept in the front, so a test has
 * to read it before building. The remaining tests cover the pause after a restart, contact with
 * the ground and a terrain table without cells.
 */
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>
#include <vector>

#include "Actor/Enemy.h"
#include "Actor/Item.h"
#include "Map/MapFront.h"
#include "Map/MapFrontBlock.h"
#include "Model/RunCounters.h"
#include "WorldFixture.h"
#include "eng/Sprite.h"

namespace {

// What one createMap() call added to the front layer.
struct Built {
    // Stays null when createMap() added no block. The pointers here only refer to nodes and take
    // no reference.
    MapFrontBlock* block = nullptr;
    std::vector<Actor*> coins, spikes, enemies, props;
    std::vector<eng::Node*> decorations;
};

class GeneratorTest : public WorldFixture {
protected:
    // The scene id has to be stored before the front is created, because the front already holds
    // that scene's start height when create() returns, -230 for scene 2.
    MapFront* makeFront(int sceneId) {
        info()->sceneId = sceneId;
        layer = bareLayerWithPlayer();
        MapFront* front = MapFront::create();
        layer->addChild(front);
        return front;
    }

    // New children are found by pointer against the set taken before the call. They are visited in
    // child order, and the check that decorations stand edge to edge relies on that order.
    Built build(MapFront* front) {
        const std::set<eng::Node*> before(front->getChildren().begin(), front->getChildren().end());
        front->createMap();
        Built built;
        for (eng::Node* child : front->getChildren()) {
            if (before.count(child)) continue;
            if (auto* block = dynamic_cast<MapFrontBlock*>(child)) {
                built.block = block;
            } else if (auto* actor = dynamic_cast<Actor*>(child)) {
                switch (actor->actorType) {
                    case ACTOR_COIN:
                        built.coins.push_back(actor);
                        break;
                    case ACTOR_SPIKE:
                        built.spikes.push_back(actor);
                        break;
                    case ACTOR_PROP:
                        built.props.push_back(actor);
                        break;
                    // Any actor that is not a coin, spike or prop counts as an enemy, so an
                    // unexpected type would show up in the enemy checks.
                    default:
                        built.enemies.push_back(actor);
                        break;
                }
            } else {
                built.decorations.push_back(child);
            }
        }
        clock().advance(1.0);  // every block reseeds from the clock's second
        return built;
    }

    // Spike pits: runs of spikes 30 px apart.
    static std::vector<std::vector<Actor*>> pits(std::vector<Actor*> spikes) {
        // The vector is a copy, so sorting it leaves the caller's list as it was. Grouping needs
        // ascending x because each spike is compared only with the one before it.
        std::sort(spikes.begin(), spikes.end(),
                  [](Actor* a, Actor* b) { return a->getPositionX() < b->getPositionX(); });
        std::vector<std::vector<Actor*>> found;
        for (Actor* spike : spikes) {
            // The distance is compared exactly. Spikes at 100, 130, 160 and 400 give a pit of
            // three and a pit of one.
            if (found.empty() ||
                spike->getPositionX() - found.back().back()->getPositionX() != 30.f)
                found.emplace_back();
            found.back().push_back(spike);
        }
        return found;
    }

    BareGameLayer* layer = nullptr;
};

TEST_F(GeneratorTest, TitleScreenGroundIsFlatUnbrokenAndEmpty) {
    srand48(7);
    MapFront* front = makeFront(2);
    EXPECT_EQ(front->nextBlockY, -230.f);
    for (int i = 0; i < 5; ++i) {
        // Read before build(), which moves nextBlockX on to the block after this one.
        const float x = front->nextBlockX;
        Built built = build(front);
        ASSERT_NE(built.block, nullptr);
        EXPECT_EQ(built.block->getStartBlockX(), x);
        EXPECT_EQ(built.block->getPositionY(), -230.f);
        EXPECT_EQ(built.block->getChildrenCount(), 6u);
        EXPECT_EQ(front->nextBlockX, built.block->getEndBlockX());  // no gap
        EXPECT_TRUE(built.coins.empty() && built.spikes.empty() && built.enemies.empty() &&
                    built.props.empty());
        EXPECT_FALSE(built.decorations.empty());
    }
    EXPECT_EQ(runCounters()[Counter::SpikeSpawn] + runCounters()[Counter::EnemySpawn], 0);
}

// Builds 150 blocks for each scene and checks every one against the limits in the table. The
// metres are chosen to bring out different pit sizes and enemy types: 200 gives only pits of three
// and slow enemies, 1500 gives all three pit sizes and all three enemy types.
TEST_F(GeneratorTest, RunBlocksFollowThePlacementRules) {
    struct Case {
        int scene;
        float metres;
        std::set<std::size_t> pitSizes;
        float lowY, highY;  // the range of later block heights
        // The spike offset is measured from the top of the block, but the drop height of enemies
        // from the block's own y.
        int spikeOffset, dropHeight;
    } cases[] = {{1, 200.f, {3}, 26.f, 120.f, 5, 250},
                 {2, 500.f, {3, 6}, -299.f, -150.f, 17, 500},
                 {3, 1500.f, {3, 6, 9}, -249.f, -150.f, 17, 500},
                 {4, 1500.f, {3, 6, 9}, -399.f, -250.f, 22, 500}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        srand48(c.scene);
        MapFront* front = makeFront(c.scene);
        // Built before isGameStart is set, so the run starts from flat ground. That is why its
        // first block may have three cells while later ones need at least four.
        build(front);  // the title screen's first block
        info()->isGameStart = true;
        info()->meter = c.metres;
        info()->timeElapsed = 120.f;
        std::set<std::size_t> seenPits;
        std::set<int> seenEnemies;
        int spikes = 0, enemies = 0, props = 0;
        bool first = true;
        for (int b = 0; b < 150; ++b) {
            // createMap() overwrites both values with the place of the following block, so the
            // current block's origin has to be saved here.
            const float x0 = front->nextBlockX;
            const float y0 = front->nextBlockY;
            Built built = build(front);
            ASSERT_NE(built.block, nullptr);
            const float length = static_cast<float>(built.block->getMapLengthInPixels());
            const float top = y0 + static_cast<float>(built.block->getMapHeightInPixels());
            // The first block of the run joins the flat ground without a left cap.
            EXPECT_EQ(built.block->getChildrenCount() * 100.f, length);
            EXPECT_EQ(static_cast<float>(built.block->getChildrenCount()) >= (first ? 3.f : 4.f),
                      true);
            first = false;

            const float gap = front->nextBlockX - built.block->getEndBlockX();
            EXPECT_GE(gap, 150.f);
            EXPECT_LE(gap, 299.f);
            EXPECT_GE(front->nextBlockY, c.lowY);
            EXPECT_LE(front->nextBlockY, c.highY);

            const auto spikePits = pits(built.spikes);
            for (const auto& pit : spikePits) {
                EXPECT_TRUE(c.pitSizes.count(pit.size())) << pit.size();
                seenPits.insert(pit.size());
                for (Actor* spike : pit) EXPECT_EQ(spike->getPositionY(), top + c.spikeOffset);
                const double n = static_cast<double>(pit.size());
                // The coin arc is centred over the pit. Spikes span (n - 1) * 30 px and the arc is
                // taken as 65 px per spike, so for n = 3 the first coin lies (60 - 195) / 2 =
                // -67.5 px from the first spike, that is to its left. For n = 6 it is 120 px to
                // the left.
                const double firstCoinX = pit.front()->getPositionX() + ((n - 1) * 30 - 65 * n) / 2;
                const auto arcStart =
                    std::find_if(built.coins.begin(), built.coins.end(), [&](Actor* a) {
                        // x comes from a division and gets a small tolerance, while y has to match
                        // exactly.
                        return std::abs(a->getPositionX() - firstCoinX) < 0.01 &&
                               a->getPositionY() == top + 30.f;
                    });
                EXPECT_NE(arcStart, built.coins.end()) << "no arc over the pit";
            }
            spikes += static_cast<int>(built.spikes.size());

            // Enemies start in the air, 500 to 999 px past the block's start, and are already
            // running when they are created.
            for (Actor* enemy : built.enemies) {
                EXPECT_GE(enemy->getPositionX(), x0 + 500.f);
                EXPECT_LE(enemy->getPositionX(), x0 + 999.f);
                EXPECT_EQ(enemy->getPositionY(), y0 + c.dropHeight);
                EXPECT_EQ(enemy->state, STATE_RUN);
                seenEnemies.insert(enemy->actorType);
            }
            enemies += static_cast<int>(built.enemies.size());

            EXPECT_LE(built.props.size(), 1u);
            for (Actor* prop : built.props) {
                // A prop keeps 100 px away from both ends of its block, so that it does not hang
                // over a gap.
                EXPECT_GE(prop->getPositionX(), x0 + 100.f);
                EXPECT_LT(prop->getPositionX(), x0 + length - 100.f);
                EXPECT_EQ(prop->getPositionY(), top + 50.f);
                const int kind = static_cast<Item*>(prop)->propKind;
                EXPECT_GE(kind, PROP_MAGNET);
                EXPECT_LE(kind, PROP_GHOST);
                EXPECT_EQ(prop->getChildrenCount(), 2u);  // its sprite and the prop's picture
            }
            props += static_cast<int>(built.props.size());

            // Decorations line the foot edge to edge until less than the last width is left.
            float used = 0.f;
            // used is the running width of the decorations so far, so each one must start where
            // the previous one ended.
            for (eng::Node* decoration : built.decorations) {
                EXPECT_EQ(decoration->getPositionX(), x0 + used);
                EXPECT_EQ(decoration->getPositionY(), top - 15.f);
                used += decoration->getContentSize().width;
            }
            if (c.scene == 1) {
                EXPECT_TRUE(built.decorations.empty());
            } else {
                // A block 600 px long must have between 540 and 600 px of its foot covered, so no
                // decoration sticks out past the end.
                EXPECT_LE(used, length);
                EXPECT_GE(used, length - 60.f);
            }
        }
        // Equality asks for both directions: no size outside the table, and each listed size seen
        // at least once in the 150 blocks.
        EXPECT_EQ(seenPits, c.pitSizes);
        // The totals cover this scene alone, so the counters have to be back at zero before the
        // next scene begins.
        EXPECT_EQ(runCounters()[Counter::SpikeSpawn], spikes);
        EXPECT_EQ(runCounters()[Counter::EnemySpawn], enemies);
        EXPECT_GT(props, 0);
        if (c.metres <= 300.f) {
            EXPECT_EQ(seenEnemies, std::set<int>{ACTOR_ENEMY_SLOW});
        }
        if (c.metres > 1000.f) {
            EXPECT_EQ(seenEnemies,
                      (std::set<int>{ACTOR_ENEMY_SLOW, ACTOR_ENEMY_STILL, ACTOR_ENEMY_FAST}));
        }
        // Puts the shared run state back, so the next scene's first block is title screen ground
        // again.
        info()->reset();
        info()->isGameStart = false;
    }
}

TEST_F(GeneratorTest, NoItemsDuringTheFirstTwoSecondsAfterARestart) {
    srand48(3);
    MapFront* front = makeFront(3);
    info()->isGameStart = true;
    info()->isRestart = true;
    // The restart is stamped with the current second, so the builds below happen 0, 1 and 2
    // seconds after it.
    info()->restartTime = GameLayer::secondNow();
    for (int second = 0; second <= 2; ++second) {
        Built built = build(front);  // build() moves the clock on by one second
        EXPECT_TRUE(built.coins.empty() && built.spikes.empty() && built.enemies.empty()) << second;
        EXPECT_FALSE(built.decorations.empty());
        EXPECT_TRUE(info()->isRestart);
    }
    // This build comes 3 seconds after the restart, the first one past the pause, and it is the
    // one that clears the flag.
    build(front);
    EXPECT_FALSE(info()->isRestart);
}

TEST_F(GeneratorTest, ContactTestOverBlocksPrefersTheSideAndKeepsTheLandingHeight) {
    MapFront* front = makeFront(2);
    build(front);
    const eng::Rect rect(10.f, 0.f, 40.f, 60.f);
    // Standing on the flat start ground (block y -230, cells 100 high).
    const rabbit::Box shape{rect.origin.x, rect.origin.y, rect.size.width, rect.size.height};
    float toX = 0.f, toY = 0.f;
    // The ground's top is -230 + 100 = -130, so a body whose lower edge is exactly there counts as
    // landed and toX and toY give back the same point. At y 500 it is far above the block and
    // touches nothing.
    EXPECT_EQ(front->terrain().contact(300.f, -130.f, shape, -130.f, toX, toY),
              rabbit::Contact::Landing);
    EXPECT_EQ(eng::Vec2(toX, toY), eng::Vec2(300.f, -130.f));
    EXPECT_EQ(front->terrain().contact(300.f, 500.f, shape, 500.f, toX, toY),
              rabbit::Contact::None);
}

TEST_F(GeneratorTest, TerrainWithoutCellsStopsTheGround) {
    // A table of one row that describes no cells. The loaded tables are cleared first and this one
    // takes the garden's place, which scene 3 builds from.
    writeAsset("Data/empty.csv", "1,back.png,1,0\n");
    ResourceManager::instance()->clear();
    ResourceManager::instance()->loadCsvData(CSV_ALICE_GARDEN, "Data/empty.csv");
    MapFront* front = makeFront(3);
    // Neither building nor updating may fail or keep adding nodes when there is nothing to build
    // from.
    for (int i = 0; i < 3; ++i) front->createMap();
    for (int i = 0; i < 10; ++i) front->update(1.f / 60.f);
    EXPECT_LE(front->getChildrenCount(), 1u);
}

}  // namespace
