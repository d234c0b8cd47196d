#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "Actor/ActorManager.h"
#include "Actor/Player.h"
#include "Frame/CameraManager.h"
#include "GameTestFixture.h"
#include "Map/Map.h"
#include "Map/MapFront.h"
#include "Map/MapFrontBlock.h"
#include "Model/RunCounters.h"
#include "eng/AnimationCache.h"
#include "eng/Log.h"
#include "eng/Sprite.h"
#include "eng/SpriteFrameCache.h"

namespace {

// The world built from the shipped tables, pictures and animations of each terrain theme.
class RealPackTest : public GameTestFixture, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        if (!std::getenv("RABBITRUN_TEST_ASSETS")) GTEST_SKIP() << "no built asset pack";
        GameTestFixture::SetUp();
        ResourceManager::instance()->loadData();  // the hand-made world tests replace tables
        eng::setLogSink([this](const std::string& line) {
            if (aboutTheWorld(line)) lines.push_back(line);
        });
        setKey(KEY_HELP_SHOWN, 1);
        info()->forcedSceneId = GetParam();
        startGameScene();
        map = dynamic_cast<Map*>(layer()->getMap());
        ASSERT_NE(map, nullptr);
    }
    void TearDown() override {
        eng::setLogSink(nullptr);
        info()->forcedSceneId = 0;
        GameTestFixture::TearDown();
        ResourceManager::instance()->clear();
        eng::SpriteFrameCache::instance().removeAll();
        eng::AnimationCache::instance().removeAll();
    }

    // Lines about pictures, animations and terrain data; other parts of the game log their own.
    static bool aboutTheWorld(const std::string& line) {
        for (const char* word : {"Sprite", "picture", "frame", "animation", "terrain", "decoration",
                                 "scene", "table", "cells"})
            if (line.find(word) != std::string::npos) return true;
        return false;
    }

    // Where an actor's rectangle rests on a cell of `block`: the rule of the contact test.
    float surfaceOf(const MapFrontBlock* block) const {
        const int scene = GetParam();
        const float adjust = scene == 1 ? -9.f : scene == 4 ? 8.f : 0.f;
        return block->getPositionY() + static_cast<float>(block->getMapHeightInPixels()) + adjust;
    }

    std::vector<std::string> lines;  // world log lines since the scene was started
    Map* map = nullptr;
};

// Behind the title screen the rabbit falls onto the flat start ground and runs on it, and the
// ground stays unbroken as the camera follows.
TEST_P(RealPackTest, TitleScreenGroundCarriesTheRabbit) {
    frames(600);
    Player* player = layer()->getPlayer();
    ASSERT_EQ(layer()->getState(), GameLayer::LAYER_PLAYING);
    EXPECT_EQ(player->state, STATE_RUN);
    const float speed = player->getSpeed(SPEED_BASE_X);
    EXPECT_NEAR(player->getPositionX(), 200.f + speed * 10.f, 1.f);
    // The camera keeps the rabbit 200 px in, at most one frame's step behind.
    EXPECT_NEAR(CameraManager::instance()->getPosition().x, player->getPositionX() - 200.f,
                speed / 60.f + 1.f);

    float end = -1.f;
    const MapFrontBlock* under = nullptr;
    for (eng::Node* child : map->front->getChildren()) {
        auto* block = dynamic_cast<MapFrontBlock*>(child);
        if (!block) continue;
        EXPECT_EQ(block->getChildrenCount(), 6u);
        if (end >= 0.f) {
            EXPECT_EQ(block->getStartBlockX(), end);  // no gap
        }
        end = block->getEndBlockX();
        if (player->getPositionX() >= block->getStartBlockX() &&
            player->getPositionX() < block->getEndBlockX())
            under = block;
    }
    ASSERT_NE(under, nullptr);
    EXPECT_EQ(player->getPositionY() + player->getCollideRect().getMinY(), surfaceOf(under));
    EXPECT_TRUE(lines.empty()) << lines.front();
}

