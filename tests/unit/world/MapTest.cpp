/*
 * Plays the real game scene and checks the Map that it builds: its layers, the missile with its
 * warning, the tickets and the case of a scene table that lacks a row. startRun() forces a scene,
 * lets it come up and starts the run, and has to be called before the layer is used. The tests
 * then call the map's timed checks directly with large time steps, so that many random rolls
 * happen without playing for minutes. Missiles and tickets are counted among the children of the
 * front layer.
 */
#include <cstdlib>

#include "Frame/GameScene.h"
#include "Map/Map.h"
#include "Map/MapBack.h"
#include "Map/MapFront.h"
#include "Map/MapMiddle.h"
#include "Map/MapUI.h"
#include "Model/RunCounters.h"
#include "WorldFixture.h"

namespace {

class MapTest : public WorldFixture {
protected:
    // The new scene gets two frames before its layer is fetched from the shared run state. EXPECT
    // is used because the ASSERT macros only work in functions that return void.
    Map* startRun(int sceneId) {
        info()->forcedSceneId = sceneId;
        eng::Director::instance().replaceScene(GameScene::scene());
        frames(2);
        layer = info()->getGameLayer();
        EXPECT_NE(layer, nullptr);
        auto* map = dynamic_cast<Map*>(layer->getMap());
        EXPECT_NE(map, nullptr);
        layer->game_start();
        return map;
    }

    // Looks at direct children only. Blocks and decorations share this list, so the cast is null
    // for them and they are skipped.
    int actorsOfType(Map* map, ActorType type) {
        int count = 0;
        for (eng::Node* child : map->front->getChildren())
            if (auto* actor = dynamic_cast<Actor*>(child); actor && actor->actorType == type)
                ++count;
        return count;
    }

