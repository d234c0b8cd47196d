// Rules of a run that the tables fix, in the real game over the real pack: what each prop box
// counts, how fast each enemy type moves and whether it falls, how walkers meet the terrain,
// and the way from a hit to the result screen.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Actor/ActorManager.h"
#include "Actor/Enemy.h"
#include "Actor/Item.h"
#include "Actor/Player.h"
#include "GameTestFixture.h"
#include "Map/Map.h"
#include "Map/MapFront.h"
#include "Map/MapFrontBlock.h"
#include "Model/RunCounters.h"
#include "Progress/ResultLayer.h"
#include "eng/Scene.h"

namespace {

// The terrain's contact test for `rect` at `position`: the answer, and the corrected position.
rabbit::Contact touch(rabbit::Terrain& ground, eng::Vec2 position, const eng::Rect& rect,
                      float lastY, eng::Vec2& corrected) {
    const rabbit::Box shape{rect.origin.x, rect.origin.y, rect.size.width, rect.size.height};
    return ground.contact(position.x, position.y, shape, lastY, corrected.x, corrected.y);
}

constexpr float kDt = 1.f / 60.f;

// Each rule over each of the four themes (their ground lies at different heights).
class RunTables : public GameTestFixture, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(GameTestFixture::SetUp());
        info()->forcedSceneId = GetParam();
        ASSERT_TRUE(eng::FileUtils::instance().isFileExist("Data/actor.csv"))
            << "these tests need the built asset pack";
        setKey(KEY_HELP_SHOWN, 1);
        ASSERT_NO_FATAL_FAILURE(startGameScene());
        layer()->game_start();
        frames(40);  // the title screen has gone; the rabbit runs on the flat start ground
        ASSERT_TRUE(info()->getIsGameStart());
        ASSERT_NE(rabbit(), nullptr);
        ASSERT_NE(map(), nullptr);
    }
    void TearDown() override {
        for (Actor* actor : placed_) actor->release();
        GameTestFixture::TearDown();
    }
    Player* rabbit() { return layer()->getPlayer(); }
    Map* map() { return dynamic_cast<Map*>(layer()->getMap()); }
    // An actor of the type placed on the front terrain layer, as the generator places them.
    template <typename T>
    T* place(ActorType type, float x, float y) {
        Actor* actor = ActorManager::instance()->addActorToLayer(type);
        EXPECT_NE(actor, nullptr) << type;
        if (!actor) return nullptr;
        map()->addMapChild(actor, 30);
        actor->setPosition(x, y);
        actor->retain();  // the test reads it after the game has let it go
        placed_.push_back(actor);
        return dynamic_cast<T*>(actor);
    }
    // A registered actor joins the actor pass at the end of the frame; its own updates begin
    // with the next one.
    void registerPlaced() { frames(1); }

private:
    std::vector<Actor*> placed_;
};

TEST_P(RunTables, EachPropBoxCountsItsOwnPickup) {
    struct Case {
        PropType prop;
        const Counter* counter;  // null: not counted
    };
    const Counter counters[] = {Counter::Magnet, Counter::Cape, Counter::IronShoes, Counter::Ghost};
    const Case cases[] = {
        {PROP_MAGNET, &counters[0]},     {PROP_CAPSULE, nullptr},    {PROP_CAPE, &counters[1]},
        {PROP_IRON_SHOES, &counters[2]}, {PROP_GHOST, &counters[3]},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("prop " + std::to_string(c.prop));
        int before[4];
        for (int i = 0; i < 4; ++i) before[i] = runCounters()[counters[i]];
        Item* box = place<Item>(ACTOR_PROP, rabbit()->getPositionX(), rabbit()->getPositionY());
        ASSERT_NE(box, nullptr);
        box->propKind = c.prop;
        box->setPosition(rabbit()->getPosition());
        registerPlaced();
        box->setPosition(rabbit()->getPosition());
        frames(1);
        EXPECT_EQ(box->state, STATE_DEAD) << "collected";
        EXPECT_EQ(info()->currentProp, c.prop);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(runCounters()[counters[i]], before[i] + (&counters[i] == c.counter ? 1 : 0))
                << i;
    }
}

