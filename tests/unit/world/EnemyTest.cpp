/*
 * Checks what happens when the rabbit meets an enemy, and what becomes of an enemy once killed. A
 * table of cases sets prop, enemy type, previous height and protection, makes one call to
 * checkCollisionWithPlayer, and reads the result from the enemy's state, the layer's state, the
 * player and the run counters. Separate tests cover a reviving rabbit and a killed walker that
 * stays in the layer's list until the camera has left it behind. Contact is read through shared
 * info, so each input is set before the call.
 */
#include <cctype>
#include <string>

#include "Actor/Enemy.h"
#include "Model/RunCounters.h"
#include "WorldFixture.h"

namespace {

// The results exclude one another: each check compares with one of them, so a case also proves
// that the others did not happen.
enum class Outcome { Nothing, Stomp, Hurt, Revive };

struct ContactCase {
    const char* name;
    ActorType enemy;
    PropType prop;
    // Decides between stomp and hurt: 200, level with the enemy's top edge, still stomps, while
    // 199.9 hurts.
    float previousBottom;  // the rabbit's bottom edge in the previous frame
    bool rocketing;
    bool angel;
    // Compared with a clock of 100 s: 98.1 is 1.9 s ago and still protects, 98 is 2.0 s ago and no
    // longer does. Zero stands for no protection.
    float protectEnd;
    Outcome expected;
};

// Enemy rectangles are (0, 0, 40, 40) at (500, 160): top edge 200. The rabbit overlaps it.
const ContactCase kCases[] = {
    {"stomp at exactly the top", ACTOR_ENEMY_SLOW, PROP_NONE, 200.f, false, false, 0.f,
     Outcome::Stomp},
    {"just below the top hurts", ACTOR_ENEMY_SLOW, PROP_NONE, 199.9f, false, false, 0.f,
     Outcome::Hurt},
    {"spikes cannot be stomped", ACTOR_SPIKE, PROP_NONE, 250.f, false, false, 0.f, Outcome::Hurt},
    {"missiles cannot be stomped", ACTOR_MISSILE, PROP_NONE, 250.f, false, false, 0.f,
     Outcome::Hurt},
    {"stomp wins over the ghost", ACTOR_ENEMY_FAST, PROP_GHOST, 210.f, false, false, 0.f,
     Outcome::Stomp},
    {"cape: walker does nothing", ACTOR_ENEMY_SLOW, PROP_CAPE, 100.f, false, false, 0.f,
     Outcome::Nothing},
    {"cape: missile does nothing", ACTOR_MISSILE, PROP_CAPE, 100.f, false, false, 0.f,
     Outcome::Nothing},
    {"cape: spikes hurt despite the angel", ACTOR_SPIKE, PROP_CAPE, 100.f, false, true, 0.f,
     Outcome::Hurt},
    {"iron shoes: spikes do nothing", ACTOR_SPIKE, PROP_IRON_SHOES, 100.f, false, false, 0.f,
     Outcome::Nothing},
    {"iron shoes: walker hurts despite the angel", ACTOR_ENEMY_SLOW, PROP_IRON_SHOES, 100.f, false,
     true, 0.f, Outcome::Hurt},
    {"ghost protects", ACTOR_MISSILE, PROP_GHOST, 100.f, false, false, 0.f, Outcome::Nothing},
    {"rocket shoes protect", ACTOR_SPIKE, PROP_NONE, 100.f, true, false, 0.f, Outcome::Nothing},
    {"1.9 s into the protection window", ACTOR_ENEMY_SLOW, PROP_NONE, 100.f, false, false, 98.1f,
     Outcome::Nothing},
    {"2.0 s after protection counts", ACTOR_ENEMY_SLOW, PROP_NONE, 100.f, false, false, 98.f,
     Outcome::Hurt},
    {"angel absorbs a missile", ACTOR_MISSILE, PROP_NONE, 100.f, false, true, 0.f, Outcome::Revive},
};

class EnemyContactTest : public WorldFixture, public ::testing::WithParamInterface<ContactCase> {};

TEST_P(EnemyContactTest, ContactRulesByProp) {
    const ContactCase& c = GetParam();
    BareGameLayer* layer = bareLayerWithPlayer();
    Player* player = layer->getPlayer();
    // Starts in a state other than STATE_JUMP, so the bounce after a stomp shows as a change.
    player->setState(STATE_FALL, true);
    player->setPosition(480.f, 190.f);  // rectangle (490, 190, 40, 60)
    // The rabbit is placed directly and has no real previous frame, so its last height is supplied
    // here and again in the enemy's playerLastY.
    player->setLastPositionY(c.previousBottom);
    player->rocketing = c.rocketing;
    info()->loadout.tianshi = c.angel;
    info()->currentProp = c.prop;
    info()->timeElapsed = 100.f;
    info()->protectEndTime = c.protectEnd;
    // Starts above zero so that a missile hit can be seen taking one dodge back, from 5 to 4.
    runCounters()[Counter::MissileDodge] = 5;

    auto* enemy = static_cast<Enemy*>(ActorManager::instance()->addActorToLayer(c.enemy));
    layer->addChild(enemy);
    enemy->setPosition(500.f, 160.f);
    enemy->setState(STATE_RUN, true);
    enemy->playerLastY = c.previousBottom;
    enemy->checkCollisionWithPlayer(player);

    // A stomp kills the enemy, while a hurt puts the layer, not the player, in its dead state.
    const bool stomped = enemy->state == STATE_DEAD;
    const bool hurt = layer->getState() == GameLayer::LAYER_DEAD;
    EXPECT_EQ(stomped, c.expected == Outcome::Stomp);
    EXPECT_EQ(runCounters()[Counter::Stomp], c.expected == Outcome::Stomp ? 1 : 0);
    EXPECT_EQ(hurt, c.expected == Outcome::Hurt);
    EXPECT_EQ(player->reviving, c.expected == Outcome::Revive);
    if (c.expected == Outcome::Stomp) {
        EXPECT_EQ(player->state, STATE_JUMP);
    }
    if (c.expected == Outcome::Revive) {
        EXPECT_FALSE(info()->loadout.tianshi);
        EXPECT_EQ(runCounters()[Counter::Revive], 1);
        EXPECT_NE(layer->getChildByTag(kRevivePictureTag), nullptr);
    }
    // Only a missile that hurts counts as a hit; one absorbed by the angel or blocked by a prop
    // leaves both counters alone.
    const bool missileHit = c.enemy == ACTOR_MISSILE && c.expected == Outcome::Hurt;
    EXPECT_EQ(runCounters()[Counter::MissileHit], missileHit ? 1 : 0);
    EXPECT_EQ(runCounters()[Counter::MissileDodge], missileHit ? 4 : 5);
    // Exact comparison works because the value is copied from the same literal in the table. A
    // window found to have run out is reset to zero.
    if (c.protectEnd == 98.f) {
        EXPECT_EQ(info()->protectEndTime, 0.f);
    }
}

INSTANTIATE_TEST_SUITE_P(Rules, EnemyContactTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<ContactCase>& p) {
                             // GoogleTest accepts only letters, digits and underscores here and
                             // needs unique names, so "1.9 s" becomes "1_9_s". Two cases that
                             // differ only in punctuation would clash.
                             std::string name = p.param.name;
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return name;
                         });

