/*
 * Drives the player one step at a time: a test puts it into a chosen state, speed and position,
 * calls a single method or update() with a chosen dt, and compares the result with worked-out
 * values. A dt of 0 runs the decisions without letting time or movement blur the numbers. Results
 * are read from the player and from what it shares with the game: the run clock and distance in
 * info(), the run counters, the pictures hung on the layer and the recorded audio calls. update()
 * also advances the run clock, which is why the timed tests need no separate tick.
 */
#include <cmath>

#include "Map/Map.h"
#include "Model/RunCounters.h"
#include "WorldFixture.h"

namespace {

// Starts each test with a running player on a bare layer. That layer has no map of its own, so a
// test that needs ground adds one, as the landing test does.
class PlayerTest : public WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        layer = bareLayerWithPlayer();
        player = layer->getPlayer();
        player->setState(STATE_RUN, true);
    }
    BareGameLayer* layer = nullptr;
    Player* player = nullptr;
};

TEST_F(PlayerTest, SpeedsComeFromThePlayerTable) {
    EXPECT_EQ(player->getSpeed(SPEED_BASE_X), 400.f);
    EXPECT_EQ(player->getSpeed(SPEED_MAX_X), 1000.f);
    EXPECT_EQ(player->getSpeed(SPEED_JUMP), 800.f);
    EXPECT_EQ(player->getSpeed(SPEED_DOUBLE_JUMP), 700.f);
    EXPECT_EQ(player->getSpeed(SPEED_GRAVITY), 2000.f);
    EXPECT_EQ(player->getSpeed(SPEED_MAX_Y), 800.f);
    ASSERT_NE(player->lineSprite, nullptr);
    EXPECT_EQ(player->lineSprite->getZOrder(), 2);
    EXPECT_EQ(player->sprite->getZOrder(), 3);
}

// At 100 s the speed is 400 * (1 + 200 / 280), about 685.7; at 1000 s it is held at the maximum of
// 1000. Before the run has started the clock is ignored and the base speed of 400 stays.
TEST_F(PlayerTest, RunningSpeedGrowsWithTheRunClockWithinItsBounds) {
    struct Case {
        bool started;
        float t;
        float expected;
    } cases[] = {{true, 0.f, 400.f},
                 {true, 100.f, 400.f * (1.f + 200.f / 280.f)},
                 {true, 1000.f, 1000.f},
                 {false, 100.f, 400.f}};
    for (const Case& c : cases) {
        info()->isGameStart = c.started;
        info()->timeElapsed = c.t;
        player->updateSpeed(0.f);
        EXPECT_NEAR(player->getSpeed(SPEED_X), c.expected, 0.01f) << c.t;
    }
    // Upward speed is capped at the larger jump speed; there is no floor.
    player->setSpeed(SPEED_Y, 5000.f);
    player->updateSpeed(0.f);
    EXPECT_EQ(player->getSpeed(SPEED_Y), 800.f);
    player->setSpeed(SPEED_Y, -5000.f);
    player->updateSpeed(0.f);
    EXPECT_EQ(player->getSpeed(SPEED_Y), -5000.f);
}

// The -1 written before each press is a marker: an accepted jump overwrites it with 800 or 700, a
// refused one leaves it. A second press during STATE_JUMP is refused and counts from STATE_RISE
// on; after the double jump there is no third.
TEST_F(PlayerTest, JumpStateMachine) {
    struct Case {
        ActorState from;
        ActorState to;
        float speedY;
    } cases[] = {{STATE_RUN, STATE_JUMP, 800.f},
                 {STATE_RUN_ONCE, STATE_JUMP, 800.f},
                 {STATE_RISE, STATE_DOUBLE_JUMP, 700.f},
                 {STATE_APEX, STATE_DOUBLE_JUMP, 700.f},
                 {STATE_FALL, STATE_DOUBLE_JUMP, 700.f},
                 {STATE_JUMP, STATE_JUMP, -1.f},
                 {STATE_DOUBLE_JUMP, STATE_DOUBLE_JUMP, -1.f},
                 {STATE_DOUBLE_FALL, STATE_DOUBLE_FALL, -1.f},
                 {STATE_DEAD, STATE_DEAD, -1.f}};
    for (const Case& c : cases) {
        player->setState(c.from, true);
        player->setSpeed(SPEED_Y, -1.f);
        player->jumpUp();
        EXPECT_EQ(player->state, c.to) << c.from;
        EXPECT_EQ(player->getSpeed(SPEED_Y), c.speedY) << c.from;
    }
}

