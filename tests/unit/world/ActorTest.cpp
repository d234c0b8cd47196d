/*
 * Checks how actors are built, placed, animated and removed, with ActorManager supplying them. The
 * first tests compare its animation keys, classes and collision rectangles with the expected table
 * data. The later ones drive setState on a coin and follow the tagged action on its sprite, then
 * take a coin without a sprite through a state change, death and removal by the layer. The
 * managers are shared instances, so a layer registered in a test is unregistered at its end.
 */
#include <string>

#include "Actor/Enemy.h"
#include "Actor/Item.h"
#include "WorldFixture.h"
#include "eng/Action.h"
#include "eng/Sprite.h"

namespace {

class ActorTest : public WorldFixture {};

TEST_F(ActorTest, StateKeysComeFromTheAnimationTableForStatesTwoToNine) {
    ActorManager* manager = ActorManager::instance();
    // The last number of a key is one less than the column it is read from: column 7 gives
    // anim_1_6.
    EXPECT_STREQ(manager->getStateKey(ACTOR_PLAYER, STATE_FALL), "anim_1_6");  // column 7
    EXPECT_STREQ(manager->getStateKey(ACTOR_COIN, STATE_RUN), "anim_3_2");     // column 3
    EXPECT_STREQ(manager->getStateKey(ACTOR_COIN, STATE_RUN_ONCE), "anim_3_9");
    for (ActorState none : {STATE_NONE, STATE_IDLE, STATE_DEAD})
        EXPECT_STREQ(manager->getStateKey(ACTOR_PLAYER, none), "") << none;
    EXPECT_STREQ(manager->getStateKey(99, STATE_RUN), "");  // a row the table lacks
}

TEST_F(ActorTest, FactoryBuildsTheClassOfEachType) {
    ActorManager* manager = ActorManager::instance();
    EXPECT_NE(dynamic_cast<Player*>(manager->CreateActor(ACTOR_PLAYER)), nullptr);
    // Walks the enum by number, so a type inserted between these two bounds must also build an
    // Item.
    for (int type = ACTOR_COIN; type <= ACTOR_ITEM_SPARE; ++type)
        EXPECT_NE(dynamic_cast<Item*>(manager->CreateActor(ActorType(type))), nullptr) << type;
    for (int type = ACTOR_SPIKE; type <= ACTOR_ENEMY_17; ++type)
        EXPECT_NE(dynamic_cast<Enemy*>(manager->CreateActor(ActorType(type))), nullptr) << type;
    for (ActorType plain : {ACTOR_DESTROY_EFFECT, ACTOR_PLAIN_36}) {
        Actor* actor = manager->CreateActor(plain);
        ASSERT_NE(actor, nullptr);
        EXPECT_EQ(dynamic_cast<Item*>(actor), nullptr);
        EXPECT_EQ(dynamic_cast<Enemy*>(actor), nullptr);
    }
    // A number without a class gives null, not a plain Actor, so callers have to check.
    for (int type : {0, 2, 18, 33, 35, 37})
        EXPECT_EQ(manager->CreateActor(ActorType(type)), nullptr) << type;
}

TEST_F(ActorTest, NewActorIsIdleWithItsFirstPictureAndTableRectangle) {
    Actor* actor = ActorManager::instance()->CreateActor(ACTOR_PLAYER);
    EXPECT_EQ(actor->typeId, ACTOR_PLAYER);
    EXPECT_EQ(actor->state, STATE_IDLE);
    ASSERT_NE(actor->sprite, nullptr);
    EXPECT_EQ(actor->sprite->getParent(), actor);
    EXPECT_EQ(actor->getCollideRect(), eng::Rect(10, 0, 40, 60));

    // Three numbers are not a rectangle: it stays zero.
    EXPECT_EQ(ActorManager::instance()->CreateActor(ACTOR_ITEM_SPARE)->getCollideRect(),
              eng::Rect());
}

TEST_F(ActorTest, WorldRectangleIsOffsetByPositionAndTouchingCounts) {
    Actor* actor = ActorManager::instance()->CreateActor(ACTOR_PLAYER);
    actor->setPosition(100.f, 200.f);
    // The table's offset of 10 is added to x, so 100 becomes 110 and the right edge lies at 110 +
    // 40 = 150. A rectangle starting at 150 touches and counts; one at 150.5 does not.
    EXPECT_EQ(actor->worldRect(), eng::Rect(110, 200, 40, 60));
    EXPECT_TRUE(actor->worldRect().intersectsRect(eng::Rect(150, 200, 10, 10)));
    EXPECT_FALSE(actor->worldRect().intersectsRect(eng::Rect(150.5f, 200, 10, 10)));
}

TEST_F(ActorTest, SetStateRestartsOnlyOnChangeOrFromDead) {
    addAnimation("anim_3_2", 0.5f);
    Actor* coin = ActorManager::instance()->CreateActor(ACTOR_COIN);
    scene()->addChild(coin);
    coin->setState(STATE_RUN, true);
    eng::Action* running = coin->sprite->getActionByTag(kStateAnimationTag);
    ASSERT_NE(running, nullptr);

    coin->setState(STATE_RUN, true);  // the same state, repeating: left alone
    EXPECT_EQ(coin->sprite->getActionByTag(kStateAnimationTag), running);
    EXPECT_FALSE(coin->isActionEnd());  // a repeated animation never ends

    coin->setState(STATE_RUN, false);  // repeating switched off: restarted, once
    eng::Action* once = coin->sprite->getActionByTag(kStateAnimationTag);
    EXPECT_NE(once, running);
    EXPECT_FALSE(coin->stateLoops);
    // Enough frames to outlast the 0.5 s animation, which now plays once and can end.
    frames(40);
    EXPECT_TRUE(coin->isActionEnd());

    coin->setState(STATE_DEAD, true);
    coin->setState(STATE_DEAD, true);  // from dead every request restarts
    EXPECT_EQ(coin->state, STATE_DEAD);
    EXPECT_TRUE(coin->isActionEnd());  // dead has no animation
}

TEST_F(ActorTest, ActorWithoutPictureStillChangesStateAndDies) {
    // With no frames in the cache the coin gets no sprite, the condition this test needs.
    eng::SpriteFrameCache::instance().removeAll();
    auto* layer = BareGameLayer::create();
    // addActorToLayer takes no layer argument, so the layer must be registered first.
    GameInfo::instance()->setGameLayer(layer);
    Actor* coin = ActorManager::instance()->addActorToLayer(ACTOR_COIN);
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->sprite, nullptr);
    coin->setState(STATE_RUN, true);
    EXPECT_EQ(coin->state, STATE_RUN);
    EXPECT_TRUE(coin->isActionEnd());
    layer->updateActors(0.f);
    // Dying only queues the coin in deleteList; it leaves actorList in the next updateActors.
    coin->die();
    EXPECT_EQ(coin->state, STATE_DEAD);
    EXPECT_EQ(layer->deleteList.size(), 1u);
    layer->updateActors(0.f);
    EXPECT_TRUE(layer->actorList.empty());
    GameInfo::instance()->setGameLayer(nullptr);
}

}  // namespace
