/*
 * Checks how MusicManager turns two stored settings into its switches, and which calls it makes on
 * the audio engine. The fixture installs a recording NullAudio as the engine and hands GameInfo an
 * empty RoleData store. Tests either write keys and call reloadSwitches(), or call the manager and
 * read the recorded calls.
 */
#include <gtest/gtest.h>

#include <memory>

#include "Frame/GameInfo.h"
#include "Progress/RoleData.h"
#include "Resource/MusicManager.h"
#include "TempAssets.h"
#include "eng/AutoreleasePool.h"
#include "eng/NullAudio.h"

namespace {

class MusicManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto null = std::make_unique<eng::NullAudio>(eng::NullAudio::kRecordForTests);
        // The raw pointer is taken before the move, after which `null` is empty; the engine owns
        // the object from then on.
        audio = null.get();
        eng::AudioEngine::setInstance(std::move(null));
        store = RoleData::create();
        // The fixture's own reference, taken before the pool is drained, keeps the store alive
        // until TearDown.
        store->retain();
        eng::AutoreleasePool::instance().drain();
        GameInfo::instance()->restoreStartValues();
        GameInfo::instance()->setRole(store);
    }
    void TearDown() override {
        GameInfo::instance()->restoreStartValues();
        store->release();
    }

    TempAssets assets;
    RoleData* store = nullptr;
    eng::NullAudio* audio = nullptr;
};

TEST_F(MusicManagerTest, SwitchesFollowKeys44And45) {
    struct Case {
        const char* musicOff;
        const char* soundOff;
        bool musicOn, soundOn;
    } cases[] = {{"0", "0", true, true},
                 {"1", "0", false, true},
                 {"0", "1", true, false},
                 {"1", "1", false, false},
                 {"2", "x", true, true}};  // no switch value: read as 0, on
    for (const Case& c : cases) {
        store->saveDataByKeyValue(KEY_MUSIC_OFF, c.musicOff);
        store->saveDataByKeyValue(KEY_SOUND_OFF, c.soundOff);
        // The keys say "off" and the members say "on", so "1" turns a switch false.
        MusicManager::instance()->reloadSwitches();
        EXPECT_EQ(MusicManager::instance()->musicOn, c.musicOn) << c.musicOff;
        EXPECT_EQ(MusicManager::instance()->soundOn, c.soundOn) << c.soundOff;
    }
}

TEST_F(MusicManagerTest, AnEmptyStoreHasBothSwitchesOn) {
    // The singleton may still hold switches from an earlier test; the reload makes it read this
    // test's empty store.
    MusicManager::instance()->reloadSwitches();
    EXPECT_TRUE(MusicManager::instance()->musicOn);
    EXPECT_TRUE(MusicManager::instance()->soundOn);
}

TEST_F(MusicManagerTest, PlaysTheNamedFilesAndIgnoresUnknownValues) {
    MusicManager* music = MusicManager::instance();
    music->playMusic(MUSIC_EXPERT, true);
    music->playSound(SOUND_STAMP);
    music->playMusic(4, true);
    music->playMusic(-1, false);
    music->playSound(7);
    music->stopSound();
    music->stopMusic();
    music->preloadMenuMusic();
    const auto& calls = audio->calls();
    // One music, one effect, two stops and four preloads make 8, so the values 4, -1 and 7 left no
    // call. The indexes below need this size.
    ASSERT_EQ(calls.size(), 8u);
    EXPECT_EQ(calls[0].op, "playMusic");
    EXPECT_TRUE(calls[0].path.ends_with("music/music_expert.mp3"));
    EXPECT_TRUE(calls[0].flag);
    EXPECT_EQ(calls[1].op, "playEffect");
    EXPECT_TRUE(calls[1].path.ends_with("music/sound_stamp.wav"));
    EXPECT_FALSE(calls[1].flag);
    EXPECT_EQ(calls[2].op, "stopAllEffects");
    EXPECT_EQ(calls[3].op, "stopMusic");
    EXPECT_TRUE(calls[3].flag);  // the music's data is released
    const char* preloadOrder[] = {"beginner", "mainmenu", "victory", "expert"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(calls[4 + i].op, "preloadMusic");
        EXPECT_NE(calls[4 + i].path.find(preloadOrder[i]), std::string::npos);
    }
}

}  // namespace
