/*
 * Drives the pause screen of a running game by taps and checks its layout, its sound and music
 * switches, and the ways out of it. Each test opens the screen through openPause(), which starts a
 * run and taps the pause button, then works on the parts that the game layer's pause() hands out.
 * Closing and resuming go back to the same run, while quitting and restarting build a new layer
 * whose scene replaces the old one on the next frame. Stored switches, run info and the director
 * are shared, so the tests that loop end each scene before opening another.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FlowHelpers.h"
#include "Frame/PauseScreen.h"
#include "Model/RunCounters.h"
#include "Progress/GameMission.h"
#include "TestPack.h"
#include "eng/Label.h"

namespace {

// The fixture has the same name as the screen class it tests. Inside the tests the plain name
// means the fixture, so the screen's part names need the leading ::.
class PauseScreen : public FlowTest {
protected:
    // A fatal assertion only leaves the function it stands in. The inner calls are therefore
    // wrapped here, and callers wrap openPause() again, so that no test goes on without an open
    // pause screen.
    void openPause() {
        ASSERT_NO_FATAL_FAILURE(startRun());
        ASSERT_NO_FATAL_FAILURE(tapNode(layer()->pauseButton()));
        ASSERT_NE(layer()->getChildByTag(TAG_PAUSE_LAYER), nullptr);
    }
};

TEST_F(PauseScreen, OpensPausedAndShowsTheSwitchesAndMissions) {
    setKey(KEY_MUSIC_OFF, 1);  // sound on, music off
    // The manager keeps its own copy of the switches, so it has to reread the key before the
    // screen opens and picks which pictures to show.
    MusicManager::instance()->reloadSwitches();
    ASSERT_NO_FATAL_FAILURE(openPause());
    GameLayer* game = layer();
    EXPECT_TRUE(game->getisGamePause());
    EXPECT_TRUE(game->canLeave);
    EXPECT_TRUE(eng::Director::instance().isPaused());
    EXPECT_TRUE(game->pause().part(::PauseScreen::SoundOn)->isVisible());
    EXPECT_FALSE(game->pause().part(::PauseScreen::SoundOff)->isVisible());
    EXPECT_FALSE(game->pause().part(::PauseScreen::MusicOn)->isVisible());
    EXPECT_TRUE(game->pause().part(::PauseScreen::MusicOff)->isVisible());
    EXPECT_EQ(game->pause().part(::PauseScreen::Quit)->getPosition(), eng::Vec2(220.f, 50.f));
    EXPECT_EQ(game->pause().part(::PauseScreen::Back)->getPosition(), eng::Vec2(695.f, 50.f));
    // The distance is compared over 20 frames, because a paused flag alone would not prove that
    // the run stands still.
    const float meter = info()->meter;
    frames(20);
    EXPECT_EQ(info()->meter, meter);
}

// Every picture and text of the pause screen, in its background's own space (the background
// centred at (480, 320), its children at that centre plus their offsets).
TEST_F(PauseScreen, PicturesAndMissionsStandWhereTheLayoutPutsThem) {
    ASSERT_NO_FATAL_FAILURE(openPause());
    GameLayer* game = layer();
    eng::Node* background = game->getChildByTag(TAG_PAUSE_LAYER);
    ASSERT_NE(background, nullptr);
    EXPECT_TRUE(showsPicture(background, "ui_pause/ui_pause_bg.png"));
    EXPECT_EQ(background->getPosition(), eng::Vec2(480, 320));
    EXPECT_EQ(background->getZOrder(), 20);

    // The on and off pictures of a switch share one offset, so whichever is visible sits under the
    // same tap point. Offsets count from the background's centre: Quit at (-260, -270) lands on
    // (220, 50).
    const struct {
        const char* picture;
        const eng::Node* node;
        eng::Vec2 offset;
        int z;
    } pictures[] = {
        {"ui_pause/ui_pause_quit.png", game->pause().part(::PauseScreen::Quit), {-260, -270}, 1},
        {"ui_pause/ui_pause_restart.png",
         game->pause().part(::PauseScreen::Restart),
         {-15, -270},
         1},
        {"ui_pause/ui_pause_back.png", game->pause().part(::PauseScreen::Back), {215, -270}, 1},
        {"ui_pause/ui_pause_sound_on.png",
         game->pause().part(::PauseScreen::SoundOn),
         {180, 90},
         0},
        {"ui_pause/ui_pause_sound_off.png",
         game->pause().part(::PauseScreen::SoundOff),
         {180, 90},
         0},
        {"ui_pause/ui_pause_music_on.png",
         game->pause().part(::PauseScreen::MusicOn),
         {270, 90},
         0},
        {"ui_pause/ui_pause_music_off.png",
         game->pause().part(::PauseScreen::MusicOff),
         {270, 90},
         0},
    };
    for (const auto& p : pictures) {
        ASSERT_NE(p.node, nullptr) << p.picture;
        EXPECT_TRUE(showsPicture(p.node, p.picture)) << p.picture;
        EXPECT_EQ(p.node->getParent(), background) << p.picture;
        EXPECT_EQ(p.node->getPosition(), eng::Vec2(480, 320) + p.offset) << p.picture;
        EXPECT_EQ(p.node->getZOrder(), p.z) << p.picture;
    }
    const eng::Node* close = closeButtonOf(background);
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->getPosition(), eng::Vec2(850, 460));

    std::vector<const eng::Label*> texts;
    std::vector<const eng::Node*> medals;
    // Texts and medals have no names to look them up by, so they are sorted out by type and by
    // picture. Both lists keep child order, which the checks below rely on to match entry s with
    // slot s.
    for (const eng::Node* child : background->getChildren()) {
        if (auto* label = dynamic_cast<const eng::Label*>(child)) texts.push_back(label);
        for (int grade = 1; grade <= 3; ++grade)
            if (showsPicture(child, "ui_shop/mission" + std::to_string(grade) + ".png"))
                medals.push_back(child);
    }
    // Both counts must be exactly three before the loop indexes the lists.
    ASSERT_EQ(texts.size(), 3u);
    ASSERT_EQ(medals.size(), 3u);
    GameMission* missions = GameMission::instance();
    const eng::Vec2 textAt[3] = {{-55, 13}, {-55, -86}, {-55, -182}};
    // The middle medal stands 3 units further left than the other two, so the three do not share
    // one x.
    const eng::Vec2 medalAt[3] = {{-307, 13}, {-310, -86}, {-307, -182}};
    for (int s = 0; s < 3; ++s) {
        const tinyxml2::XMLElement* mission = missions->slotElement[s];
        ASSERT_NE(mission, nullptr);
        EXPECT_EQ(texts[s]->getString(), missions->getMissionDescription(mission)) << s;
        EXPECT_EQ(texts[s]->getFontName(), "Thonburi");
        EXPECT_EQ(texts[s]->getFontSize(), 25.f);
        EXPECT_EQ(texts[s]->getDimensions(), eng::Size(350, 100));
        EXPECT_EQ(texts[s]->getHorizontalAlignment(), eng::TextHAlignment::Center);
        EXPECT_EQ(texts[s]->getPosition(), eng::Vec2(480, 320) + textAt[s]) << s;
        EXPECT_TRUE(showsPicture(
            medals[s],
            "ui_shop/mission" + std::to_string(missions->getMissionGrade(mission)) + ".png"))
            << s;
        EXPECT_EQ(medals[s]->getPosition(), eng::Vec2(480, 320) + medalAt[s]) << s;
    }
}

TEST_F(PauseScreen, CloseAndResumeLeaveTheSameState) {
    // Both ways out run through the same checks, so a difference between the close button and the
    // Back picture shows up as a failure for one value of byClose.
    for (bool byClose : {true, false}) {
        ASSERT_NO_FATAL_FAILURE(openPause());
        GameLayer* game = layer();
        if (byClose)
            tapNode(closeButtonOf(game->getChildByTag(TAG_PAUSE_LAYER)));
        else
            tapNode(game->pause().part(::PauseScreen::Back));
        EXPECT_EQ(game->getChildByTag(TAG_PAUSE_LAYER), nullptr) << byClose;
        EXPECT_FALSE(game->getisGamePause());
        EXPECT_FALSE(eng::Director::instance().isPaused());
        EXPECT_TRUE(info()->getIsGameStart());
        // Two frames pass before the distance is read, so the comparison covers only frames after
        // the game has resumed.
        frames(2);
        const float meter = info()->meter;
        frames(10);
        EXPECT_GT(info()->meter, meter) << byClose;  // running again
        // Ends this run so that the next pass of the loop starts from a fresh scene.
        endScene();
    }
}

TEST_F(PauseScreen, SoundAndMusicPicturesToggleFromTheSameSpot) {
    ASSERT_NO_FATAL_FAILURE(openPause());
    GameLayer* game = layer();
    MusicManager* music = MusicManager::instance();
    // The centres are taken once, before any tap. Tapping these fixed points, not a node, lets the
    // second tap reach the picture that has replaced the first.
    const eng::Vec2 sound = centreOf(game->pause().part(::PauseScreen::SoundOn)),
                    tune = centreOf(game->pause().part(::PauseScreen::MusicOn));
    tap(sound.x, sound.y);
    // The key stores "off", the reverse of soundOn: 1 goes with false and 0 with true.
    EXPECT_EQ(key(KEY_SOUND_OFF), 1);
    EXPECT_FALSE(music->soundOn);
    EXPECT_FALSE(game->pause().part(::PauseScreen::SoundOn)->isVisible());
    EXPECT_TRUE(game->pause().part(::PauseScreen::SoundOff)->isVisible());
    tap(sound.x, sound.y);
    EXPECT_EQ(key(KEY_SOUND_OFF), 0);
    EXPECT_TRUE(music->soundOn);

    // Clears earlier audio calls so that the counts below belong to the two music taps alone.
    audio().clearCalls();
    tap(tune.x, tune.y);
    EXPECT_EQ(key(KEY_MUSIC_OFF), 1);
    EXPECT_FALSE(music->musicOn);
    EXPECT_EQ(audio().count("stopMusic"), 1u);
    tap(tune.x, tune.y);
    EXPECT_EQ(key(KEY_MUSIC_OFF), 0);
    EXPECT_TRUE(music->musicOn);
    // Exactly one playMusic is required before the last call is read, which also ensures that the
    // call list is not empty.
    ASSERT_EQ(audio().count("playMusic"), 1u);
    EXPECT_TRUE(audio().calls().back().flag);  // looping
    EXPECT_TRUE(eng::Director::instance().isPaused());
}

TEST_F(PauseScreen, HomeAndRestartActAtMostOnce) {
    for (bool home : {true, false}) {
        ASSERT_NO_FATAL_FAILURE(openPause());
        GameLayer* old = layer();
        // A count other than zero, so that the check for 0 below shows that leaving cleared it.
        runCounters()[Counter::Coin] = 12;
        tapNode(home ? old->pause().part(::PauseScreen::Quit)
                     : old->pause().part(::PauseScreen::Restart));
        // layer() already gives the newly built layer here, although its scene is still pending.
        // The old layer is used only until frames(1) makes the switch.
        GameLayer* next = layer();
        EXPECT_NE(next, old);
        EXPECT_FALSE(old->canLeave);
        EXPECT_EQ(old->getState(), GameLayer::LAYER_EXIT);
        EXPECT_FALSE(eng::Director::instance().isPaused());
        EXPECT_TRUE(eng::Director::instance().hasPendingScene());
        EXPECT_EQ(runCounters()[Counter::Coin], 0);
        if (home) {
            // A second request on the old layer must do nothing, since canLeave is already false.
            // The check after this branch confirms that layer() still returns the same new layer.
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
        // Clears the shared restart flag so that a later run does not begin as a restart.
        info()->isRestart = false;
    }
}

}  // namespace
