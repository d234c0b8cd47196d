#include <gtest/gtest.h>

#include "FlowHelpers.h"

namespace {

class PauseScreen : public FlowTest {
protected:
    void openPause() {
        ASSERT_NO_FATAL_FAILURE(startRun());
        ASSERT_NO_FATAL_FAILURE(tapNode(layer()->pauseButton));
        ASSERT_NE(layer()->getChildByTag(TAG_PAUSE_LAYER), nullptr);
    }
};

TEST_F(PauseScreen, OpensPausedAndShowsTheSwitchesAndMissions) {
    setKey(KEY_MUSIC_OFF, 1);  // sound on, music off
    MusicManager::instance()->reloadSwitches();
    ASSERT_NO_FATAL_FAILURE(openPause());
    GameLayer* game = layer();
    EXPECT_TRUE(game->getisGamePause());
    EXPECT_TRUE(game->canLeave);
    EXPECT_TRUE(eng::Director::instance().isPaused());
    EXPECT_TRUE(game->pauseSoundOn->isVisible());
    EXPECT_FALSE(game->pauseSoundOff->isVisible());
    EXPECT_FALSE(game->pauseMusicOn->isVisible());
    EXPECT_TRUE(game->pauseMusicOff->isVisible());
    EXPECT_EQ(game->pauseQuit->getPosition(), eng::Vec2(220.f, 20.f));
    EXPECT_EQ(game->pauseBack->getPosition(), eng::Vec2(695.f, 20.f));
    const float meter = info()->meter;
    frames(20);
    EXPECT_EQ(info()->meter, meter);
}

TEST_F(PauseScreen, CloseAndResumeLeaveTheSameState) {
    for (bool byClose : {true, false}) {
        ASSERT_NO_FATAL_FAILURE(openPause());
        GameLayer* game = layer();
        if (byClose)
            tapNode(closeButtonOf(game->getChildByTag(TAG_PAUSE_LAYER)));
        else
            tapNode(game->pauseBack);
        EXPECT_EQ(game->getChildByTag(TAG_PAUSE_LAYER), nullptr) << byClose;
        EXPECT_FALSE(game->getisGamePause());
        EXPECT_FALSE(eng::Director::instance().isPaused());
        EXPECT_TRUE(info()->getIsGameStart());
        frames(2);
        const float meter = info()->meter;
        frames(10);
        EXPECT_GT(info()->meter, meter) << byClose;  // running again
        endScene();
    }
}

TEST_F(PauseScreen, SoundAndMusicPicturesToggleFromTheSameSpot) {
    ASSERT_NO_FATAL_FAILURE(openPause());
    GameLayer* game = layer();
    MusicManager* music = MusicManager::instance();
    const eng::Vec2 sound = centreOf(game->pauseSoundOn), tune = centreOf(game->pauseMusicOn);
    tap(sound.x, sound.y);
    EXPECT_EQ(key(KEY_SOUND_OFF), 1);
    EXPECT_FALSE(music->soundOn);
    EXPECT_FALSE(game->pauseSoundOn->isVisible());
    EXPECT_TRUE(game->pauseSoundOff->isVisible());
    tap(sound.x, sound.y);
    EXPECT_EQ(key(KEY_SOUND_OFF), 0);
    EXPECT_TRUE(music->soundOn);

    audio().clearCalls();
    tap(tune.x, tune.y);
    EXPECT_EQ(key(KEY_MUSIC_OFF), 1);
    EXPECT_FALSE(music->musicOn);
    EXPECT_EQ(audio().count("stopMusic"), 1u);
    tap(tune.x, tune.y);
    EXPECT_EQ(key(KEY_MUSIC_OFF), 0);
    EXPECT_TRUE(music->musicOn);
    ASSERT_EQ(audio().count("playMusic"), 1u);
    EXPECT_TRUE(audio().calls().back().flag);  // looping
    EXPECT_TRUE(eng::Director::instance().isPaused());
}

TEST_F(PauseScreen, HomeAndRestartActAtMostOnce) {
    for (bool home : {true, false}) {
        ASSERT_NO_FATAL_FAILURE(openPause());
        GameLayer* old = layer();
        info()->coinCount = 12;
        tapNode(home ? old->pauseQuit : old->pauseRestart);
        GameLayer* next = layer();
        EXPECT_NE(next, old);
        EXPECT_FALSE(old->canLeave);
        EXPECT_EQ(old->getState(), GameLayer::LAYER_EXIT);
        EXPECT_FALSE(eng::Director::instance().isPaused());
        EXPECT_TRUE(eng::Director::instance().hasPendingScene());
        EXPECT_EQ(info()->coinCount, 0);
        if (home) {
            old->leaveToHome();
            EXPECT_FALSE(info()->getIsGameStart());
        } else {
            old->leaveToRestart();
            EXPECT_TRUE(info()->isRestart);
            EXPECT_EQ(info()->restartTime, GameLayer::secondNow());
            EXPECT_TRUE(info()->getIsGameStart());  // the new layer's run
        }
        EXPECT_EQ(layer(), next) << "a second scene was built";
        frames(1);
        EXPECT_EQ(eng::Director::instance().getRunningScene(), next->getParent());
        endScene();
        info()->isRestart = false;
    }
}

}  // namespace
