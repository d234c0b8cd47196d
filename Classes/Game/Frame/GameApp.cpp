#include "Frame/GameApp.h"

#include "Frame/GameInfo.h"
#include "Frame/GameLayer.h"
#include "Frame/GameScene.h"
#include "Progress/RoleData.h"
#include "Resource/MusicManager.h"
#include "Resource/ResourceManager.h"
#include "eng/AudioEngine.h"
#include "eng/Director.h"
#include "eng/Log.h"
#include "eng/TextureCache.h"
#include "eng/View.h"

namespace {

constexpr float kDesignWidth = 960.f;
constexpr float kDesignHeight = 640.f;

}  // namespace

bool GameApp::applicationDidFinishLaunching() {
    eng::Director& director = eng::Director::instance();
    // The shell's first renderer initialisation created the view with the device size.
    eng::View* view = director.getView();
    if (view) view->setDesignResolutionSize(kDesignWidth, kDesignHeight);
    director.setAnimationInterval(1.0 / 60.0);
    director.setProjection(eng::Projection::TwoD);
    // Pictures are PNG with straight alpha; there are no PVR textures to declare premultiplied.

    ResourceManager::instance()->loadData();

    // The store lives until the process ends: this reference is never given back.
    RoleData* role = RoleData::create();
    role->retain();
    GameInfo::instance()->setRole(role);

    if (role->loadDataByKey(KEY_PLAYER_LEVEL) == 0) role->saveDataByKeyValue(KEY_PLAYER_LEVEL, "1");
    eng::log("level is %d", role->loadDataByKey(KEY_PLAYER_LEVEL));

    if (eng::Scene* scene = GameScene::scene()) director.runWithScene(scene);
    return true;
}

void GameApp::applicationDidEnterBackground() {
    eng::AudioEngine::instance().pauseBackgroundMusic();
    GameInfo* info = GameInfo::instance();
    if (info->getIsGameStart()) {
        GameLayer* layer = info->getGameLayer();
        if (layer && !layer->getisGamePause()) layer->pauseLayer();
        return;
    }
    eng::Director::instance().pause();
    eng::log("-->>enter back ground.");
    eng::TextureCache::instance().reloadAllTextures();
}

void GameApp::applicationWillEnterForeground() {
    if (MusicManager::instance()->musicOn) eng::AudioEngine::instance().resumeBackgroundMusic();
    GameInfo* info = GameInfo::instance();
    GameLayer* layer = info->getGameLayer();
    if (info->getIsGameStart() && layer) {
        // A run comes back on its pause screen (or the popup that paused it), never frozen
        // behind a director paused with nothing on screen to resume it.
        if (!layer->getisGamePause()) layer->pauseLayer();
        return;
    }
    eng::Director::instance().resume();
    eng::log("-->>resume game");
}