class EnemyTest : public WorldFixture {};

TEST_F(EnemyTest, RevivingRabbitIgnoresOrdinaryContact) {
    BareGameLayer* layer = bareLayerWithPlayer();
    Player* player = layer->getPlayer();
    player->setPosition(480.f, 190.f);
    // The overlap is the one from the contact cases, where a slow enemy without props hurts;
    // revival is what prevents it here.
    player->reviving = true;
    auto* enemy = static_cast<Enemy*>(ActorManager::instance()->addActorToLayer(ACTOR_ENEMY_SLOW));
    layer->addChild(enemy);
    enemy->setPosition(500.f, 160.f);
    enemy->checkCollisionWithPlayer(player);
    EXPECT_EQ(layer->getState(), GameLayer::LAYER_PLAYING);
}

TEST_F(EnemyTest, KilledWalkerWalksOnHiddenAndHarmlessUntilLeftBehind) {
    BareGameLayer* layer = bareLayerWithPlayer();
    Player* player = layer->getPlayer();
    // Far from the walker, so that the first update brings no contact.
    player->setPosition(0.f, 1000.f);
    auto* enemy = static_cast<Enemy*>(ActorManager::instance()->addActorToLayer(ACTOR_ENEMY_SLOW));
    layer->addChild(enemy);
    enemy->setPosition(300.f, 200.f);
    enemy->setState(STATE_RUN, true);
    layer->updateActors(0.f);
    enemy->attackedBy(ACTOR_PLAYER);
    ASSERT_EQ(enemy->state, STATE_DEAD);
    enemy->speedY = 0.f;

    // Puts the living rabbit on the dead walker, so any contact still being checked would end the
    // run.
    player->setPosition(enemy->getPosition() - eng::Vec2(10.f, 10.f));  // overlapping
    CameraManager::instance()->update(0.f, 100, 0);
    for (int frame = 0; frame < 10; ++frame) {
        // Cleared before each step so that vertical movement cannot carry the walker out of the
        // rabbit's reach.
        enemy->speedY = 0.f;
        layer->updateActors(0.1f);
    }
    EXPECT_FALSE(enemy->isVisible());
    // Ten steps of 0.1 s at 150 px/s take it from 300 to 150.
    EXPECT_NEAR(enemy->getPositionX(), 150.f, 0.01f);  // 150 px/s to the left
    EXPECT_EQ(layer->getState(), GameLayer::LAYER_PLAYING);
    // The rabbit and the hidden walker: at 150 it is still ahead of the camera at 100, so it is
    // kept.
    ASSERT_EQ(layer->actorList.size(), 2u);

    // The walker at 150 is 101 px behind before this step even moves it; only the rabbit remains
    // afterwards.
    CameraManager::instance()->update(0.f, 251, 0);  // now more than 100 px behind
    layer->updateActors(0.1f);
    EXPECT_EQ(layer->actorList.size(), 1u);
}

}  // namespace
