// Faults a player met between the screens of a run: a pause in the title's exit leaving the
// item-store button live under the pause screen, two result buttons in one frame losing the
// armed start item, the run clock banked as play time, and a level that lagged its experience.
#include <gtest/gtest.h>

#include "Actor/Player.h"
#include "Frame/GameLayer.h"
#include "Frame/PauseScreen.h"
#include "GameTestFixture.h"
#include "Model/RunCounters.h"
#include "Progress/GameMission.h"
#include "Progress/ResultLayer.h"
#include "eng/Scene.h"

namespace {

class PlayMends : public GameTestFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(GameTestFixture::SetUp());
        ASSERT_TRUE(eng::FileUtils::instance().isFileExist("Data/mission.xml"))
            << "these tests need the built asset pack";
        setKey(KEY_HELP_SHOWN, 1);
        GameMission::instance()->clearArming();
    }

    // The run ends for good (no tickets) and the result screen is up.
    ResultLayer* endRun() {
        runCounters()[Counter::Ticket] = 0;
        layer()->setState(GameLayer::LAYER_DEAD);
        layer()->playerDead();
        frames(1);
        eng::Scene* scene = eng::Director::instance().getRunningScene();
        if (!scene || scene->getChildren().empty()) return nullptr;
        return dynamic_cast<ResultLayer*>(scene->getChildren().front());
    }

    void armLowRocketShoes() {
        setKey(KEY_ITEM_ROCKET1, 1);
        setKey(KEY_USE_ROCKET1, 1);
    }
};

// Play, then a pause before the title's buttons have flown off (the window went to the
// background, or a second key in the same frame): the item-store button (890, 580) still lies
// under the pause screen's close button (890, 530).
TEST_F(PlayMends, APauseInTheTitlesExitLeavesNothingUnderThePauseScreenThatTakesATouch) {
    for (int framesBeforePause : {0, 1}) {
        SCOPED_TRACE(framesBeforePause);
        info()->setIsGameStart(false);
        ASSERT_NO_FATAL_FAILURE(startGameScene());
        tap(480.f, 200.f);  // play
        ASSERT_TRUE(info()->getIsGameStart());
        frames(framesBeforePause);
        layer()->pauseLayer();
        tap(890.f, 552.f);  // the upper half of the red X
        EXPECT_EQ(layer()->getChildByTag(TAG_SHOP_LAYER), nullptr);
        EXPECT_FALSE(layer()->popupOpen());
        // Had the X missed, resume would leave the pause.
        if (eng::Node* resume = layer()->pause().part(PauseScreen::Back)) {
            const eng::Rect box = resume->boundingBox();
            const eng::Vec2 at =
                resume->getParent()->convertToWorldSpace({box.getMidX(), box.getMidY()});
            tap(at.x, at.y);
        }
        frames(30);
        EXPECT_FALSE(layer()->getisGamePause()) << "the pause screen closed";
        EXPECT_EQ(layer()->getChildByTag(TAG_PAUSE_LAYER), nullptr);
        EXPECT_EQ(layer()->getChildByTag(TAG_SHOP_LAYER), nullptr) << "no shop over the run";
        EXPECT_FALSE(layer()->shopMenuShown());
        EXPECT_FALSE(layer()->popupOpen()) << "the run takes its touches";
        // Nothing of the title is left to open a popup over the run.
        layer()->showThreeShopLayer();
        frames(30);
        EXPECT_FALSE(layer()->popupOpen());
        EXPECT_EQ(layer()->getChildByTag(TAG_SHOP_LAYER), nullptr);
    }
}

// Retry and Home pressed in one frame: only the first acts.
TEST_F(PlayMends, OnlyTheFirstOfTwoResultButtonsInOneFrameActs) {
    // Retry first: the new run takes the armed low rocket shoes and flies with them.
    armLowRocketShoes();
    ASSERT_NO_FATAL_FAILURE(startGameScene());
    ResultLayer* result = endRun();
    ASSERT_NE(result, nullptr);
    result->button_restart();
    result->button_home();
    frames(30);
    EXPECT_EQ(key(KEY_ITEM_ROCKET1), 0) << "the shoes were taken";
    EXPECT_TRUE(info()->loadout.rocket1) << "and the run wears them";
    EXPECT_TRUE(info()->getIsGameStart());
    EXPECT_TRUE(layer()->getPlayer() && layer()->getPlayer()->rocketing);

    // Home first: the title screen, the shoes still owned and armed.
    info()->setIsGameStart(false);
    armLowRocketShoes();
    ASSERT_NO_FATAL_FAILURE(startGameScene());
    result = endRun();
    ASSERT_NE(result, nullptr);
    result->button_home();
    result->button_restart();
    frames(2);
    EXPECT_FALSE(info()->getIsGameStart());
    EXPECT_EQ(key(KEY_ITEM_ROCKET1), 1);
    EXPECT_NE(layer()->getChildByTag(TAG_PLAY), nullptr);
}

// The lifetime play time (the statistics screen's) counts the seconds played: rocket shoes move
// the run clock on by 30 or 46 s and the slow capsule slows it, neither is time played.
TEST_F(PlayMends, LifetimePlayTimeCountsTheSecondsPlayed) {
    struct Case {
        const char* name;
        Key rocket;  // the rocket shoes armed
        bool capsule;
        int frames;
    };
    const Case cases[] = {
        {"a 7.75 s run with low rocket shoes", KEY_ITEM_ROCKET1, false, 465},
        // The rocket keeps the rabbit safe, and ends only after these 8 s.
        {"8 s under the slow capsule", KEY_ITEM_ROCKET2, true, 480},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setKey(c.rocket, 1);
        setKey(c.rocket == KEY_ITEM_ROCKET1 ? KEY_USE_ROCKET1 : KEY_USE_ROCKET2, 1);
        setKey(KEY_TOTAL_TIME, 100);
        info()->setIsGameStart(false);
        ASSERT_NO_FATAL_FAILURE(startGameScene());
        layer()->game_start();
        for (int f = 0; f < c.frames; ++f) {
            if (c.capsule) info()->currentProp = PROP_CAPSULE;
            frames(1);
        }
        ASSERT_TRUE(info()->getIsGameStart()) << "the run is still on";
        ASSERT_NE(endRun(), nullptr);
        const int seconds = c.frames / 60;
        EXPECT_GE(key(KEY_TOTAL_TIME), 100 + seconds);
        EXPECT_LE(key(KEY_TOTAL_TIME), 100 + seconds + 1);
    }
}

}  // namespace