    GameLayer* layer = nullptr;
};

TEST_F(MapTest, LayersAndOverlayAreInPlace) {
    Map* map = startRun(3);
    EXPECT_EQ(map->front->getZOrder(), 2);
    EXPECT_EQ(map->middle->getZOrder(), 1);
    EXPECT_EQ(map->back->getZOrder(), 0);
    EXPECT_EQ(map->overlay->getZOrder(), 60);
    EXPECT_EQ(info()->getMapUILayer(), map->overlay);
    // The player is a child of the front layer and not of the game layer, so it moves among the
    // blocks and is counted with the actors there.
    EXPECT_EQ(layer->getPlayer()->getParent(), map->front);
    frames(1);
    EXPECT_TRUE(map->overlay->coinIcon->isVisible());
}

TEST_F(MapTest, NoMissileBeforeFiveHundredMetres) {
    Map* map = startRun(2);
    const std::size_t before = map->overlay->getChildrenCount();
    // Exactly 500 is the edge: the distance has to be greater before a warning can appear, however
    // often the check runs.
    info()->meter = 500.f;
    for (int i = 0; i < 300; ++i) map->checkMissile(3.f);
    EXPECT_EQ(map->overlay->getChildrenCount(), before);
}

TEST_F(MapTest, MissileFollowsItsWarningTwoSecondsLaterAtTheWarnedHeight) {
    srand48(5);
    Map* map = startRun(2);
    const std::size_t before = map->overlay->getChildrenCount();
    info()->meter = 600.f;
    // Warnings are rolled at random, so the check is repeated until the overlay gains a child; the
    // limit keeps a failure from looping forever.
    int tries = 0;
    while (map->overlay->getChildrenCount() == before && tries++ < 1000) map->checkMissile(3.f);
    ASSERT_EQ(map->overlay->getChildrenCount(), before + 1);
    const float warned = map->missileY;
    EXPECT_EQ(map->overlay->getChildren().back()->getPosition(), eng::Vec2(880.f, warned));
    // Moves the rabbit away from the warned height, so a missile that took its height from the
    // rabbit at launch would fail the last check.
    layer->getPlayer()->setPositionY(warned + 100.f);

    info()->meter = 0.f;          // keep the timer from warning again
    auto flyGhost = [&](int n) {  // the ghost keeps the rabbit alive meanwhile
        for (int i = 0; i < n; ++i) {
            info()->currentProp = PROP_GHOST;
            frames(1);
        }
    };
    // 119 frames are just under two seconds and two more are just over, so the launch is pinned to
    // within two frames.
    flyGhost(119);
    EXPECT_EQ(actorsOfType(map, ACTOR_MISSILE), 0);
    flyGhost(2);
    ASSERT_EQ(actorsOfType(map, ACTOR_MISSILE), 1);
    EXPECT_EQ(runCounters()[Counter::MissileDodge], 1);
    for (eng::Node* child : map->front->getChildren())
        if (auto* actor = dynamic_cast<Actor*>(child); actor && actor->actorType == ACTOR_MISSILE) {
            EXPECT_EQ(actor->getPositionY(), warned);
        }
}

TEST_F(MapTest, MissileIsNotLaunchedWhenTheRunEndedMeanwhile) {
    Map* map = startRun(2);
    info()->isGameStart = false;
    // Stands for a launch that comes due after the run is over: no missile may appear and no dodge
    // may be counted.
    map->createMissile(0.f);
    EXPECT_EQ(actorsOfType(map, ACTOR_MISSILE), 0);
    EXPECT_EQ(runCounters()[Counter::MissileDodge], 0);
}

TEST_F(MapTest, TicketChanceGrowsWithTheRunClock) {
    Map* map = startRun(2);
    int spawned[2] = {0, 0};
    const float clocks[2] = {0.f, 100.f};
    for (int i = 0; i < 2; ++i) {
        // Both rounds start from the same seed, so the run clock is what sets them apart.
        srand48(42);
        info()->timeElapsed = clocks[i];
        // Tickets from the first round may still be there, so only the increase is counted.
        const int before = actorsOfType(map, ACTOR_TICKET);
        for (int roll = 0; roll < 4000; ++roll) map->checkTicket(2.f);
        spawned[i] = actorsOfType(map, ACTOR_TICKET) - before;
    }
    // Of 4000 rolls 1 % is about 40, well inside 15 to 70. The second round should give about 80,
    // and for 40 it has to beat 60.
    EXPECT_GT(spawned[0], 15);  // about 1 %
    EXPECT_LT(spawned[0], 70);
    EXPECT_GT(spawned[1], spawned[0] * 3 / 2);  // about 2 %
}

// Without its row the scene's sheet cannot be loaded, but the world is still built from the
// frames already known (here the in-memory ones), overlay included.
TEST_F(MapTest, SceneTableWithoutTheRowStillBuildsTheLayers) {
    // The table has a row for scene 2 only, while the run below asks for scene 3.
    writeAsset("Data/scene_short.csv", "on,scene,sheet\n1,2,forest.plist\n");
    ResourceManager::instance()->clear();
    // The position in this list is the table id passed to loadCsvData(), so the order must not
    // change; the short scene table takes the place of the full one at 3.
    const char* files[] = {"Data/actor.csv",        "Data/animation.csv",   "Data/player.csv",
                           "Data/scene_short.csv",  "Data/alice_cave.csv",  "Data/alice_forest.csv",
                           "Data/alice_garden.csv", "Data/alice_palace.csv"};
    for (int id = 0; id < 8; ++id) ResourceManager::instance()->loadCsvData(id, files[id]);
    Map* map = startRun(3);  // garden ground at y -80 here: above the line the rabbit dies at
    EXPECT_EQ(map->back->getChildrenCount(), 1u);
    EXPECT_EQ(map->middle->getChildrenCount(), 2u);
    EXPECT_NE(map->overlay->coinIcon, nullptr);
    EXPECT_EQ(actorsOfType(map, ACTOR_PLAYER), 1);
    // Two seconds of play, long enough to show that the rabbit is carried by the ground and does
    // not fall to its death.
    frames(120);
    EXPECT_EQ(layer->getState(), GameLayer::LAYER_PLAYING);  // the rabbit runs on the ground
    EXPECT_TRUE(map->overlay->coinIcon->isVisible());
}

}  // namespace
