#include <algorithm>
#include <cstdlib>

#include "Frame/GameScene.h"
#include "Map/Map.h"
#include "Map/MapFront.h"
#include "Model/RunCounters.h"
#include "WorldFixture.h"

namespace {

class LongRunTest : public WorldFixture {};

// Collected items, emptied blocks and spent effects leave the scene graph, so the work of a
// frame does not grow with the length of a run. A ghost flight collects everything it passes.
TEST_F(LongRunTest, ChildrenAndActorsStayBoundedOverALongRun) {
    srand48(11);
    info()->forcedSceneId = 2;
    eng::Director::instance().replaceScene(GameScene::scene());
    frames(2);
    GameLayer* layer = info()->getGameLayer();
    ASSERT_NE(layer, nullptr);
    auto* map = dynamic_cast<Map*>(layer->getMap());
    ASSERT_NE(map, nullptr);
    layer->game_start();

    std::size_t earlyChildren = 0, earlyActors = 0, lateChildren = 0, lateActors = 0;
    const int total = 20000;
    for (int frame = 0; frame < total; ++frame) {
        info()->currentProp = PROP_GHOST;
        frames(1);
        const std::size_t children = map->front->getChildrenCount();
        const std::size_t actors = layer->actorList.size();
        if (frame < 3600) {
            earlyChildren = std::max(earlyChildren, children);
            earlyActors = std::max(earlyActors, actors);
        } else {
            lateChildren = std::max(lateChildren, children);
            lateActors = std::max(lateActors, actors);
        }
    }
    ASSERT_EQ(layer->getState(), GameLayer::LAYER_PLAYING);
    EXPECT_GT(info()->meter, 5000.f);
    EXPECT_GT(runCounters()[Counter::Coin], 1000);  // many items were collected on the way
    EXPECT_LE(lateChildren, earlyChildren * 3 / 2 + 20);
    EXPECT_LE(lateActors, earlyActors * 3 / 2 + 20);
    EXPECT_LT(lateChildren, 400u);
}

}  // namespace