TEST_P(RunTables, EnemiesMoveAtTheSpeedOfTheirTypeAndOnlyWalkersFall) {
    struct Case {
        ActorType type;
        float speedX;
        bool walks;
    } cases[] = {
        {ACTOR_SPIKE, 0.f, false},        {ACTOR_MISSILE, -1000.f, false},
        {ACTOR_ENEMY_SLOW, -150.f, true}, {ACTOR_ENEMY_STILL, 0.f, true},
        {ACTOR_ENEMY_FAST, -300.f, true}, {ACTOR_ENEMY_RIGHT, 300.f, false},
        {ACTOR_ENEMY_13, -150.f, true},   {ACTOR_ENEMY_14, -300.f, true},
        {ACTOR_ENEMY_15, -150.f, true},   {ACTOR_ENEMY_16, -150.f, true},
        {ACTOR_ENEMY_17, -150.f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("type " + std::to_string(c.type));
        // High above the ground, far ahead of the rabbit: nothing but its own motion.
        const float x = rabbit()->getPositionX() + 700.f, y = 600.f;
        Enemy* enemy = place<Enemy>(c.type, x, y);
        ASSERT_NE(enemy, nullptr);
        registerPlaced();
        enemy->setPosition(x, y);
        enemy->lastY = y;
        frames(3);
        EXPECT_NEAR(enemy->getPositionX() - x, 3.f * c.speedX * kDt, 0.01f);
        // Falling: the speed grows by 2000 × dt each frame before the enemy moves.
        const float fall = c.walks ? -2000.f * kDt * kDt * (1.f + 2.f + 3.f) : 0.f;
        EXPECT_NEAR(enemy->getPositionY() - y, fall, 0.01f);
        EXPECT_NEAR(enemy->speedY, c.walks ? -2000.f * 3.f * kDt : 0.f, 0.01f);
        enemy->setPositionY(-1000.f);  // out of the way: removed on its next update
    }
}

TEST_P(RunTables, WalkersLandOnTheGroundAndArePushedLeftOfACellTheyRunInto) {
    // Far enough ahead that the rabbit does not reach them during the test.
    const float x = rabbit()->getPositionX() + 700.f;
    Enemy* walker = place<Enemy>(ACTOR_ENEMY_STILL, x, 450.f);
    ASSERT_NE(walker, nullptr);
    walker->lastY = 450.f;
    frames(45);
    const float ground = walker->getPositionY();
    ASSERT_GT(ground, -100.f) << "fell through the start ground";
    frames(10);
    EXPECT_EQ(walker->getPositionY(), ground) << "stands on the surface";
    EXPECT_EQ(walker->speedY, 0.f);
    eng::Vec2 corrected;
    EXPECT_EQ(touch(*map(), walker->getPosition(), walker->getCollideRect(), ground, corrected),
              rabbit::Contact::Landing);

    // A walker inside the ground (its bottom below the surface last frame too) touches a
    // cell from the side: it is put left of that cell, at the height it moved to.
    const float inside = ground - 40.f;
    Enemy* sunk = place<Enemy>(ACTOR_ENEMY_STILL, x + 100.f, inside);
    ASSERT_NE(sunk, nullptr);
    registerPlaced();
    sunk->setPosition(x + 100.f, inside);
    sunk->speedY = 0.f;
    sunk->lastY = inside;
    const eng::Vec2 moved(x + 100.f, inside - 2000.f * kDt * kDt);
    eng::Vec2 expected;
    ASSERT_EQ(touch(*map(), moved, sunk->getCollideRect(), inside, expected),
              rabbit::Contact::Side);
    EXPECT_LT(expected.x, moved.x);
    frames(1);
    ASSERT_TRUE(info()->getIsGameStart()) << "the rabbit ran into the walkers";
    EXPECT_NEAR(sunk->getPositionX(), expected.x, 0.01f);
    EXPECT_NEAR(sunk->getPositionY(), moved.y, 0.01f);
}

TEST_P(RunTables, TheTerrainPushesAnActorThatRunsIntoACellLeftOfThatCell) {
    // The rabbit's own rectangle, level with the ground's top but below it since last frame.
    const eng::Rect rect = rabbit()->getCollideRect();
    const float x = rabbit()->getPositionX();  // on the start ground
    const float top = [&] {
        // The surface: where a rectangle coming down from above comes to rest.
        const float y = rabbit()->getPositionY();
        eng::Vec2 rest;
        EXPECT_EQ(touch(*map(), {x, y - 10.f}, rect, y + 100.f, rest), rabbit::Contact::Landing);
        return rest.y;
    }();
    const float y = top - 20.f;
    eng::Vec2 pushed;
    ASSERT_EQ(touch(*map(), {x, y}, rect, y, pushed), rabbit::Contact::Side);
    EXPECT_EQ(pushed.y, y) << "a side contact keeps the height";
    // Its right edge now touches the left edge of the first cell (whole pixels) it overlapped.
    const eng::Rect actor(x + rect.origin.x, y + rect.origin.y, rect.size.width, rect.size.height);
    float cellLeft = 0.f;
    bool found = false;
    for (eng::Node* child : map()->front->getChildren()) {
        auto* block = dynamic_cast<MapFrontBlock*>(child);
        if (!block || found) continue;
        for (eng::Node* cell : block->getChildren()) {
            const eng::Rect box(std::floor(block->getPositionX() + cell->getPositionX()),
                                std::floor(block->getPositionY() + cell->getPositionY()),
                                std::floor(cell->getContentSize().width),
                                std::floor(cell->getContentSize().height));
            if (!found && actor.intersectsRect(box)) {
                cellLeft = box.getMinX();
                found = true;
            }
        }
    }
    ASSERT_TRUE(found);
    EXPECT_EQ(pushed.x + rect.origin.x + rect.size.width, cellLeft);
}

TEST_P(RunTables, AHitPlaysTheDeathAnimationAndThenOpensTheResultScreen) {
    runCounters()[Counter::Ticket] = 0;
    Enemy* spike = place<Enemy>(ACTOR_SPIKE, rabbit()->getPositionX(), rabbit()->getPositionY());
    ASSERT_NE(spike, nullptr);
    registerPlaced();
    spike->setPosition(rabbit()->getPosition());
    frames(1);
    EXPECT_TRUE(rabbit()->isDying());
    EXPECT_FALSE(rabbit()->isVisible()) << "the death picture stands in for the rabbit";
    // It jumps up for 0.2 s and falls for 1 s (72 frames) before the result screen opens.
    int framesToResult = 0;
    while (framesToResult < 600 &&
           dynamic_cast<GameScene*>(eng::Director::instance().getRunningScene())) {
        frames(1);
        ++framesToResult;
    }
    EXPECT_GE(framesToResult, 70);
    EXPECT_LE(framesToResult, 76);
    eng::Scene* scene = eng::Director::instance().getRunningScene();
    ASSERT_NE(scene, nullptr);
    ASSERT_FALSE(scene->getChildren().empty());
    EXPECT_NE(dynamic_cast<ResultLayer*>(scene->getChildren().front()), nullptr);
    EXPECT_FALSE(info()->getIsGameStart());
}

std::string themeName(const ::testing::TestParamInfo<int>& theme) {
    static const char* const kNames[] = {"cave", "forest", "garden", "palace"};
    return kNames[theme.param - 1];
}

INSTANTIATE_TEST_SUITE_P(Themes, RunTables, ::testing::Values(1, 2, 3, 4), themeName);

}  // namespace