// The limit is 80 % of the jump speed, 0.8 * 800 = 640. A release at 720 is too early to cut, so
// jumpDown() schedules checkJumpSpeed() to wait. At 600 the check halves the speed to 300 and
// unschedules itself, so one release cannot cut twice.
TEST_F(PlayerTest, EarlyReleaseCutsTheFirstJumpOnceBelowEightyPercent) {
    player->setState(STATE_JUMP, false);
    player->setSpeed(SPEED_Y, 0.9f * 800.f);
    player->jumpDown();
    EXPECT_EQ(player->getSpeed(SPEED_Y), 720.f);
    EXPECT_TRUE(player->isScheduled(&Player::checkJumpSpeed));

    frames(3);  // still above 80 %: nothing changes
    EXPECT_EQ(player->getSpeed(SPEED_Y), 720.f);
    player->setSpeed(SPEED_Y, 600.f);
    frames(1);
    EXPECT_EQ(player->getSpeed(SPEED_Y), 300.f);
    EXPECT_FALSE(player->isScheduled(&Player::checkJumpSpeed));

    // Releases already below 640: the first jump's rise and apex are halved at once, while a fall
    // or a double jump keeps its speed. In none of these cases may a waiting check be left behind.
    struct Case {
        ActorState state;
        float speedY;
        float after;
    } cases[] = {{STATE_RISE, 400.f, 200.f},
                 {STATE_APEX, 10.f, 5.f},
                 {STATE_RISE, 0.f, 0.f},
                 {STATE_FALL, 400.f, 400.f},
                 {STATE_DOUBLE_JUMP, 400.f, 400.f}};
    for (const Case& c : cases) {
        player->setState(c.state, true);
        player->setSpeed(SPEED_Y, c.speedY);
        player->jumpDown();
        EXPECT_EQ(player->getSpeed(SPEED_Y), c.after) << c.state;
        EXPECT_FALSE(player->isScheduled(&Player::checkJumpSpeed));
    }
}

// Each update() moves the chain on by one state, so the states are checked one by one. Height 5000
// keeps the player far from a fall death, and dt 0 keeps the speed of 10 as set: the apex gives
// way to the fall without waiting for a downward speed.
TEST_F(PlayerTest, AnimationChainReachesTheFallAndBackToRunning) {
    info()->isGameStart = true;
    player->setPosition(200.f, 5000.f);
    player->setState(STATE_JUMP, false);  // no animations are loaded: every one ends at once
    player->update(0.f);
    EXPECT_EQ(player->state, STATE_RISE);
    player->setSpeed(SPEED_Y, 10.f);
    player->update(0.f);
    EXPECT_EQ(player->state, STATE_APEX);
    player->update(0.f);
    EXPECT_EQ(player->state, STATE_FALL);
}

// The numbers fit 50 px per metre counted from x = 200. At 1200 that is (1200 - 200) / 50 = 20,
// which becomes the offset, so the run starts at 0 m; at 1250 it is 21 - 20 = 1 m.
TEST_F(PlayerTest, DistanceTakesItsOffsetOnTheFirstMovingFrame) {
    info()->isGameStart = true;
    player->setSpeed(SPEED_Y, 0.f);
    player->setPosition(1200.f, 300.f);
    player->updatePosition(0.f);
    EXPECT_FLOAT_EQ(player->meterOffset, 20.f);
    EXPECT_EQ(info()->meter, 0.f);
    player->setPosition(1250.f, 300.f);
    player->updatePosition(0.f);
    EXPECT_EQ(info()->meter, 1.f);

    // Outside a run the distance goes back to 0, whatever the position.
    info()->isGameStart = false;
    player->updatePosition(0.f);
    EXPECT_EQ(info()->meter, 0.f);
}

TEST_F(PlayerTest, FallingWithTheAngelRevivesOnceThenEndsTheRun) {
    // The camera is fixed at x = 1000, because both the revival place and the "too far behind"
    // limit are measured from it.
    CameraManager::instance()->update(0.f, 1000, 0);
    info()->loadout.tianshi = true;
    info()->timeElapsed = 50.f;
    player->setPosition(1100.f, -100.f);
    // False means that the run goes on. The fall is still counted, the tianshi is used up, and the
    // player is set 200 px into the view: 1000 + 200 = 1200.
    EXPECT_FALSE(player->checkDead());
    EXPECT_EQ(runCounters()[Counter::Fall], 1);
    EXPECT_EQ(runCounters()[Counter::Revive], 1);
    EXPECT_FALSE(info()->loadout.tianshi);
    EXPECT_TRUE(player->reviving);
    EXPECT_EQ(player->getPosition(), eng::Vec2(1200.f, 400.f));
    EXPECT_NE(layer->getChildByTag(kRevivePictureTag), nullptr);

    // The pause: hidden and standing still for 2 seconds of run clock, then a hop.
    player->update(1.f);
    EXPECT_FALSE(player->isVisible());
    EXPECT_EQ(player->getSpeed(SPEED_X), 0.f);
    // The clock goes 50, 51, 52.1. At 51 the 2 s pause still holds, at 52.1 it is over, and
    // protectEndTime takes the clock of that very frame.
    player->update(1.1f);
    EXPECT_TRUE(player->isVisible());
    EXPECT_FALSE(player->reviving);
    EXPECT_EQ(layer->getChildByTag(kRevivePictureTag), nullptr);
    EXPECT_EQ(player->state, STATE_JUMP);
    EXPECT_FLOAT_EQ(info()->protectEndTime, 52.1f);

    // The height of 300 is no fall, so this death comes from the distance alone: 800 lies below
    // 1000 - 100 = 900. With the tianshi gone, checkDead() returns true and Revive stays at 1.
    player->setPosition(800.f, 300.f);  // more than 100 behind the camera
    EXPECT_TRUE(player->checkDead());
    EXPECT_EQ(runCounters()[Counter::Fall], 2);
    EXPECT_EQ(runCounters()[Counter::Revive], 1);
}

