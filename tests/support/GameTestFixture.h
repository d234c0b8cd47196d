#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "Frame/GameInfo.h"
#include "Frame/GameLayer.h"
#include "Frame/GameScene.h"
#include "Progress/RoleData.h"
#include "Resource/MusicManager.h"
#include "Resource/ResourceManager.h"
#include "eng/AudioEngine.h"
#include "eng/Clock.h"
#include "eng/Director.h"
#include "eng/FileUtils.h"
#include "eng/NullAudio.h"
#include "eng/TouchDispatcher.h"
#include "eng/UserDefault.h"

// A clean game for one test, driven headless through the director: the built asset pack
// (RABBITRUN_TEST_ASSETS, else the build's own), a fresh save directory, silent recorded audio
// and a clock that moves only when told to.
//
//   class MyTest : public GameTestFixture {};
//   TEST_F(MyTest, X) { startGameScene(); tap(480, 100); frames(60); EXPECT_...(layer()->...); }
//
// Seed save keys with setKey() BEFORE startGameScene() when the title screen should see them.
class GameTestFixture : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Director::instance().reset();
        const char* assets = std::getenv("RABBITRUN_TEST_ASSETS");
        eng::FileUtils::instance().setAssetRoot(assets ? assets : RABBITRUN_TEST_ASSETS_DEFAULT);

        std::string pattern = (std::filesystem::temp_directory_path() / "rr-game-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        saveDir_ = pattern;
        eng::FileUtils::instance().setWritablePath(saveDir_.string());
        eng::UserDefault::resetInstance();

        auto audio = std::make_unique<eng::NullAudio>(eng::NullAudio::kRecordForTests);
        audio_ = audio.get();
        eng::AudioEngine::setInstance(std::move(audio));
        auto clock = std::make_unique<eng::FakeClock>();
        clock_ = clock.get();
        eng::Clock::setInstance(std::move(clock));

        // The tables are read-only after loading, so one load serves the whole process.
        static const bool loaded = [] {
            ResourceManager::instance()->loadData();
            return true;
        }();
        (void)loaded;

        GameInfo::instance()->restoreStartValues();
        role_ = RoleData::create();
        role_->retain();
        GameInfo::instance()->setRole(role_);
        MusicManager::instance()->reloadSwitches();
    }

    void TearDown() override {
        eng::Director::instance().reset();
        GameInfo::instance()->setGameLayer(nullptr);
        GameInfo::instance()->setMapUILayer(nullptr);
        GameInfo::instance()->setRole(nullptr);
        if (role_) role_->release();
        role_ = nullptr;
        eng::AudioEngine::setInstance(std::make_unique<eng::NullAudio>());
        eng::Clock::setInstance(nullptr);
        eng::UserDefault::resetInstance();
        std::error_code ignored;
        if (!saveDir_.empty()) std::filesystem::remove_all(saveDir_, ignored);
    }

    // The title screen of a new game scene, after its first frame.
    void startGameScene() {
        GameScene* scene = GameScene::scene();
        ASSERT_NE(scene, nullptr);
        eng::Director::instance().runWithScene(scene);
        frames(1);
        ASSERT_NE(layer(), nullptr);
    }

    // n frames of 1/60 s; the fake clock moves along with them.
    void frames(int n, float dt = 1.f / 60.f) {
        for (int i = 0; i < n; ++i) {
            clock_->advance(dt);
            eng::Director::instance().mainLoop(dt);
        }
    }

    void touchDown(float x, float y, int id = 1) {
        eng::Director::instance().getTouchDispatcher().touchBegan(id, {x, y});
    }
    void touchUp(float x, float y, int id = 1) {
        eng::Director::instance().getTouchDispatcher().touchEnded(id, {x, y});
    }
    void tap(float x, float y, int id = 1) {
        touchDown(x, y, id);
        touchUp(x, y, id);
    }

    GameLayer* layer() { return GameInfo::instance()->getGameLayer(); }
    GameInfo* info() { return GameInfo::instance(); }
    RoleData* role() { return role_; }
    int key(int k) { return role_->loadDataByKey(k); }
    void setKey(int k, int v) { role_->saveDataByKeyValue(k, std::to_string(v)); }
    void setKeyText(int k, const std::string& text) { role_->saveDataByKeyValue(k, text); }

    eng::NullAudio& audio() { return *audio_; }
    eng::FakeClock& clock() { return *clock_; }

private:
    std::filesystem::path saveDir_;
    RoleData* role_ = nullptr;
    eng::NullAudio* audio_ = nullptr;
    eng::FakeClock* clock_ = nullptr;
};
