/*
 * Plays whole runs through the real game scene and checks what the player would notice. Tests
 * start at the title screen or directly in a run, tap nodes or call the layer, step frames, and
 * then read the stored keys, the run counters, the run info and the director. Beginning a run
 * resets counters, so tests that need certain values set them afterwards. Where a loop starts
 * several scenes, endScene comes before the next start.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Actor/Player.h"
#include "FlowHelpers.h"
#include "Frame/CameraManager.h"
#include "Frame/WheelScreen.h"
#include "Model/RunCounters.h"
#include "Progress/ResultLayer.h"

namespace {

using RunFlow = FlowTest;

TEST_F(RunFlow, FromTheTitleScreenThroughADeathToTheResultScreenAndARestart) {
    // A stored total other than 0 shows that the run's distance is added to it and does not
    // replace it. A meter of 12.7 would give 40 + 12 = 52, since the fraction is dropped.
    setKey(KEY_TOTAL_METER, 40);
    ASSERT_NO_FATAL_FAILURE(startGameScene());
    EXPECT_FALSE(info()->getIsGameStart());
    EXPECT_FALSE(layer()->pauseButton()->isVisible());
    tapNode(layer()->playSprite());
    EXPECT_TRUE(info()->getIsGameStart());
    EXPECT_TRUE(layer()->pauseButton()->isVisible());
    frames(60);
    EXPECT_EQ(layer()->getChildByTag(TAG_PLAY), nullptr);
    EXPECT_EQ(layer()->getChildByTag(TAG_TITLE), nullptr);
    EXPECT_NE(layer()->getChildByTag(TAG_SHOP_MENU), nullptr);  // stays above the screen

    runCounters()[Counter::Ticket] = 0;  // straight to the result screen
    // Far below the screen the rabbit dies by falling, which is why the Fall counter is expected
    // to be at least 1 afterwards.
    layer()->getPlayer()->setPositionY(-500.f);
    bool result = false;
    // The result screen does not follow the fall at once, so it is polled up to 120 times. The
    // loop ends at the first success, and the assertion after it stops the test if the screen
    // never came.
    for (int i = 0; i < 120 && !result; ++i) result = onResultScreen();
    ASSERT_TRUE(result);
    EXPECT_FALSE(info()->getIsGameStart());
    EXPECT_EQ(runCounters()[Counter::Run], 1);
    EXPECT_EQ(key(KEY_TOTAL_METER), 40 + static_cast<int>(info()->meter));
    EXPECT_GE(runCounters()[Counter::Fall], 1);

    // Restart from the result screen: a new scene whose run starts at once.
    auto* screen = dynamic_cast<ResultLayer*>(
        eng::Director::instance().getRunningScene()->getChildren().front());
    ASSERT_NE(screen, nullptr);
    screen->button_restart();
    // Kept so that the second press can be compared with it: another new scene would bring another
    // layer and the pointers would differ.
    GameLayer* next = layer();
    screen->button_restart();  // a second press in the same frame does nothing
    EXPECT_EQ(layer(), next);
    // The scene change takes effect with the next frame, so the running scene is looked at only
    // after this step.
    frames(1);
    EXPECT_NE(dynamic_cast<GameScene*>(eng::Director::instance().getRunningScene()), nullptr);
    EXPECT_TRUE(info()->getIsGameStart());
}

TEST_F(RunFlow, GameStartResetsTheRunAndUsesUpArmedStartItems) {
    setKey(KEY_ITEM_BIGSTAR, 3);
    setKey(KEY_USE_BIGSTAR, 1);
    setKey(KEY_ITEM_TIANSHI, 2);  // owned, not selected
    setKey(KEY_ITEM_ROCKET2, 1);
    setKey(KEY_USE_ROCKET2, 1);
    ASSERT_NO_FATAL_FAILURE(startGameScene());
    for (StartItemId id : {StartItemId::BigStar, StartItemId::Angel, StartItemId::HighRocket})
        EXPECT_EQ(startItems::isArmed(startItems::of(id)), id != StartItemId::Angel);
    EXPECT_FALSE(info()->loadout.bigStar);  // the run's loadout is fixed when the run begins
    // Values other than 0 are needed here, or the zeros expected after the tap would prove nothing
    // about the reset.
    runCounters()[Counter::Coin] = 9;
    runCounters()[Counter::Jump] = 4;
    // The title screen may already have played something. With the list emptied, the single
    // playMusic counted below belongs to the start of the run.
    audio().clearCalls();
    tapNode(layer()->playSprite());
    EXPECT_EQ(runCounters()[Counter::Coin], 0);
    EXPECT_EQ(runCounters()[Counter::Jump], 0);
    // The run takes one of each armed item: 3 becomes 2 and 1 becomes 0. The item that was owned
    // but not selected keeps its 2.
    EXPECT_EQ(key(KEY_ITEM_BIGSTAR), 2);
    EXPECT_EQ(key(KEY_ITEM_TIANSHI), 2);
    EXPECT_EQ(key(KEY_ITEM_ROCKET2), 0);
    EXPECT_TRUE(info()->loadout.bigStar);
    EXPECT_FALSE(info()->loadout.tianshi);
    EXPECT_TRUE(info()->loadout.rocket2);
    EXPECT_EQ(key(KEY_USE_BIGSTAR), 1);  // stays armed for the next run
    EXPECT_TRUE(layer()->showMeter);
    // An assertion, because back() on an empty call list would be undefined.
    ASSERT_EQ(audio().count("playMusic"), 1u);
    // The test does not choose the world, so the expected track follows from its id: up to 2 the
    // beginner music, from 3 on the expert music.
    const char* track = info()->sceneId <= 2 ? "music_beginner" : "music_expert";
    EXPECT_NE(audio().calls().back().path.find(track), std::string::npos);
}

TEST_F(RunFlow, FirstRunHelpPausesAfterOneAndAHalfSecondsAndItsCloseIsStored) {
    for (int seen : {0, 1}) {
        setKey(KEY_HELP_SHOWN, seen);
        ASSERT_NO_FATAL_FAILURE(startRun());  // 0.5 s in
        frames(55);                           // 1.42 s
        EXPECT_EQ(layer()->getChildByTag(TAG_HELP_LAYER), nullptr);
        // 30 frames of startRun, 55 and these 10 make 95 frames, or 1.58 s. The limit of 1.5 s
        // lies between this check and the one before it.
        frames(10);
        if (seen) {
            EXPECT_EQ(layer()->getChildByTag(TAG_HELP_LAYER), nullptr);
            EXPECT_FALSE(eng::Director::instance().isPaused());
            continue;
        }
        eng::Node* help = layer()->getChildByTag(TAG_HELP_LAYER);
        ASSERT_NE(help, nullptr);
        EXPECT_TRUE(eng::Director::instance().isPaused());
        EXPECT_TRUE(layer()->getisGamePause());
        // While paused, nothing may be added to the distance, so the later comparison can be exact
        // despite the float.
        const float meter = info()->meter;
        frames(30);
        EXPECT_EQ(info()->meter, meter);   // the run stands still
        EXPECT_TRUE(takes(300.f, 300.f));  // a popup takes every touch
        EXPECT_EQ(runCounters()[Counter::Jump], 0);

        tapNode(closeButtonOf(help));
        EXPECT_EQ(layer()->getChildByTag(TAG_HELP_LAYER), nullptr);
        EXPECT_EQ(key(KEY_HELP_SHOWN), 1);
        EXPECT_FALSE(eng::Director::instance().isPaused());
        EXPECT_FALSE(layer()->getisGamePause());
        endScene();
    }
}

TEST_F(RunFlow, TouchDispatcherBranches) {
    ASSERT_NO_FATAL_FAILURE(startGameScene());
    layer()->helpLayer();  // popup open on the title screen: taken, nothing else
    EXPECT_TRUE(takes(480.f, 200.f));
    EXPECT_FALSE(info()->getIsGameStart());
    layer()->kickCloesButton();

    tapNode(layer()->playSprite());
    frames(30);
    EXPECT_TRUE(takes(600.f, 300.f));  // a jump
    EXPECT_EQ(runCounters()[Counter::Jump], 1);
    // A touch during the revival is refused altogether: it is not taken and adds no jump, so the
    // counter stays at 1 once the flag is cleared.
    layer()->getPlayer()->reviving = true;
    EXPECT_FALSE(takes(600.f, 300.f));
    layer()->getPlayer()->reviving = false;
    EXPECT_EQ(runCounters()[Counter::Jump], 1);
    // The tap goes to the button and must not reach the run behind it as a second jump.
    tapNode(layer()->pauseButton());
    EXPECT_TRUE(layer()->getisGamePause());
    EXPECT_EQ(runCounters()[Counter::Jump], 1);
}

TEST_F(RunFlow, OneValueSaysWhichScreenTakesTheTouches) {
    using Screen = GameLayer::Screen;
    ASSERT_NO_FATAL_FAILURE(startGameScene());
    EXPECT_EQ(layer()->topScreen(), Screen::Title);
    layer()->helpLayer();
    EXPECT_EQ(layer()->topScreen(), Screen::Popup);
    layer()->kickCloesButton();
    EXPECT_EQ(layer()->topScreen(), Screen::Title);
    tapNode(layer()->playSprite());
    frames(30);
    EXPECT_EQ(layer()->topScreen(), Screen::Run);
    tapNode(layer()->pauseButton());
    EXPECT_EQ(layer()->topScreen(), Screen::Pause);
    layer()->closePauseLayer();
    EXPECT_EQ(layer()->topScreen(), Screen::Run);
    // With a ticket left, death leads to the wheel. With none, playerDead would go on to the
    // result scene.
    runCounters()[Counter::Ticket] = 1;
    layer()->playerDead();
    EXPECT_EQ(layer()->topScreen(), Screen::Wheel);
}

TEST_F(RunFlow, TheWheelTakesOnlyTouchesOnItsDiscAndNoneDuringASpin) {
    ASSERT_NO_FATAL_FAILURE(startGameScene());
    // Two tickets, so that one is left after the spin. The refusal at the end then comes from the
    // missing disc and not from a lack of tickets.
    runCounters()[Counter::Ticket] = 2;
    layer()->roundLayer();
    ASSERT_NE(layer()->wheelDisc(), nullptr);
    // A copy of the position, because the disc is removed later and the last touch must still aim
    // at the same spot.
    const eng::Vec2 disc = layer()->wheelDisc()->getPosition();
    EXPECT_FALSE(takes(900.f, 620.f));  // off the disc
    EXPECT_TRUE(takes(disc.x, disc.y));
    EXPECT_TRUE(layer()->wheelSpinning());
    EXPECT_FALSE(takes(disc.x, disc.y));  // no second spin while it turns
    EXPECT_EQ(layer()->wheel().ticketsAvailable(), 1);
    // 300 frames are 5 s, enough for the spin to end. A wheel still turning would refuse the last
    // touch for the wrong reason.
    frames(300);
    ASSERT_FALSE(layer()->wheelSpinning());
    layer()->removeChild(layer()->wheelDisc(), true);  // no disc: nothing to spin, not taken
    EXPECT_FALSE(takes(disc.x, disc.y));
    EXPECT_EQ(layer()->wheel().ticketsAvailable(), 1);
    EXPECT_FALSE(info()->getIsGameStart());
}

TEST_F(RunFlow, CountersDrawOneDigitPictureEach) {
    ASSERT_NO_FATAL_FAILURE(startRun());
    // The world stands still while the rabbit dies, but the distance is still redrawn.
    layer()->setState(GameLayer::LAYER_DEAD);
    const eng::Vec2 camera = CameraManager::instance()->getPosition();
    const eng::Vec2 rabbit = layer()->getPlayer()->getPosition();
    info()->meter = 1234.9f;
    runCounters()[Counter::Coin] = 56;
    layer()->show_coin();
    frames(1);
    std::vector<float> meterX, coinX;
    for (eng::Node* child : layer()->getChildren()) {
        if (child->getTag() == TAG_METER_DIGIT) meterX.push_back(child->getPositionX());
        if (child->getTag() == TAG_COIN_DIGIT) coinX.push_back(child->getPositionX());
        if (child->getTag() == TAG_METER_DIGIT || child->getTag() == TAG_COIN_DIGIT) {
            EXPECT_EQ(child->getPositionY(), 588.f);
            EXPECT_FLOAT_EQ(child->getScale(), 1.2f);
        }
    }
    // Digits stand 22 apart from left to right: 591 + 3 · 22 = 657 for the four of the distance,
    // 790 + 22 = 812 for the two of the coins.
    EXPECT_EQ(meterX, (std::vector<float>{591.f, 613.f, 635.f, 657.f}));
    EXPECT_EQ(coinX, (std::vector<float>{790.f, 812.f}));

    // Going from four digits to one shows that the old pictures are taken away and not only drawn
    // over.
    info()->meter = 7.f;
    frames(10);
    EXPECT_EQ(CameraManager::instance()->getPosition(), camera);
    EXPECT_EQ(layer()->getPlayer()->getPosition(), rabbit);
    int digits = 0;
    for (eng::Node* child : layer()->getChildren()) digits += child->getTag() == TAG_METER_DIGIT;
    EXPECT_EQ(digits, 1);
}

TEST_F(RunFlow, TheCameraRunsAtTheRabbitsSpeedAndJumpsToKeepItTwoHundredIn) {
    ASSERT_NO_FATAL_FAILURE(startRun());
    GameLayer* game = layer();
    Player* rabbit = game->getPlayer();
    CameraManager* camera = CameraManager::instance();
    struct Case {
        float rabbitX;
        float cameraX, rabbitSpeedX;  // after one step of 0.1 s from the camera at (0, 0)
    };
    // The camera first advances by the truncated speed 300 · 0.1 = 30; a rabbit 200 or more
    // ahead of that pulls it to rabbit x − 200 (truncated) and runs on at the whole speed.
    const Case cases[] = {
        {150.f, 30.f, 300.7f},
        {229.9f, 30.f, 300.7f},
        {230.f, 30.f, 300.f},
        {450.9f, 250.f, 300.f},
    };
    for (const Case& c : cases) {
        // Puts the shared camera back to (0, 0), or each case would start where the last one
        // ended.
        camera->update(0.f, 0, 0);
        rabbit->setPositionX(c.rabbitX);
        rabbit->setSpeed(SPEED_X, 300.7f);
        game->updateCamera(0.1f);
        EXPECT_EQ(camera->getPosition(), eng::Vec2(c.cameraX, 0.f)) << c.rabbitX;
        EXPECT_EQ(camera->getSpeedX(), 300) << c.rabbitX;
        EXPECT_FLOAT_EQ(rabbit->getSpeed(SPEED_X), c.rabbitSpeedX) << c.rabbitX;
        EXPECT_EQ(rabbit->getPositionX(), c.rabbitX);  // the follow rule never moves the rabbit
    }
}

TEST_F(RunFlow, TheSlowCapsuleSlowsTheRunClock) {
    ASSERT_NO_FATAL_FAILURE(startRun());
    for (PropType prop : {PROP_NONE, PROP_CAPSULE}) {
        info()->currentProp = prop;
        const float before = info()->timeElapsed;
        frames(1);
        // One frame is 1/60 s, about 0.01667. Under the capsule the clock gains only 0.7 of that,
        // about 0.01167.
        const float expected = (prop == PROP_CAPSULE ? 0.7f : 1.f) / 60.f;
        EXPECT_NEAR(info()->timeElapsed - before, expected, 1e-6f) << prop;
    }
}

TEST_F(RunFlow, DeathOpensTheWheelOnlyWithTickets) {
    for (int tickets : {1, 0}) {
        ASSERT_NO_FATAL_FAILURE(startRun());
        runCounters()[Counter::Ticket] = tickets;
        layer()->setState(GameLayer::LAYER_DEAD);
        layer()->playerDead();
        EXPECT_FALSE(info()->getIsGameStart());
        // The wheel opens inside the running scene, so nothing is pending with a ticket. Without
        // one, the result scene is already waiting before any frame has run.
        EXPECT_EQ(eng::Director::instance().hasPendingScene(), tickets == 0) << tickets;
        endScene();
    }
}

TEST_F(RunFlow, TheBackKeyEndsTheDirectorOnEveryScreen) {
    // 0 is the title screen, 1 a run and 2 the result screen. Each pass goes one step further than
    // the last.
    for (int screen = 0; screen < 3; ++screen) {
        ASSERT_NO_FATAL_FAILURE(startGameScene());
        if (screen >= 1) tapNode(layer()->playSprite());
        if (screen == 2) {
            layer()->playerDead();  // no tickets: the result screen
            frames(1);
        }
        eng::Director::instance().getKeypadDispatcher().dispatchBack();
        EXPECT_TRUE(eng::Director::instance().hasEnded()) << screen;
        endScene();
    }
}

}  // namespace