// One second of flight carries the player 2500 px, from 200 to 2700, at a fixed height of 380,
// with the picture 100 px behind the hidden player. Both pairs share the run clock, so the time
// added by the first flight decides how long the second one lasts.
TEST_F(PlayerTest, BothRocketShoesFlyTheLowPairFirst) {
    info()->isGameStart = true;
    info()->loadout.rocket1 = info()->loadout.rocket2 = true;
    player->setPosition(200.f, 300.f);
    player->update(1.f);
    EXPECT_TRUE(player->rocketing);
    EXPECT_FALSE(player->isVisible());
    EXPECT_EQ(player->getPosition(), eng::Vec2(2700.f, 380.f));
    ASSERT_NE(layer->getChildByTag(kRocketPictureTag), nullptr);
    EXPECT_EQ(layer->getChildByTag(kRocketPictureTag)->getPosition(), eng::Vec2(2600.f, 380.f));
    EXPECT_TRUE(runCounters()[Counter::LowRocketShoes]);

    player->update(5.f);  // the clock reaches 6: the low flight ends, 30 s are added
    EXPECT_TRUE(player->lowRocketDone);
    EXPECT_FALSE(player->rocketing);
    EXPECT_TRUE(player->isVisible());
    EXPECT_EQ(layer->getChildByTag(kRocketPictureTag), nullptr);
    EXPECT_FLOAT_EQ(info()->timeElapsed, 36.f);
    // The protection time is taken after the 30 s are added. Taken before, it would be 6, already
    // 30 s in the past on the new clock.
    EXPECT_FLOAT_EQ(info()->protectEndTime, 36.f);

    player->update(0.f);  // already past 10 s: the high pair ends on its first frame
    EXPECT_TRUE(player->highRocketDone);
    EXPECT_FALSE(player->rocketing);
    // The high pair adds 46 s: 36 + 46 = 82. Its counter is set although the flight lasted a
    // single frame.
    EXPECT_FLOAT_EQ(info()->timeElapsed, 82.f);
    EXPECT_TRUE(runCounters()[Counter::HighRocketShoes]);
}

// The ghost covers 1000 px a second, so 0.5 s leads from 200 to 700, which is (700 - 200) / 50 =
// 10 m. Clearing currentProp ends the flight on the next update(), at clock 0.5 + 0.25 = 0.75, and
// that is the protection time.
TEST_F(PlayerTest, GhostFliesThenHopsAndOpensTheProtectionWindow) {
    info()->isGameStart = true;
    info()->currentProp = PROP_GHOST;
    player->setPosition(200.f, 300.f);
    player->update(0.5f);
    EXPECT_EQ(player->getPosition(), eng::Vec2(700.f, 380.f));
    EXPECT_FLOAT_EQ(info()->meter, 10.f);
    EXPECT_NE(player->getChildByTag(kGhostTag), nullptr);
    EXPECT_FALSE(player->ghostPending);

    info()->currentProp = PROP_NONE;
    player->update(0.25f);
    EXPECT_EQ(player->getChildByTag(kGhostTag), nullptr);
    EXPECT_FLOAT_EQ(info()->protectEndTime, 0.75f);
}

// The first hit marks the player as dying, and the second must then change nothing: a single death
// picture and a single sound. The player itself is hidden, and the picture on the layer takes its
// place.
TEST_F(PlayerTest, HitPlaysTheDeathOnceAndReportsIt) {
    player->setPosition(300.f, 300.f);
    player->attackedBy(ACTOR_SPIKE);
    player->attackedBy(ACTOR_ENEMY_SLOW);  // a second contact in the same frame
    EXPECT_EQ(layer->getState(), GameLayer::LAYER_DEAD);
    EXPECT_FALSE(player->isVisible());
    EXPECT_TRUE(player->isDying());
    int deathPictures = 0;
    for (eng::Node* child : layer->getChildren())
        deathPictures += child->getTag() == kDeathPictureTag ? 1 : 0;
    EXPECT_EQ(deathPictures, 1);
    EXPECT_EQ(audio().count("playEffect"), 1u);
}

