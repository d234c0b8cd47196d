/*
 * Prepares the singletons of the engine and the game so that a benchmark can step frames by hand.
 * setUpGame comes first and takes effect once per process: it installs paths, audio and clock,
 * then loads the data and the role. newScene can then be called as often as needed to replace the
 * running scene, and running reads the result from the same singletons after a frame.
 */
#include "BenchGame.h"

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
#include "eng/Log.h"

namespace bench {

namespace {

// Sound off, as on a machine without an audio device: unlike the tests' NullAudio it keeps no
// record of the calls, which would itself cost memory every time an effect plays.
class SilentAudio final : public eng::AudioEngine {
public:
    void preloadBackgroundMusic(const std::string&) override {}
    // The flag is kept so that a question about playing music gets a consistent answer; pausing
    // leaves it unchanged.
    void playBackgroundMusic(const std::string&, bool) override { playing_ = true; }
    void stopBackgroundMusic(bool) override { playing_ = false; }
    void pauseBackgroundMusic() override {}
    void resumeBackgroundMusic() override {}
    bool isBackgroundMusicPlaying() const override { return playing_; }
    // Ids start at 1 and differ from call to call.
    unsigned playEffect(const std::string&, bool) override { return ++effects_; }
    void stopAllEffects() override {}
    void preloadEffect(const std::string&) override {}

private:
    bool playing_ = false;
    unsigned effects_ = 0;
};

}  // namespace

void setUpGame() {
    // Several benchmarks in one process call this, and the later calls must not replace the role
    // or the save folder.
    static bool done = false;
    if (done) return;
    done = true;
    eng::setLogQuiet(true);
    const char* assets = std::getenv("RABBITRUN_TEST_ASSETS");
    eng::FileUtils::instance().setAssetRoot(assets ? assets : RABBITRUN_BUILT_ASSETS);
    std::string pattern = (std::filesystem::temp_directory_path() / "rr-bench-XXXXXX").string();
    // mkdtemp writes the final name over the X characters, so it needs the string's own writable
    // buffer.
    eng::FileUtils::instance().setWritablePath(mkdtemp(pattern.data()));
    eng::AudioEngine::setInstance(std::make_unique<SilentAudio>());
    eng::Clock::setInstance(std::make_unique<eng::FakeClock>());
    ResourceManager::instance()->loadData();
    RoleData* role = RoleData::create();
    role->retain();
    GameInfo::instance()->setRole(role);
    role->saveDataByKeyValue(KEY_HELP_SHOWN, "1");  // no first-run help popup
    MusicManager::instance()->reloadSwitches();
}

void newScene(bool startRun) {
    // GameInfo outlives the scenes, so the flag left by the last run is cleared before the next
    // scene is built.
    GameInfo::instance()->setIsGameStart(false);
    eng::Director::instance().reset();
    eng::Director::instance().runWithScene(GameScene::scene());
    eng::Director::instance().mainLoop(kFrame);
    // The run starts only after the new scene has had its first frame.
    if (startRun) GameInfo::instance()->getGameLayer()->game_start();
}

// Also false when there is no game layer, so it can be asked between scenes.
bool running() {
    GameLayer* layer = GameInfo::instance()->getGameLayer();
    return GameInfo::instance()->getIsGameStart() && layer &&
           layer->getState() == GameLayer::LAYER_PLAYING;
}

}  // namespace bench
