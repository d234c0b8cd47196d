#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "Frame/GameInfo.h"
#include "Frame/GameLayer.h"
#include "Frame/GameScene.h"
#include "NativeEntry.h"
#include "Progress/RoleData.h"
#include "eng/Director.h"

// Touches at design point (x, y), origin bottom-left, sent as the device pixels of a 960 by 640
// surface (origin top-left), as a shell sends them.
inline void touchDown(float x, float y, int id = 0) {
    rabbitrun_touch_began(id, x, 640.f - y);
}
inline void touchMove(float x, float y, int id = 0) {
    rabbitrun_touch_moved(id, x, 640.f - y);
}
inline void touchUp(float x, float y, int id = 0) {
    rabbitrun_touch_ended(id, x, 640.f - y);
}
inline void tap(float x, float y, int id = 0) {
    touchDown(x, y, id);
    touchUp(x, y, id);
}

// The game started through the native entries on a 960 by 640 surface, with a fresh save
// folder, as a shell starts it. The library keeps one game per process: a later test in the
// same process gets that game back on a new title screen.
class LibraryTest : public ::testing::Test {
protected:
    void SetUp() override {
        static bool launched = false;
        if (launched) {
            backToTitle();
        } else {
            const char* assets = std::getenv("RABBITRUN_TEST_ASSETS");
            ASSERT_NE(assets, nullptr) << "RABBITRUN_TEST_ASSETS is not set";
            std::string save = (std::filesystem::temp_directory_path() / "rr-lib-XXXXXX").string();
            ASSERT_NE(::mkdtemp(save.data()), nullptr);
            rabbitrun_set_paths(assets, save.c_str());
            rabbitrun_renderer_init(960, 640);
            launched = true;
        }
        // No first-run help popup over the first run.
        GameInfo::instance()->getRole()->saveDataByKeyValue(KEY_HELP_SHOWN, "1");
        frames(2);
        ASSERT_NE(layer(), nullptr);
    }

    // A new title screen, in the foreground, with no run on.
    void backToTitle() {
        rabbitrun_enter_foreground();
        GameInfo::instance()->setIsGameStart(false);
        GameInfo::instance()->reset();
        eng::Director::instance().resume();
        eng::Director::instance().replaceScene(GameScene::scene());
        frames(2);
    }

    // n frames of 1/60 s; returns the director's frame count after them.
    unsigned long long frames(int n) {
        for (int i = 0; i < n; ++i) rabbitrun_frame(1.f / 60.f);
        return eng::Director::instance().getTotalFrames();
    }

    static GameLayer* layer() { return GameInfo::instance()->getGameLayer(); }
    static bool runOn() { return GameInfo::instance()->getIsGameStart(); }
    static bool onPauseScreen() {
        return layer() && layer()->getisGamePause() &&
               layer()->getChildByTag(TAG_PAUSE_LAYER) != nullptr;
    }
    // The title screen: its director runs. A run: its pause screen is up.
    static ::testing::AssertionResult titleRunsOrRunPaused() {
        if (!runOn() && !eng::Director::instance().isPaused()) return ::testing::AssertionSuccess();
        if (runOn() && onPauseScreen()) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << (runOn() ? "a run without its pause screen" : "a frozen title screen");
    }
    // A run that is not frozen: the rabbit covers ground from frame to frame.
    bool runAdvances() {
        const float before = GameInfo::instance()->getMeter();
        frames(30);
        return GameInfo::instance()->getMeter() > before;
    }

    static constexpr float kPlayX = 480.f, kPlayY = 200.f;
};