// The flat cave start ground under the rabbit: block y 35, cells 100 high, surface at 126.
TEST_F(PlayerTest, LandingSoundAndRunningOnlyFromAFall) {
    // The surface is 35 + 100 - 9 = 126, the -9 being the adjustment for scene 1.
    info()->sceneId = 1;
    Map* map = Map::create();
    layer->addChild(map);
    layer->setMap(map);
    // Each case starts 5 px above the surface and moves down at least 600 / 60 = 10 px in one
    // frame, so it crosses 126 and has to be put back on it. The rise gets the same height and
    // speed correction, but keeps its own chain of states and makes no sound.
    struct Case {
        ActorState falling;
        ActorState afterLanding;
        std::size_t sounds;
    } cases[] = {{STATE_FALL, STATE_RUN, 1u},
                 {STATE_DOUBLE_FALL, STATE_RUN, 1u},
                 {STATE_RISE, STATE_APEX, 0u}};  // onto a higher platform while still rising
    for (const Case& c : cases) {
        audio().clearCalls();
        player->setState(c.falling, true);
        player->setPosition(300.f, 131.f);
        // Whether a contact is a landing depends on the height before the step, so the last height
        // is set along with the position; otherwise the value from the previous case would count.
        player->setLastPositionY(131.f);
        player->setSpeed(SPEED_Y, -600.f);
        player->update(1.f / 60.f);
        EXPECT_EQ(player->getPositionY(), 126.f) << c.falling;
        EXPECT_EQ(player->getSpeed(SPEED_Y), 0.f) << c.falling;
        EXPECT_EQ(player->state, c.afterLanding) << c.falling;
        EXPECT_EQ(audio().count("playEffect"), c.sounds) << c.falling;
    }
    // From the rise the rabbit gets to running through the apex and the fall.
    player->update(1.f / 60.f);
    EXPECT_EQ(player->state, STATE_FALL);
    player->update(1.f / 60.f);
    EXPECT_EQ(player->state, STATE_RUN);
    // Counted since the last clearCalls(), so the whole way from the rise to running makes one
    // sound, at the change from the fall.
    EXPECT_EQ(audio().count("playEffect"), 1u);
}

TEST_F(PlayerTest, CostumeSpritesArePlacedAndFollowTheStates) {
    struct Case {
        int id;
        eng::Vec2 offset;
        bool line;
    } cases[] = {{18, {2.f, -1.f}, false},
                 {19, {20.f, 15.f}, false},
                 {20, {8.f, -3.f}, true},
                 {25, {-25.f, 3.f}, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        Player* dressed = static_cast<Player*>(ActorManager::instance()->CreateActor(ACTOR_PLAYER));
        scene()->addChild(dressed);
        dressed->initAvatar(c.id);
        dressed->wearsCostume = true;
        ASSERT_NE(dressed->costumeSprite, nullptr);
        EXPECT_EQ(dressed->getChildByTag(kCostumeTag), dressed->costumeSprite);
        EXPECT_EQ(dressed->costumeSprite->getZOrder(), 4);
        EXPECT_EQ(dressed->costumeSprite->getPosition(), c.offset);
        EXPECT_EQ(dressed->getChildByTag(kCostumeLineTag) != nullptr, c.line);
        if (c.line) {
            EXPECT_EQ(dressed->costumeLineSprite->getZOrder(), 1);
            EXPECT_EQ(dressed->costumeLineSprite->getPosition(), c.offset);
        }

        // The line row has a running animation: every layer of the rabbit plays its own.
        addAnimation("anim_2_2", 0.5f);
        addAnimation("anim_" + std::to_string(c.id) + "_2", 0.5f);
        addAnimation("anim_" + std::to_string(c.id + 8) + "_2", 0.5f);
        dressed->setState(STATE_RUN, true);
        EXPECT_GT(dressed->lineSprite->numberOfRunningActions(), 0u);
        EXPECT_GT(dressed->costumeSprite->numberOfRunningActions(), 0u);
        if (c.line) {
            EXPECT_GT(dressed->costumeLineSprite->numberOfRunningActions(), 0u);
        }

        // Without a line-row animation the costume layers are stopped and start nothing.
        addAnimation("anim_" + std::to_string(c.id) + "_3", 0.5f);
        dressed->setState(STATE_JUMP, false);
        EXPECT_EQ(dressed->lineSprite->numberOfRunningActions(), 0u);
        EXPECT_EQ(dressed->costumeSprite->numberOfRunningActions(), 0u);
        if (c.line) {
            EXPECT_EQ(dressed->costumeLineSprite->numberOfRunningActions(), 0u);
        }
    }
}

}  // namespace