// Run blocks built from the shipped tables: the decorations fill each foot until less than the
// last decoration value is left (the picking loop ends by itself), and every actor placed has
// its picture, the running animation its table row names and a real collision rectangle.
TEST_P(RealPackTest, RunBlocksAreBuiltFromThePack) {
    layer()->game_start();
    info()->meter = 1500.f;  // every pit size and enemy kind
    info()->timeElapsed = 120.f;
    CSVParse* table = MapFront::terrainTable(GetParam());
    ASSERT_NE(table, nullptr);
    const std::vector<int> decorationRows = table->findAllColsIntData(2, 3);
    const float lastValue =
        decorationRows.empty() ? 0.f : table->getFloatData(decorationRows.back(), 3);

    std::set<int> kinds;
    for (int b = 0; b < 120; ++b) {
        std::set<eng::Node*> before(map->front->getChildren().begin(),
                                    map->front->getChildren().end());
        map->front->createMap();
        clock().advance(1.0);  // each block reseeds the generator from the clock's second
        const MapFrontBlock* block = nullptr;
        float decorated = 0.f;
        for (eng::Node* child : map->front->getChildren()) {
            if (before.count(child)) continue;
            if (auto* built = dynamic_cast<MapFrontBlock*>(child)) {
                block = built;
            } else if (auto* actor = dynamic_cast<Actor*>(child)) {
                kinds.insert(actor->actorType);
                ASSERT_NE(actor->sprite, nullptr) << actor->actorType;
                // A named running animation is loaded and repeats (spikes have none).
                const std::string running =
                    ActorManager::instance()->getStateKey(actor->actorType, STATE_RUN);
                EXPECT_EQ(actor->isActionEnd(), running.empty()) << actor->actorType;
                EXPECT_GT(actor->getCollideRect().size.width, 0.f) << actor->actorType;
                EXPECT_GT(actor->getCollideRect().size.height, 0.f) << actor->actorType;
            } else {
                decorated += child->getContentSize().width;
            }
        }
        ASSERT_NE(block, nullptr);
        const float length = static_cast<float>(block->getMapLengthInPixels());
        EXPECT_GE(block->getChildrenCount(), b == 0 ? 3u : 4u);
        if (GetParam() != 1) {
            EXPECT_LE(decorated, length);
            EXPECT_GE(decorated, length - lastValue);
        }
    }
    EXPECT_EQ(kinds, (std::set<int>{ACTOR_COIN, ACTOR_PROP, ACTOR_SPIKE, ACTOR_ENEMY_SLOW,
                                    ACTOR_ENEMY_STILL, ACTOR_ENEMY_FAST}));
    EXPECT_TRUE(lines.empty()) << lines.front();
}

// A long ghost flight passes through everything the generator builds and collects the items:
// nothing the world shows is missing from the pack, and the front layer does not fill up.
TEST_P(RealPackTest, GhostFlightThroughTheThemeFindsEveryPicture) {
    layer()->game_start();
    std::size_t most = 0;
    for (int frame = 0; frame < 3600; ++frame) {
        info()->currentProp = PROP_GHOST;
        frames(1);
        most = std::max(most, map->front->getChildrenCount());
    }
    ASSERT_EQ(layer()->getState(), GameLayer::LAYER_PLAYING);
    EXPECT_GT(info()->meter, 1100.f);
    EXPECT_GT(runCounters()[Counter::Coin], 100);
    EXPECT_LT(most, 150u);  // about 30 to 90 with the shipped art
    EXPECT_TRUE(lines.empty()) << lines.front();
}

std::string themeName(const ::testing::TestParamInfo<int>& p) {
    static const char* const kNames[] = {"cave", "forest", "garden", "palace"};
    return kNames[p.param - 1];
}

INSTANTIATE_TEST_SUITE_P(Themes, RealPackTest, ::testing::Values(1, 2, 3, 4), themeName);

}  // namespace
